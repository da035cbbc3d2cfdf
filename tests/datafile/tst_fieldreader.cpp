// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/FieldReader.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

using Cells = std::array<std::u16string, 3>;
using Records = std::vector<Cells>;

// Larger than any row's input, so it stands for bytes handed over uncut; the subcase names leave
// the chunk size out when they meet it.
constexpr std::size_t kWholeInput = std::numeric_limits<std::size_t>::max();
// Marks cells that no field was read into. This works because no row has a field whose text is a
// lone question mark, and an empty string still counts as a field read.
const Cells kNoField{u"?", u"?", u"?"};

// Puts a record's members in file order into an array, so that records compare with the expected
// cells through the array's own ==.
Cells cellsOf(const Record &record)
{
    return {record.word1, record.word2, record.type};
}

// The name is a std::string because the chunk size is appended to it; the bytes are one so that a
// row can hold a NUL.
struct ReadRow
{
    std::string name;
    std::string bytes;
    Records records;
    // False when bytes remain after the last whole record, even if they are just blanks or an
    // empty line that give no further field.
    bool atEnd;
    // Rows that leave this out expect the extra read to find no field. With {"d", "e", "?"} it
    // must report two fields and leave the third cell alone.
    Cells cutRecord = kNoField;
};

// Each row gives a file's bytes, the records read from it, whether the end is
// then met, and what the next ReadRecord, which the end of the file always cuts
// short, reads into the cells {"?", "?", "?"}.
const ReadRow kReadRows[] = {
    {"a record's fields on several lines", "\"alto\"\r\n\"bajo\",\"c\"\r\n", {{u"alto", u"bajo", u"c"}}, true},
    {"further fields of a line go to the next record",
     "a,b,c,d,e\r\nf\r\n",
     {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}},
     true},
    {"spaces before fields are skipped", "  \"a\",   b,\"c\"\r\n", {{u"a", u"b", u"c"}}, true},
    {"a quoted field keeps commas and spaces", "\" a, b \",\"c\",\"d\"\r\n", {{u" a, b ", u"c", u"d"}}, true},
    {"an unquoted field drops trailing spaces", "a  ,b ,c   \r\n", {{u"a", u"b", u"c"}}, true},
    {"nothing before a comma or line end is an empty field", ",,\r\n", {{u"", u"", u""}}, true},
    {"an empty line gives one empty field", "a\r\n\r\nb\r\n", {{u"a", u"", u"b"}}, true},
    {"a last record without a line end is read whole", "\"a\",\"b\",\"c\"", {{u"a", u"b", u"c"}}, true},
    {"length 0 is at end at once and has no field", "", {}, true},
    {"a file ending in spaces is not at end, but holds no further record",
     "\"a\",\"b\",\"c\"\r\n  ",
     {{u"a", u"b", u"c"}},
     false},
    {"a file as written reads back and is then at end",
     "\"alto\",\"bajo\",\"c\"\r\n\"sol\",\"luna\",\"\"\r\n\"ni\xF1o\",\"ni\xF1"
     "a\",\"g\"\r\n",
     {{u"alto", u"bajo", u"c"}, {u"sol", u"luna", u""}, {u"niño", u"niña", u"g"}},
     true},
    {"an empty type written as \"\" reads back empty", "\"a\",\"b\",\"\"\r\n", {{u"a", u"b", u""}}, true},
    {"commas and outer blanks between quotes are kept",
     "\"  s\xED, no \",\" \t\",\",\"\r\n",
     {{u"  sí, no ", u" \t", u","}},
     true},
    {"an empty line after the last record holds no further record",
     "\"a\",\"b\",\"c\"\r\n\r\n",
     {{u"a", u"b", u"c"}},
     false},
    {"blank lines between records are skipped",
     "\"a\",\"b\",\"c\"\r\n\r\n\r\n\"d\",\"e\",\"f\"\r\n",
     {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}},
     true},
    {"blank lines at the start are skipped", "\r\n\n\r\"a\",\"b\",\"c\"\r\n", {{u"a", u"b", u"c"}}, true},
    {"lines of blanks and tabs between records are skipped",
     "a,b,c\r\n \t \r\n\t\nd,e,f\r\n",
     {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}},
     true},
    {"LF CR line ends give whole records",
     "\"a\",\"b\",\"c\"\n\r\"d\",\"e\",\"f\"\n\r",
     {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}},
     false},
    {"an empty quoted word 1 is still a record",
     "\"\",\"b\",\"c\"\r\n\"d\",\"e\",\"f\"\r\n",
     {{u"", u"b", u"c"}, {u"d", u"e", u"f"}},
     true},
    {"an empty unquoted word 1 is still a record", ",b,c\r\n", {{u"", u"b", u"c"}}, true},
    {"an empty line inside a record is still an empty field",
     "\"a\"\r\n\r\n\"c\"\r\n\"d\",\"e\",\"f\"\r\n",
     {{u"a", u"", u"c"}, {u"d", u"e", u"f"}},
     true},
    {"a line of two fields takes its third from the next line",
     "\"a\",\"b\"\r\n\"c\",\"d\",\"e\"\r\n",
     {{u"a", u"b", u"c"}},
     false,
     {u"d", u"e", u"?"}},
    {"a hand-made line of unquoted fields with spaces around commas",
     "alto , bajo ,  c\r\n",
     {{u"alto", u"bajo", u"c"}},
     true},
    {"n tilde and a acute are one byte each", "\"a\xF1o\",\"m\xE1s\",\"c\"\r\n", {{u"año", u"más", u"c"}}, true},
    {"LF-only line ends", "\"a\"\n\"b\"\n\"c\"\n", {{u"a", u"b", u"c"}}, true},
    {"CR-only line ends", "\"a\"\r\"b\"\r\"c\"\r", {{u"a", u"b", u"c"}}, true},
    {"CR LF is one line end but LF CR is two inside a record",
     "a\r\nb\n\rc\r\n",
     {{u"a", u"b", u""}},
     false,
     {u"c", u"?", u"?"}},
    {"tabs and spaces around unquoted fields and before quoted ones",
     "\t a \t,\tb\t\t, \t\"c\"\r\n",
     {{u"a", u"b", u"c"}},
     true},
    {"a missing closing quote ends at the line end", "\"abc\r\n\"d\",\"e\"\r\n", {{u"abc", u"d", u"e"}}, true},
    {"a missing closing quote ends at the end of the file", "\"a\",\"b\",\"c, d", {{u"a", u"b", u"c, d"}}, true},
    {"text after a closing quote is skipped", "\"a\"xyz,\"b\" ,\"c\"\"junk\"\r\n", {{u"a", u"b", u"c"}}, true},
    {"a double quote inside an unquoted field reads as an apostrophe",
     "O\"Neil,b\"\",c\r\n",
     {{u"O'Neil", u"b''", u"c"}},
     true},
    {"a NUL byte is an ordinary character",
     std::string("a\0b,c,d\r\n", 9),
     {{std::u16string(u"a\0b", 3), u"c", u"d"}},
     true},
};

// Reads some records first, then takes whatever bytes follow them undecoded.
struct RestRow
{
    const char *name;
    std::string bytes;
    int recordsRead;
    // Expected byte for byte, with quotes, line ends and leading blanks still in place.
    std::string rest;
};

// Hands out its bytes, then fails instead of reporting the end.
class FailingByteSource final : public ByteSource
{
public:
    // Keeps a view, not a copy: the string given must outlive the source, as the row's bytes do
    // below.
    explicit FailingByteSource(std::string_view bytes)
        : bytes_(bytes)
    {}
    // The first call gives the whole input and the next one throws, so a reader that needs one
    // byte more meets an exception where it would otherwise meet the end.
    std::span<const unsigned char> nextChunk() override
    {
        if (handedOut_)
            throw StepFailed("the disk broke");
        handedOut_ = true;
        // The span points into the viewed string. Bytes go out as unsigned char, so that 0xF1 is
        // 241 and not a negative number.
        return {reinterpret_cast<const unsigned char *>(bytes_.data()), bytes_.size()};
    }

private:
    std::string_view bytes_;
    bool handedOut_ = false;
};

struct FailureRow
{
    const char *name;
    std::string bytes;
    // What the record holds after the throw: fields completed before it, and "?" where the reading
    // had not finished one.
    Cells cells;
};

} // namespace

// Every row also runs with the bytes cut into chunks of 1, 2, 3 and 5 bytes,
// so that no rule depends on where a chunk ends: a quote, a comma or a CR, LF
// or both fall at a chunk's end or start in one or another.
TEST_CASE("reads records")
{
    for (const ReadRow &row : kReadRows) {
        for (const std::size_t chunkSize : {kWholeInput, std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5)}) {
            // doctest tells subcases on the same line apart by their names, so each pair of row
            // and chunk size needs its own; with the row's name alone, the later sizes would count
            // as already run.
            const std::string name = chunkSize == kWholeInput
                ? row.name
                : row.name + ", " + std::to_string(chunkSize) + " bytes at a time";
            // The test case starts over for each subcase, so one pass through the loops checks a
            // single row at a single chunk size.
            SUBCASE(name.c_str())
            {
                MemoryByteSource source(row.bytes, chunkSize);
                FieldReader reader(source);
                Records read;
                for (std::size_t i = 0; i < row.records.size(); ++i) {
                    // Asking for the end must lose no bytes: the record read right after it still
                    // has to come out whole.
                    CHECK(!reader.atEnd());
                    Record record;
                    CHECK(reader.readRecord(record).whole());
                    read.push_back(cellsOf(record));
                }
                CHECK(read == row.records);
                // This has to come before the extra read, which uses up trailing blanks. For a
                // file ending in two spaces the end is not met here, but it is after that read.
                CHECK(reader.atEnd() == row.atEnd);

                // Cells start out marked, so a cell the cut record did not reach can be told from
                // one that was read as empty.
                Record cells{u"?", u"?", u"?"};
                const RecordRead cut = reader.readRecord(cells);
                const auto isRead = [](const std::u16string &cell) { return cell != u"?"; };
                // The expected count comes from the cells themselves: {"c", "?", "?"} means one
                // field read, and the default means none.
                CHECK(cut.fieldsRead == std::count_if(row.cutRecord.begin(), row.cutRecord.end(), isRead));
                CHECK(cellsOf(cells) == row.cutRecord);
                CHECK(reader.atEnd());
                // Reading on at the end is no error for a record: it reports zero fields, as often
                // as it is asked.
                CHECK(reader.readRecord(cells).fieldsRead == 0);
            }
        }
    }
}

// Reads through readField alone, which gives no count and so has to tell the end in another way
// than readRecord does.
TEST_CASE("fills cells one by one")
{
    MemoryByteSource source("uno,dos\r\n");
    FieldReader reader(source);
    // Old text in the cell shows that a field replaces what was there instead of being added to
    // it.
    std::u16string field = u"old";
    reader.readField(field);
    CHECK(field == u"uno");
    reader.readField(field);
    CHECK(field == u"dos");
    CHECK(reader.atEnd());
    // With no field left a single read throws, where readRecord would report zero fields, and the
    // cell keeps the last word read.
    CHECK_THROWS_AS(reader.readField(field), StepFailed);
    CHECK(field == u"dos");
}

// Checks that appendRest goes on exactly where readRecord stopped. After "a,b,c,d" the comma
// behind c is already used up, so the rest begins with d; with no record read, even the leading
// empty line and spaces are part of it.
TEST_CASE("reads the rest as it stands")
{
    const RestRow rows[] = {
        {"the records after those read",
         "a,b,c\r\nd,e,f\r\n\"g\",\"h\",\"i\"\r\n",
         1,
         "d,e,f\r\n\"g\",\"h\",\"i\"\r\n"},
        {"the further fields of a line", "a,b,c,d\r\n", 1, "d\r\n"},
        {"from the start", "\r\n  a,\x81", 0, "\r\n  a,\x81"},
        {"nothing left", "a,b,c\r\n", 1, ""},
    };
    for (const RestRow &row : rows) {
        SUBCASE(row.name)
        {
            // Both sizes run within one subcase, so the name does not tell them apart; the
            // captured size does when a check fails.
            for (const std::size_t chunkSize : {kWholeInput, std::size_t(1)}) {
                CAPTURE(chunkSize);
                MemoryByteSource source(row.bytes, chunkSize);
                FieldReader reader(source);
                Record record;
                for (int i = 0; i < row.recordsRead; ++i)
                    CHECK(reader.readRecord(record).whole());
                // Text already in the string must stay in front of the rest.
                std::string read = "kept";
                reader.appendRest(read);
                CHECK(read == "kept" + row.rest);
                CHECK(reader.atEnd());
            }
        }
    }
}

// A failure to read is no end of the file: no record cut short, but a throw.
TEST_CASE("a read failure keeps the fields read whole")
{
    // An opening quote without its partner is a whole field at the end of a file, as in the row
    // ending in "c, d" above, but not at a failure: here "do" is dropped and word 2 stays "?". In
    // the last row the second comma completes an empty word 2, so that one is kept.
    const FailureRow rows[] = {
        {"before word 1", "\r\n\"un", {u"?", u"?", u"?"}},
        {"in word 2", "\"uno\",\"do", {u"uno", u"?", u"?"}},
        {"in the type", "\"uno\",\"dos\",", {u"uno", u"dos", u"?"}},
        {"after an empty word 2", "uno,,", {u"uno", u"", u"?"}},
    };
    for (const FailureRow &row : rows) {
        SUBCASE(row.name)
        {
            FailingByteSource source(row.bytes);
            FieldReader reader(source);
            // The marks show which cells were assigned before the exception left readRecord.
            Record record{u"?", u"?", u"?"};
            CHECK_THROWS_AS(reader.readRecord(record), StepFailed);
            CHECK(cellsOf(record) == row.cells);
        }
    }
}
