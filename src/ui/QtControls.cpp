// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/QtControls.h"

#include "ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Passes the operations' calls straight on to Qt widgets, copying the text as UTF-16 each way. The
// adapters hold references and no state, so a widget must outlive its adapter.
std::u16string QtTextBox::text() const
{
    return edit_.text().toStdU16String();
}

void QtTextBox::setText(std::u16string_view text)
{
    edit_.setText(toQString(text));
}

std::u16string QtLabel::caption() const
{
    return label_.text().toStdU16String();
}

void QtLabel::setCaption(std::u16string_view caption)
{
    label_.setText(toQString(caption));
}

void QtButton::setEnabled(bool enabled)
{
    button_.setEnabled(enabled);
}
