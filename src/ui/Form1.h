#pragma once

#include "datafile/DataFile.h"
#include "model/DeferredWork.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

class SpokenNotice;

// The program's one window: twenty controls built from one table, the values
// the operations keep beside them, and the table of events.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(const std::filesystem::path &executableDirectory, QWidget *parent = nullptr);

    PairListWindow &pairListWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;

private:
    void setUpFrame();
    void buildControls();
    void setUpFocusOrder();
    void connectEvents();
    // The load event: LoadPairList, once, when the window is first shown.
    void loadOnce();
    void loadPairList();
    void finishWhatTheFirstFrameLeft();
    void connectScreenReader();
    // The type buttons tell the chosen type, which this returns as spoken.
    QString describeTypeButtons();
    template<typename Control>
    Control &control(std::string_view name) const;

    WindowValues values_;
    DataFile dataFile_;
    QPixmap background_;
    // Every control by its name in the table, the one place a name is looked up.
    std::map<std::string_view, QWidget *, std::less<>> controls_;
    std::optional<PairListWindow> pairListWindow_;
    SpokenNotice *notice_;
    // Set by the first show; a window hidden or minimised and shown again
    // keeps its rows.
    bool loaded_ = false;
    // What the first frame does not show: the window's icon, which reaches
    // the window manager after the window is mapped in any case, the empty
    // text boxes' font, the load buffer's rows when no read has needed them,
    // and the records past the first rows, when these were loaded first.
    DeferredWork afterFirstFrame_{[this] { finishWhatTheFirstFrameLeft(); }};
    int rowsLoadedFirst_ = 0;
};
