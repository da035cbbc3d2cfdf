// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "AllocationLimit.h"
#include "CoreWindow.h"
#include "operations/Operations.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <string>
#include <vector>

// Saving to and reloading from the real data file; what is one platform's
// alone is in tst_saving_posix.cpp.

namespace fs = std::filesystem;

namespace {

// Saves and reloads pair lists through the real data file and compares the exact bytes. A save
// writes the rows that have both words and clears the unsaved mark; a reload replaces the rows
// shown with what the file holds. A save that cannot finish, or that follows an incomplete read,
// must leave the old file as it was, leave no second file beside it and keep the mark. Two things
// have to last between calls: the rows of the last whole read, and the records beyond the list's
// capacity.
const std::string kThreeRecords = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});
const Names kThreeRows{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"};

} // namespace

TEST_CASE("a save writes every row with both words")
{
    struct Row
    {
        const char *name;
        bool fileBefore;
        // Bytes written before the start, not used when fileBefore is false.
        std::string loaded;
        std::string saved;
    };
    // In the hand-made file, unquoted fields lose their outer blanks and the x after the closing
    // quote is dropped; the save then puts quotes round every field. The accented literals are
    // split because a hex escape runs on through following hex digits, and the "a" of "and" is
    // one.
    const Row rows[] = {
        {"an empty list, no file before, creates an empty file", false, "", ""},
        {"an empty list over a file", true, "", ""},
        {"an empty word 1 is left out", true, "\"alto\",\"bajo\",\"c\"\r\n\"\",\"nada\",\"r\"\r\n", records({{"alto", "bajo", "c"}})},
        {"an empty word 2 is left out", true, "\"nada\",\"\",\"r\"\r\n\"alto\",\"bajo\",\"c\"\r\n", records({{"alto", "bajo", "c"}})},
        {"single blanks are written", true, "\" \",\" \",\"s\"\r\n", "\" \",\" \",\"s\"\r\n"},
        {"an empty type is written", true, "\"sol\",\"luna\",\"\"\r\n", "\"sol\",\"luna\",\"\"\r\n"},
        {"a hand-made file comes out as written", true, " alto , bajo ,c\nmar,\"ola\"x,r", records({{"alto", "bajo", "c"}, {"mar", "ola", "r"}})},
        {"accented letters stay one byte", true, "\"\xF1"
                                                 "and\xFA\",\"\xE1"
                                                 "rbol\",\"r\"\r\n",
         "\"\xF1"
         "and\xFA\",\"\xE1"
         "rbol\",\"r\"\r\n"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CoreWindow w;
            if (row.fileBefore)
                w.writeDataFile(row.loaded);
            w.start();
            // Taken before the save, because rows left out of the file must stay in the lists:
            // with an empty word 1, two rows are shown and one is written.
            const Names shown = w.rows();
            const std::vector<int> selection = w.selection();

            SavePairList(w);
            CHECK(fs::exists(w.folder.dataFile()));
            CHECK(w.readDataFile() == row.saved);
            CHECK(w.rows() == shown);
            CHECK(w.selection() == selection);
            CHECK_FALSE(w.Form1.hasUnsavedChanges());
            w.checkInvariants();
        }
    }
}

TEST_CASE("saving twice gives the same file")
{
    CoreWindow w;
    w.writeDataFile(kThreeRecords);
    w.start().addPair(u"sol", u"luna");
    SavePairList(w);
    const std::string first = w.readDataFile();
    // The second save starts with nothing unsaved and must still write the complete list.
    SavePairList(w);
    CHECK(w.readDataFile() == first);
    // Two equal saves could both be wrong, so the bytes are compared with the expected records as
    // well.
    CHECK(first == kThreeRecords + records({{"sol", "luna", "r"}}));
}

TEST_CASE("a save then a reload gives back the complete rows")
{
    CoreWindow w;
    // The first and third records each lack a word. The second has a comma and outer blanks inside
    // quotes, which belong to the words.
    w.writeDataFile("\"\",\"vac\xED"
                    "a\",\"r\"\r\n\"a,b\",\" c \",\"s\"\r\n\"x\",\"\",\"c\"\r\n");
    w.start().addPair(u" ñandú, ", u"€uro");
    CHECK(w.Form1.hasUnsavedChanges());
    SavePairList(w);
    CHECK_FALSE(w.Form1.hasUnsavedChanges());
    // Three loaded rows and one added are still shown after the save. The reload then gives two,
    // as the rows lacking a word were not written.
    CHECK(w.rows().size() == 4);

    ReloadPairList(w);
    CHECK(w.rows() == Names{"a,b| c |s", " ñandú, |€uro|r"});
    CHECK(w.selection() == std::vector<int>{0, 0, 0});
    w.checkInvariants();
}

TEST_CASE("a save that fails replaces nothing and keeps the asterisk")
{
    CoreWindow w;
    w.writeDataFile(kThreeRecords);
    w.start().addPair(u"sol", u"luna");
    const Names shown = w.rows();
    SUBCASE("a read-only file is never replaced")
    {
        // POSIX lets a rename replace a read-only file in a writable folder, so a save by rename
        // would not refuse this by itself.
        fs::permissions(w.folder.dataFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        SavePairList(w);
        fs::permissions(w.folder.dataFile(), fs::perms::owner_write, fs::perm_options::add);
    }
    SUBCASE("a save stopped part way")
    {
        // A list one row short makes the read of the last row fail after the
        // rows before it were written.
        w.List2.removeAt(0);
        // List1 has four rows and List2 now has indices 0 to 2, so the save gets through rows 0 to
        // 2 and fails at row 3.
        SavePairList(w);
        // Brings List2 back to four rows, so that the three lists are equally long again for the
        // checks.
        w.List2.append(u"bajo");
    }
    CHECK(w.readDataFile() == kThreeRecords);
    // Only the number of rows is compared, because the part-way case leaves List2's words in
    // another order.
    CHECK(w.rows().size() == shown.size());
    CHECK(w.Form1.hasUnsavedChanges());
    // A partly written file left in the folder would show up here as a second entry.
    CHECK(entriesOf(w.folder.path()) == Names{"Datos.txt"});
}

TEST_CASE("records past the capacity survive a save")
{
    // The list holds 32,768 rows; the file's further records were never shown.
    const std::string file = numberedRecords(40000);
    // Needed for its length, which is where record 1 starts in the file.
    const std::string firstRecord = numberedRecords(1);
    CoreWindow w;
    w.writeDataFile(file);
    w.start();
    CHECK(w.List1.count() == 32768);
    // Deletes row 0, which the start selected, and leaves 32767 rows.
    DeleteSelectedPair(w);
    SavePairList(w);
    // The 32767 rows of the list are followed by the 7232 records that did not fit, 39999 in all:
    // the old file without its first record.
    CHECK(w.readDataFile() == file.substr(firstRecord.size()));
    CHECK_FALSE(w.Form1.hasUnsavedChanges());

    // A reload reads them again: the first of them is now shown.
    ReloadPairList(w);
    CHECK(w.List1.count() == 32768);
    // The file now begins with record 1, so the last row, index 32767, holds record 32768.
    CHECK(w.rows().back() == "uno32768|dos32768|r");
    SavePairList(w);
    CHECK(w.readDataFile() == file.substr(firstRecord.size()));

    // A file that the list holds whole has nothing more to write back.
    w.writeDataFile(kThreeRecords);
    ReloadPairList(w);
    SavePairList(w);
    CHECK(w.readDataFile() == kThreeRecords);
}

TEST_CASE("a file not read to its end is never replaced")
{
    struct Row
    {
        const char *name;
        std::string bytes;
        // Size in bytes from which an allocation fails while the limit is in force. In the first
        // row the field has 1000000 bytes and its text 2000000, with the limit between them.
        std::size_t failingFrom;
    };
    const Row rows[] = {
        // The field's bytes fit, its text (twice as large) does not: memory
        // runs out only once every byte has been read, which is no record cut
        // short.
        {"memory runs out on the last field", kThreeRecords + "\"sol\",\"luna\",\"" + std::string(1000000, 'c'), 1500000},
        // Reading takes no large allocation; each list's rows do.
        {"the lists cannot take the rows read", numberedRecords(32768), 400000},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CoreWindow w;
            w.writeDataFile(row.bytes);
            {
                // The limit ends with this block, so the checks, the add and the later reload can
                // allocate freely.
                const AllocationLimit limit(row.failingFrom);
                LoadPairList(w);
            }
            // The lists show nothing of the file, and the title says so.
            CHECK(w.List1.count() == 0);
            CHECK(w.values.lastRow == -1);
            // The mark is set although nothing was edited, because the empty lists do not match
            // the file.
            CHECK(w.Form1.hasUnsavedChanges());

            w.addPair(u"nueva", u"fila");
            SavePairList(w);
            // Even with a row to write, the save must refuse: it would replace records that were
            // not loaded with a single one.
            CHECK(w.readDataFile() == row.bytes);
            CHECK(w.Form1.hasUnsavedChanges());
            CHECK(entriesOf(w.folder.path()) == Names{"Datos.txt"});

            // The way out: with the file readable again, "Iniciar datos" and a save.
            ReloadPairList(w);
            CHECK_FALSE(w.Form1.hasUnsavedChanges());
            CHECK(w.List1.count() > 0);
            SavePairList(w);
            CHECK_FALSE(w.Form1.hasUnsavedChanges());
        }
    }
}

TEST_CASE("a reload shows what the file holds now")
{
    // What is done in the window between the start and the reload.
    enum class Edit {
        None,
        AddOnePair,
        AddTwoPairs,
        DeleteSelected
    };
    // What happens to the file on disk in that same time.
    enum class FileChange {
        Unchanged,
        Rewrite,
        Delete
    };
    struct Row
    {
        const char *name;
        bool fileAtStart;
        std::string atStart;
        Edit edit;
        FileChange fileChange;
        // Read for Rewrite only.
        std::string newBytes;
        Names rowsAfter;
        // Whether the unsaved mark shows after the reload. It does when the rows shown came from
        // an earlier read and the file is gone.
        bool marked;
    };
    using enum Edit;
    using enum FileChange;
    // With the file deleted, the reload falls back on the rows read at the start, not on the
    // edited ones: the two added pairs disappear and the mark stays. With no file from the
    // beginning there are no such rows, so the lists become empty and unmarked.
    const Row rows[] = {
        {"unsaved rows are discarded", true, kThreeRecords, AddTwoPairs, Unchanged, "", kThreeRows, false},
        {"unsaved deletions are discarded", true, kThreeRecords, DeleteSelected, Unchanged, "", kThreeRows, false},
        {"a changed file", true, kThreeRecords, None, Rewrite, records({{"sol", "luna", "r"}}), {"sol|luna|r"}, false},
        // The rows shown are in no file, so the asterisk stays, or comes.
        {"a deleted file shows what the start read", true, kThreeRecords, AddTwoPairs, Delete, "", kThreeRows, true},
        {"a deleted file, nothing changed", true, kThreeRecords, None, Delete, "", kThreeRows, true},
        {"still no file", false, "", AddTwoPairs, Unchanged, "", {}, false},
        {"an emptied file", true, kThreeRecords, AddOnePair, Rewrite, "", {}, false},
        {"a file cut short shows what it holds", true, records({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}}), None, Rewrite, records({{"uno", "dos", "r"}, {"tres", "cuatro", "s"}}) + "\"cinco\",\"seis\"", {"uno|dos|r", "tres|cuatro|s", "cinco|seis|"}, false},
        {"an empty line after the last record", true, kThreeRecords, None, Rewrite, records({{"sol", "luna", "r"}}) + "\r\n", {"sol|luna|r"}, false},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CoreWindow w;
            if (row.fileAtStart)
                w.writeDataFile(row.atStart);
            w.start();
            switch (row.edit) {
            case None:
                break;
            case AddOnePair:
                w.addPair(u"nueva 0", u"fila");
                break;
            case AddTwoPairs:
                w.addPair(u"nueva 0", u"fila");
                w.addPair(u"nueva 1", u"fila");
                break;
            case DeleteSelected:
                DeleteSelectedPair(w);
                break;
            }
            switch (row.fileChange) {
            case Unchanged:
                break;
            case Rewrite:
                w.writeDataFile(row.newBytes);
                break;
            case Delete:
                // If the removal failed, the case would quietly test an unchanged file.
                REQUIRE(fs::remove(w.folder.dataFile()));
                break;
            }

            ReloadPairList(w);
            CHECK(w.rows() == row.rowsAfter);
            const int selected = row.rowsAfter.empty() ? -1 : 0;
            CHECK(w.selection() == std::vector<int>{selected, selected, selected});
            CHECK(w.Command4.isEnabled());
            CHECK(w.Form1.hasUnsavedChanges() == row.marked);
            w.checkInvariants();

            // A second reload must give the same rows, so falling back on the earlier read must
            // not use it up.
            ReloadPairList(w);
            CHECK(w.rows() == row.rowsAfter);
        }
    }
}

TEST_CASE("a reload keeps its button disabled while it runs")
{
    CoreWindow w;
    w.writeDataFile(kThreeRecords);
    w.start();
    // Cleared before the handler is attached, so that only events raised by the reload are
    // recorded.
    w.List1.setSelectedIndex(-1);
    std::vector<bool> enabledDuringEvents;
    // Runs in the middle of ReloadPairList, which is how the test sees the button's state before
    // the call returns.
    w.List1.onSelectionEvent([&] {
        enabledDuringEvents.push_back(w.Command4.isEnabled());
        SyncSelection(w, w.List1);
    });

    ReloadPairList(w);
    // Exactly one List1 event, raised while the button was disabled.
    CHECK(enabledDuringEvents == std::vector<bool>{false});
    CHECK(w.Command4.isEnabled());
    CHECK(w.selection() == std::vector<int>{0, 0, 0});
}

TEST_CASE("a reload leaves the texts and the type alone")
{
    CoreWindow w;
    w.writeDataFile(kThreeRecords);
    w.start();
    // Moves the type from r to c, so that a reset to the starting type would be noticed.
    NextRelationType(w);
    w.Text1.setText(u"medio");
    ReloadPairList(w);
    CHECK(utf8(w.Label4.caption()) == "c");
    CHECK(utf8(w.Text1.text()) == "medio");
}
