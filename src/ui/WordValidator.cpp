// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/WordValidator.h"

#include "ui/QtText.h"
#include "window/WordRule.h"

QValidator::State WordValidator::validate(QString &input, int &) const
{
    return fitsAWord(viewOf(input)) ? Acceptable : Invalid;
}
