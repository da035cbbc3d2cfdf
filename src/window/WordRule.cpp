// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/WordRule.h"

#include "datafile/Windows1252.h"

#include <algorithm>

bool fitsAWord(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t character) {
        return character != u'"' && character != u'\n' && character != u'\r' && windows1252::canEncode(character);
    });
}
