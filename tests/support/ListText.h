// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/ListBox.h"

#include <QString>

// Item row of list as a QString, to compare with what a test expects.
inline QString textOf(const ListBox &list, int row)
{
    const std::u16string_view text = list.textAt(row);
    return QString(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
}
