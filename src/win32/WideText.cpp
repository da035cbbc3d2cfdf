// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/WideText.h"

#include <windows.h>

// Converts in two passes of MultiByteToWideChar, one that measures and one that fills.
std::wstring fromUtf8(std::string_view text)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text returns early.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}
