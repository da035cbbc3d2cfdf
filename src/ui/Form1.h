// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"
#include "operations/Operations.h"
#include "operations/PairListWindow.h"
#include "ui/DeferredWork.h"
#include "ui/QtControls.h"
#include "window/WindowCore.h"

#include <QPixmap>
#include <QWidget>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

class SpokenNotice;

// The program's one window: twenty controls built from one table, the values
// the operations keep beside them, and the table of events.
class Form1 : public QWidget, private Form, private ScreenReader
{
    Q_OBJECT

public:
    explicit Form1(ProgramFolder programFolder, QWidget *parent = nullptr);
    ~Form1() override;

    PairListWindow &pairListWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;

private:
    void setUnsavedChanges(bool unsaved) override;
    void endProgramAtOnce() override;
    // Qt tells a button's work through the notice beside the window, and
    // keeps a description with its control.
    void say(std::string_view control, std::u16string_view text) override;
    void describe(std::string_view control, std::u16string_view description) override;

    void setUpFrame();
    void buildControls();
    void setUpFocusOrder();
    void connectEvents();
    // The load event, once, when the window is first shown: LoadPairList,
    // whose read ran while the window was built.
    void loadOnce();
    void finishWhatTheFirstFrameLeft();
    void connectScreenReader();
    template<typename Control>
    Control &control(std::string_view name) const;

    // The pair list, which the three list boxes' controls show, and the
    // window's wiring.
    WindowCore core_;
    QPixmap background_;
    // Every control by its name in the table, the one place a name is looked up.
    std::map<std::string_view, QWidget *, std::less<>> controls_;
    // What the operations touch of the controls, made with them.
    struct OperatedControls
    {
        QtTextBox text1;
        QtTextBox text2;
        QtLabel label4;
        QtButton command4;
    };
    std::optional<OperatedControls> operated_;
    SpokenNotice *notice_;
    // Set by the first show; a window hidden or minimised and shown again
    // keeps its rows.
    bool loaded_ = false;
    // What the read, on its own thread, made ready for the load event to show.
    PairListRead read_;
    // What the read threw that no step expects, reported by the load event.
    std::exception_ptr readFailure_;
    // What the first frame does not show: the window's icon, which reaches
    // the window manager after the window is mapped in any case, the empty
    // text boxes' font, and the load buffer's rows when no read has needed them.
    DeferredWork afterFirstFrame_{[this] { finishWhatTheFirstFrameLeft(); }};
};
