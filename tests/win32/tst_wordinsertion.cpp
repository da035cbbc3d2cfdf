// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/WordInsertion.h"

#include <doctest/doctest.h>

#include <optional>
#include <string_view>

// What a word box takes of a typed character or a paste: Qt's line edit cuts
// an insertion to the room its length limit leaves, then its validator takes
// or refuses the whole; the Win32 box must refuse alike.

namespace {

struct Insertion
{
    const char *name;
    std::u16string_view inserted;
    std::size_t charactersKept;
    std::optional<std::u16string_view> taken;
};

const Insertion kInsertions[] = {
    {"a letter into an empty box", u"a", 0, u"a"},
    {"a paste of Spanish letters that fits", u"ñandú", 5, u"ñandú"},
    {"the euro sign, which Windows-1252 holds", u"€", 0, u"€"},
    {"a blank", u" ", 3, u" "},
    {"a 21st character finds no room", u"x", 20, u""},
    {"a paste longer than a word, cut to 20", u"abcdefghijklmnopqrstuvwxyz", 0, u"abcdefghijklmnopqrst"},
    {"a paste cut to the room the kept characters leave", u"abcdefghij", 15, u"abcde"},
    {"a double quote typed", u"\"", 0, std::nullopt},
    {"a paste holding a double quote", u"con\"comillas", 0, std::nullopt},
    {"a paste ending in a line break", u"palabra\r\n", 0, std::nullopt},
    {"a paste of two lines", u"uno\ndos", 0, std::nullopt},
    {"a carriage return alone", u"\r", 0, std::nullopt},
    {"a letter Windows-1252 cannot hold", u"\u0101", 0, std::nullopt},
    {"ideographs", u"\u65E5\u672C", 0, std::nullopt},
    {"a character past the cut is not looked at", u"abcdefghijklmnopqrst\"", 0, u"abcdefghijklmnopqrst"},
    {"a character outside the BMP cut in half", u"\U0001F600", 19, std::nullopt},
    {"an empty paste takes nothing", u"", 4, u""},
};

} // namespace

TEST_CASE("what a word box takes of an insertion")
{
    for (const Insertion &row : kInsertions) {
        SUBCASE(row.name)
        {
            CHECK(wordInsertion(row.inserted, row.charactersKept) == row.taken);
        }
    }
}
