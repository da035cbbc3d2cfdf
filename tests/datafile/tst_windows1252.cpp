// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/Windows1252.h"
#include "datafile/Windows1252Table.h"

#include <doctest/doctest.h>

#include <optional>
#include <set>

namespace {

// One byte and the character it stands for, checked in both directions: the table must give the
// character, and encoding the character must give the byte back. The name becomes the title of the
// subcase.
struct NotableByte
{
    const char *name;
    int byte;
    int character;
};

// 0x80 to 0x9F as the code page publishes them, every byte; the five it
// leaves unassigned keep their C1 control.
constexpr NotableByte kNotableBytes[] = {
    {"0x00 stays NUL", 0x00, 0x0000},
    {"0x22 double quote", 0x22, 0x0022},
    {"0x7F DELETE, the last of ASCII", 0x7F, 0x007F},
    {"0x80 EURO SIGN", 0x80, 0x20AC},
    {"0x81 unassigned", 0x81, 0x0081},
    {"0x82 SINGLE LOW-9 QUOTATION MARK", 0x82, 0x201A},
    {"0x83 LATIN SMALL LETTER F WITH HOOK", 0x83, 0x0192},
    {"0x84 DOUBLE LOW-9 QUOTATION MARK", 0x84, 0x201E},
    {"0x85 HORIZONTAL ELLIPSIS", 0x85, 0x2026},
    {"0x86 DAGGER", 0x86, 0x2020},
    {"0x87 DOUBLE DAGGER", 0x87, 0x2021},
    {"0x88 MODIFIER LETTER CIRCUMFLEX ACCENT", 0x88, 0x02C6},
    {"0x89 PER MILLE SIGN", 0x89, 0x2030},
    {"0x8A LATIN CAPITAL LETTER S WITH CARON", 0x8A, 0x0160},
    {"0x8B SINGLE LEFT-POINTING ANGLE QUOTATION MARK", 0x8B, 0x2039},
    {"0x8C LATIN CAPITAL LIGATURE OE", 0x8C, 0x0152},
    {"0x8D unassigned", 0x8D, 0x008D},
    {"0x8E LATIN CAPITAL LETTER Z WITH CARON", 0x8E, 0x017D},
    {"0x8F unassigned", 0x8F, 0x008F},
    {"0x90 unassigned", 0x90, 0x0090},
    {"0x91 LEFT SINGLE QUOTATION MARK", 0x91, 0x2018},
    {"0x92 RIGHT SINGLE QUOTATION MARK", 0x92, 0x2019},
    {"0x93 LEFT DOUBLE QUOTATION MARK", 0x93, 0x201C},
    {"0x94 RIGHT DOUBLE QUOTATION MARK", 0x94, 0x201D},
    {"0x95 BULLET", 0x95, 0x2022},
    {"0x96 EN DASH", 0x96, 0x2013},
    {"0x97 EM DASH", 0x97, 0x2014},
    {"0x98 SMALL TILDE", 0x98, 0x02DC},
    {"0x99 TRADE MARK SIGN", 0x99, 0x2122},
    {"0x9A LATIN SMALL LETTER S WITH CARON", 0x9A, 0x0161},
    {"0x9B SINGLE RIGHT-POINTING ANGLE QUOTATION MARK", 0x9B, 0x203A},
    {"0x9C LATIN SMALL LIGATURE OE", 0x9C, 0x0153},
    {"0x9D unassigned", 0x9D, 0x009D},
    {"0x9E LATIN SMALL LETTER Z WITH CARON", 0x9E, 0x017E},
    {"0x9F LATIN CAPITAL LETTER Y WITH DIAERESIS", 0x9F, 0x0178},
    {"0xA0 first of the upper Latin-1 half", 0xA0, 0x00A0},
    {"0xE1 a acute", 0xE1, 0x00E1},
    {"0xF1 n tilde", 0xF1, 0x00F1},
    {"0xFF y diaeresis", 0xFF, 0x00FF},
};

// A UTF-16 code unit that no byte stands for. The tests narrow it to char16_t, so a value must not
// exceed 0xFFFF.
struct UnencodableCharacter
{
    const char *name;
    int character;
};

// The first two rows catch an encoder that passes everything below U+0100 through unchanged. Byte
// 0x80 means U+20AC, so U+0080 has no byte, whereas U+0081 has one because 0x81 is unassigned.
constexpr UnencodableCharacter kUnencodableCharacters[] = {
    {"U+0080, whose byte holds the euro sign", 0x0080},
    {"U+009F, whose byte holds Y diaeresis", 0x009F},
    {"U+0100 just past Latin-1", 0x0100},
    {"U+4E2D CJK ideograph", 0x4E2D},
    {"U+D800 lone surrogate", 0xD800},
    {"U+FFFD replacement character", 0xFFFD},
};

} // namespace

TEST_CASE("every byte encodes back to itself")
{
    std::set<char16_t> characters;
    for (int byte = 0; byte < 256; ++byte) {
        CAPTURE(byte);
        const char16_t character = windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)];
        characters.insert(character);
        CHECK(windows1252::canEncode(character));
        // An empty result differs from every byte, so this fails for a missing encoding as well as
        // for a wrong one. For NUL the result must hold the value 0, not be empty.
        CHECK(windows1252::encode(character) == std::optional<unsigned char>(byte));
    }
    // 256 different characters for 256 bytes mean that no two bytes share one; if two did,
    // encoding could give back only one of them.
    CHECK(characters.size() == 256);
}

TEST_CASE("bytes outside the upper controls are Latin-1")
{
    for (int byte = 0; byte < 256; ++byte) {
        // Leaves out the 32 bytes from 0x80 to 0x9F and checks the other 224, whose character has
        // the same number as the byte.
        if (byte < 0x80 || byte > 0x9F)
            CHECK(int(windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)]) == byte);
    }
}

TEST_CASE("notable bytes")
{
    for (const NotableByte &row : kNotableBytes) {
        // doctest runs the test case again for each subcase, so every row is reported under its
        // own name.
        SUBCASE(row.name)
        {
            CHECK(int(windows1252::kCharacterOfByte[static_cast<std::size_t>(row.byte)]) == row.character);
            CHECK(windows1252::encode(char16_t(row.character)) == std::optional<unsigned char>(row.byte));
        }
    }
}

TEST_CASE("unencodable characters")
{
    for (const UnencodableCharacter &row : kUnencodableCharacters) {
        SUBCASE(row.name)
        {
            CHECK(!windows1252::canEncode(char16_t(row.character)));
            // canEncode and encode must agree: what the first refuses, the second answers with an
            // empty optional.
            CHECK(!windows1252::encode(char16_t(row.character)).has_value());
        }
    }
}
