#pragma once

#include "datafile/DataFile.h"
#include "model/WindowValues.h"
#include "operations/Window.h"

#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <optional>

// The program's one window: twenty controls built from one table, the values
// the operations keep beside them, and the table of events.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(const std::filesystem::path &executableDirectory, QWidget *parent = nullptr);

    Window &window();

signals:
    // Raised once, after the controls exist and before the window is first shown.
    void load();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUpFrame();
    void buildControls();
    void setUpFocusOrder();
    void connectEvents();
    template<typename Control>
    Control &control(const char *name);

    WindowValues values_;
    DataFile dataFile_;
    QPixmap background_;
    std::optional<Window> window_;
    bool loaded_ = false;
};
