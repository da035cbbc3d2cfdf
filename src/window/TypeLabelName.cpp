// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/TypeLabelName.h"

#include "model/RelationTypes.h"

std::u16string typeLabelName(std::string_view heading, std::u16string_view caption)
{
    std::u16string name = fromTableText(heading) + u": " + std::u16string(caption);
    // The caption itself is looked up, not the name built so far; a null result adds no meaning.
    if (const RelationTypeEntry *type = findRelationType(caption))
        name += u", " + fromTableText(type->meaning);
    return name;
}

std::u16string fromTableText(std::string_view utf8)
{
    std::u16string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The first byte tells how many bytes the character takes: 0xC3, which starts "í", is
        // below 0xE0, so 2.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2
            : lead < 0xF0                                        ? 3
                                                                 : 4;
        // Drops the length bits: for "í", 0xC3 & 0x1F is 3, and the next byte, 0xAD, adds 0x2D,
        // giving 0xED.
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        // The second condition keeps a character cut off at the end from reading past the text.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        if (code < 0x10000) {
            text += static_cast<char16_t>(code);
        } else {
            // Beyond 16 bits a surrogate pair is needed: 0x1F600 becomes 0xD83D and 0xDE00.
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        i += length;
    }
    return text;
}
