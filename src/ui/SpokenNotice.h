// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

#include <string_view>

// What the window says to a screen reader when a button's work changes what a
// sighted user sees. Assistive technologies know it as a notification that
// shows anew with each text; it is no widget, so nothing of it is drawn.
// (Qt 6.4 has no announcement event, and a screen reader hears no new name or
// description of a label or a focused button from it.)
class SpokenNotice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows the text anew, whatever it showed before.
    void say(std::u16string_view text);
    QString text() const;

private:
    QString text_;
};
