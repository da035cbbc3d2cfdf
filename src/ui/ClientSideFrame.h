// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class TitleBar;

// On Wayland the client draws its window's frame, and Qt 6.4's own frame there
// shows a minimise and a maximise box whatever the window's flags (the hook to
// replace it is private to Qt). So there the window gets a frame of its own:
// the icon, the title with its unsaved-changes mark and a close box, over the
// client area, which nothing the compositor does can resize.
bool windowNeedsItsOwnFrame();

class ClientSideFrame : public QWidget
{
public:
    // Takes clientArea in, a top-level widget not yet shown, and hands it back
    // when it goes.
    explicit ClientSideFrame(QWidget &clientArea);
    ~ClientSideFrame() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize fixedSize() const;

    QWidget &clientArea_;
    TitleBar *titleBar_;
    Qt::WindowStates statesLeft_;
};
