// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// Windows' wide characters are UTF-16 code units, as the core's texts are:
// each unit is copied as it stands.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring toWide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

inline std::u16string toU16(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

// The table's texts are UTF-8.
std::wstring fromUtf8(std::string_view text);
