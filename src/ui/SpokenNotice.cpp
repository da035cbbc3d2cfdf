/*
 * Keeps the latest text and then raises a show event, in that order, so that whoever answers the
 * event reads the new text.
 */
#include "ui/SpokenNotice.h"

#include <QAccessible>

void SpokenNotice::say(const QString &text)
{
    text_ = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString SpokenNotice::text() const
{
    return text_;
}
