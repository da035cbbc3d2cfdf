// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "CoreWindow.h"
#include "OpenFiles.h"
#include "operations/Operations.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Loading at the start: what each kind of data file shows.

namespace fs = std::filesystem;

namespace {

// Writes data files of different shapes, starts a window on them and checks the record count, the
// rows, the selection and the unsaved mark. Fields are taken in threes whatever the line breaks
// between them, and a list holds at most 32768 rows. The start only reads: a missing file stays
// missing, an existing one is closed again, and the window counts as unchanged.
const std::string kThreeRecords = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});
const Names kThreeRows{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"};

Names threeRowsAnd(const std::string &row)
{
    Names rows = kThreeRows;
    rows.push_back(row);
    return rows;
}

// Row i of numberedRecords as the lists show it.
std::string numberedRow(int i)
{
    // Numbering starts at 0, so the last of 5001 records is "uno5000|dos5000|r".
    const std::string number = std::to_string(i);
    return "uno" + number + "|dos" + number + "|r";
}

Names firstOf(Names rows, std::size_t count)
{
    // Without std::min, resize would pad a short list with empty strings instead of leaving it as
    // it is.
    rows.resize(std::min(count, rows.size()));
    return rows;
}

} // namespace

TEST_CASE("what the start shows of each kind of data file")
{
    struct Row
    {
        const char *name;
        bool fileExists;
        // Content of the data file, not used when fileExists is false.
        std::string bytes;
        // Tells a missing file from one of length 0: the first leaves recordCount empty, the
        // second sets it to 0, and value() gives 0 for both.
        bool recordCountEmpty;
        int recordCount;
        // The leading rows to compare. Where this is shorter than rowCount, the last row is
        // checked as well.
        Names firstRows;
        int rowCount;
    };
    // A last record cut short counts once one of its fields has text: "sol" alone gives "sol||",
    // and an empty word 1 followed by "luna" gives "|luna|". A lone empty field adds no row, yet a
    // full record of three empty fields gives "||".
    const Row rows[] = {
        {"missing file", false, "", true, 0, {}, 0},
        {"length 0", true, "", false, 0, {}, 0},
        {"one record", true, records({{"alto", "bajo", "c"}}), false, 1, {"alto|bajo|c"}, 1},
        {"three records", true, kThreeRecords, false, 3, kThreeRows, 3},
        {"three fields on three lines", true,
         "\"alto\"\r\n\"bajo\"\r\n\"c\"\r\n\"casa\"\r\n\"hogar\"\r\n\"s\"\r\n\"mar\"\r\n\"ola\"\r\n\"r\"\r\n", false, 3, kThreeRows, 3},
        {"a record with empty fields", true, "\"\",\"\",\"\"\r\n\"a\",\"\",\"r\"\r\n", false, 2, {"||", "a||r"}, 2},
        {"last record without its line end", true, kThreeRecords.substr(0, kThreeRecords.size() - 2), false, 3, kThreeRows, 3},
        // A file that ends in an empty line, or in a record cut short, keeps
        // every whole record before it.
        {"an empty line after the last record", true, kThreeRecords + "\r\n", false, 3, kThreeRows, 3},
        {"a last record of two fields", true, kThreeRecords + "\"sol\",\"luna\"\r\n", false, 4, threeRowsAnd("sol|luna|"), 4},
        {"a last record of one field", true, kThreeRecords + "\"sol\"", false, 4, threeRowsAnd("sol||"), 4},
        {"a last record cut short after an empty word 1", true, kThreeRecords + "\"\",\"luna\"", false, 4, threeRowsAnd("|luna|"), 4},
        {"a last record of one empty field", true, kThreeRecords + "\"\"", false, 3, kThreeRows, 3},
        {"only spaces after the last record", true, kThreeRecords + "   ", false, 3, kThreeRows, 3},
        {"exactly 5001 records", true, numberedRecords(5001), false, 5001, {"uno0|dos0|r", "uno1|dos1|r"}, 5001},
        {"exactly 32768 records", true, numberedRecords(32768), false, 32768, {"uno0|dos0|r"}, 32768},
        {"more than 32768 records load the first 32768", true, numberedRecords(40000), false, 32768, {"uno0|dos0|r"}, 32768},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CoreWindow w;
            if (row.fileExists)
                w.writeDataFile(row.bytes);
            w.start();

            CHECK(w.values.recordCount.isEmpty() == row.recordCountEmpty);
            CHECK(w.values.recordCount.value() == row.recordCount);
            CHECK(w.List1.count() == row.rowCount);
            const Names shown = w.rows();
            CHECK(firstOf(shown, row.firstRows.size()) == row.firstRows);
            // A load selects the first row if there is one.
            const int selected = row.rowCount > 0 ? 0 : -1;
            CHECK(w.selection() == std::vector<int>{selected, selected, selected});
            w.checkInvariants();
            // The rows that get here come from numberedRecords, so the last one is known. For
            // 40000 records it must be "uno32767|dos32767|r", which shows that the first records
            // were kept and not the last.
            if (std::size_t(row.rowCount) > row.firstRows.size())
                CHECK(shown.back() == numberedRow(row.rowCount - 1));
            CHECK(fs::exists(w.folder.dataFile()) == row.fileExists);
            CHECK_FALSE(w.Form1.hasUnsavedChanges());
            CHECK_MESSAGE(!isOpenHere(w.folder.dataFile()), "the load closes the data file");
        }
    }
}

TEST_CASE("the load buffer keeps cell 3 empty")
{
    CoreWindow w;
    // Six fields on one line are two records. If a line were taken as a record, "d" would land in
    // cell 3 of record 0.
    w.writeDataFile("\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"\r\n");
    w.start();
    CHECK(w.rows() == Names{"a|b|c", "d|e|f"});
    CHECK(w.values.loadBuffer.cell(0, 3).empty());
    CHECK(w.values.loadBuffer.cell(1, 3).empty());
}

TEST_CASE("the current folder plays no part in the load")
{
    const TestFolder elsewhere;
    // A decoy with the data file's name, which a load by relative path would find instead.
    writeBytes(elsewhere.path() / "Datos.txt", records({{"otro", "sitio", "r"}}));
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere.path());
    CoreWindow w;
    w.writeDataFile(records({{"alto", "bajo", "c"}}));
    w.start();
    // The current folder belongs to the whole process, so it is put back before the check and
    // before the decoy's folder goes out of scope.
    fs::current_path(previous);
    CHECK(w.rows() == Names{"alto|bajo|c"});
}
