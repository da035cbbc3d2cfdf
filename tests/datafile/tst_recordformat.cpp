// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/FieldReader.h"
#include "datafile/RecordFormat.h"
#include "datafile/StepFailed.h"
#include "datafile/Windows1252Table.h"

#include <doctest/doctest.h>

#include <string>

namespace {

// Leaves out the three bytes that a field cannot hold, as the quote closes a field and the line
// ends close a record. Of 256 bytes, 253 give a character.
std::u16string everyWritableCharacter()
{
    std::u16string text;
    // An int, as a counter of one byte would wrap round before it reached 256.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '"' && byte != '\r' && byte != '\n')
            text.push_back(windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)]);
    }
    return text;
}

struct WrittenRecord
{
    const char *name;
    Record record;
    std::string bytes;
};

struct NamedRecord
{
    const char *name;
    Record record;
};

} // namespace

TEST_CASE("writes the exact bytes")
{
    const WrittenRecord rows[] = {
        {"plain words", {u"alto", u"bajo", u"c"}, "\x22\x61\x6c\x74\x6f\x22\x2c\x22\x62\x61\x6a\x6f\x22\x2c\x22\x63\x22\x0d\x0a"},
        {"empty fields are quoted too", {u"", u"", u""}, "\"\",\"\",\"\"\r\n"},
        {"one byte per accented letter and the euro sign",
         {u"año", u"más €", u""},
         "\"a\xF1o\",\"m\xE1s \x80\",\"\"\r\n"},
        {"no escaping and no trimming", {u" a, b ", u"\t", u"x,y"}, "\" a, b \",\"\t\",\"x,y\"\r\n"},
    };
    for (const WrittenRecord &row : rows) {
        SUBCASE(row.name)
        {
            // Text already there shows that a record is added at the end and does not replace what
            // the string held.
            std::string written = "previous";
            appendRecord(written, row.record);
            CHECK(written == "previous" + row.bytes);
        }
    }
}

TEST_CASE("words read back unchanged")
{
    const NamedRecord rows[] = {
        {"commas", {u",", u"uno, dos,tres", u",,"}},
        {"leading and trailing blanks", {u"  alto", u"bajo \t", u" "}},
        {"accented letters", {u"camión", u"pingüino", u"ÁÉÍÓÚÑáéíóúñ¿¡"}},
        {"empty fields", {u"", u"", u""}},
        {"every Windows-1252 character but the double quote and line ends",
         {everyWritableCharacter(), u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", u"\u0081\u008D\u008F\u0090\u009D"}},
    };
    for (const NamedRecord &row : rows) {
        SUBCASE(row.name)
        {
            // Several records in a row show that the reader stops right at the end of each: atEnd
            // must be false before each of the three and true after the last.
            constexpr int kRecords = 3;
            std::string bytes;
            for (int i = 0; i < kRecords; ++i)
                appendRecord(bytes, row.record);

            MemoryByteSource source(bytes);
            FieldReader reader(source);
            for (int i = 0; i < kRecords; ++i) {
                CHECK(!reader.atEnd());
                // A fresh record each time, so that fields left over from the one before cannot
                // pass for fields read.
                Record record;
                reader.readRecord(record);
                CHECK(record == row.record);
            }
            CHECK(reader.atEnd());
        }
    }
}

TEST_CASE("refuses unencodable characters")
{
    const NamedRecord rows[] = {
        {"in the first word", {u"a\u4E2D", u"b", u"c"}},
        {"in the second word", {u"a", u"\u4E2D", u"c"}},
        {"in the type", {u"a", u"b", u"\u4E2D"}},
        {"U+0080, whose byte holds the euro sign", {u"a", u"b", u"\u0080"}},
    };
    for (const NamedRecord &row : rows) {
        SUBCASE(row.name)
        {
            std::string bytes = "kept";
            CHECK_THROWS_AS(appendRecord(bytes, row.record), StepFailed);
            // A refusal must leave the string as it was, even where the type is at fault and both
            // words before it could be encoded. U+0080 is refused since byte 0x80 would read back
            // as the euro sign.
            CHECK(bytes == "kept");
        }
    }
}
