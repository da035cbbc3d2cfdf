// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>

namespace windows1252 {

// The one table behind both directions. Only 0x80-0x9F differ from Latin-1;
// the five slots the code page leaves unassigned keep their C1 control.
inline constexpr std::array<char16_t, 256> kCharacterOfByte = [] {
    constexpr char16_t upperControlRange[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (std::size_t offset = 0; offset < 32; ++offset)
        table[0x80 + offset] = upperControlRange[offset];
    return table;
}();

} // namespace windows1252
