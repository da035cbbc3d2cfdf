// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/ShownText.h"

#include "model/ListBox.h"
#include "window/ControlTable.h"

std::u16string_view shownText(const ListBox &list, int row)
{
    if (row < 0 || row >= list.count())
        return {};
    return list.textAt(row).substr(0, kMostCharactersShown);
}
