#pragma once

#include "model/FrontEnd.h"

#include <QObject>
#include <QString>

// What the window says to a screen reader when a button's work changes what a
// sighted user sees. Assistive technologies know it as a notification that
// shows anew with each text; it is no widget, so nothing of it is drawn.
// (Qt 6.4 has no announcement event, and a screen reader hears no new name or
// description of a label or a focused button from it.)
class SpokenNotice : public QObject, public ScreenReader
{
    Q_OBJECT

public:
    using QObject::QObject;

    void say(std::u16string_view text) override;
    QString text() const;

private:
    QString text_;
};
