// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "Windows1252.h"

#include "Windows1252Table.h"

namespace windows1252 {

std::optional<unsigned char> encode(char16_t character)
{
    // Covers ASCII and 0xA0-0xFF, plus the C1 controls that the table maps to themselves; 0x80
    // fails here, as its slot holds 0x20AC.
    if (character < 0x100 && kCharacterOfByte[character] == character)
        return static_cast<unsigned char>(character);
    // 0x20AC matches at byte 0x80; 0x0100 matches nothing.
    for (std::size_t byte = 0x80; byte < 0xA0; ++byte) {
        if (kCharacterOfByte[byte] == character)
            return static_cast<unsigned char>(byte);
    }
    return std::nullopt;
}

bool canEncode(char16_t character)
{
    return encode(character).has_value();
}

} // namespace windows1252
