// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/SpokenNotice.h"

#include "ui/QtText.h"

#include <QAccessible>

void SpokenNotice::say(std::u16string_view text)
{
    text_ = toQString(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString SpokenNotice::text() const
{
    return text_;
}
