// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "CoreWindow.h"
#include "operations/Operations.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

// Selecting rows, choosing the type, adding and deleting.

namespace {

// Drives a CoreWindow through selecting, type stepping, adding and deleting, and compares its
// rows, texts, selection and unsaved mark afterwards. Data files are written before start(),
// because start() is what reads them. List1, List2 and List3 run in parallel: the same index in
// the three lists is one pair, which rows() gives as "word1|word2|type". The tests usually set the
// selection in one list and rely on SyncSelection to carry it to the other two.
const std::string kFourRecords = records({{"uno", "one", "r"}, {"dos", "two", "c"}, {"tres", "three", "s"}, {"cuatro", "four", "r"}});

// Falls through to List3 for a name it does not know, so a misspelt name in a table would drive
// List3 without an error.
ListBox &listNamed(CoreWindow &w, const std::string &name)
{
    return name == "List1" ? w.List1 : name == "List2" ? w.List2
                                                       : w.List3;
}

// The window's wiring, with a log that sees each event, with the three
// selected indices, before its run of SyncSelection starts.
Names &logSelectionEvents(CoreWindow &w, Names &log)
{
    // The handlers keep references to w and log, so both must outlive the last event.
    for (const char *name : {"List1", "List2", "List3"}) {
        ListBox &list = listNamed(w, name);
        list.onSelectionEvent([&log, &w, &list, name] {
            const std::vector<int> s = w.selection();
            // The entry is written before SyncSelection runs, because that call changes the other
            // lists and so raises further events inside this one. Logged after it, the source
            // list's entry would come last and show three equal indices.
            log.push_back(std::string(name) + ' ' + std::to_string(s[0]) + ',' + std::to_string(s[1]) + ',' + std::to_string(s[2]));
            SyncSelection(w, list);
        });
    }
    return log;
}

} // namespace

TEST_CASE("a row the user selects in one list is selected in all three, in the cascade's order")
{
    struct Row
    {
        const char *name;
        const char *source;
        // Index given to the lists before the log is attached; -1 means no selection.
        int before;
        // Expected log in order. It is empty when the user picks the row that is already selected,
        // since no index changes then.
        Names events;
    };
    // Each event with the three selected indices as it is raised.
    const Row rows[] = {
        {"List1, none before", "List1", -1, {"List1 2,-1,-1", "List2 2,2,-1", "List3 2,2,2"}},
        {"List1, a row before", "List1", 0, {"List1 2,0,0", "List2 2,2,0", "List3 2,2,2"}},
        {"List2, none before", "List2", -1, {"List2 -1,2,-1", "List1 2,2,-1", "List3 2,2,2"}},
        {"List2, a row before", "List2", 0, {"List2 0,2,0", "List1 2,2,0", "List3 2,2,2"}},
        {"List3, none before", "List3", -1, {"List3 -1,-1,2", "List2 -1,2,2", "List1 2,2,2"}},
        {"List3, a row before", "List3", 0, {"List3 0,0,2", "List2 0,2,2", "List1 2,2,2"}},
        {"the selected row again", "List2", 2, {}},
    };
    for (const Row &row : rows) {
        // doctest runs the test case again for each subcase and tells the subcases of one line
        // apart by name, so the names in a table must differ.
        SUBCASE(row.name)
        {
            CoreWindow w;
            w.writeDataFile(kFourRecords);
            w.start();
            // start() has selected row 0, so -1 clears the selection here. The index is set in
            // List1 alone; the check below proves that the other two followed.
            w.List1.setSelectedIndex(row.before);
            CHECK(w.selection() == std::vector<int>{row.before, row.before, row.before});

            // Attached only after the set-up, whose own selection events would otherwise be logged
            // too.
            Names log;
            logSelectionEvents(w, log);
            listNamed(w, row.source).selectByUser(2);
            CHECK(log == row.events);
            CHECK(w.selection() == std::vector<int>{2, 2, 2});
            w.checkInvariants();
        }
    }
}

// Row 0 is set in List1 first, whose event brings the other two along; the
// later settings of List2 and List3 find it there and raise nothing.
TEST_CASE("the first row is selected from List1")
{
    CoreWindow w;
    w.writeDataFile(kFourRecords);
    w.start();
    w.List1.setSelectedIndex(2);
    Names log;
    logSelectionEvents(w, log);
    SUBCASE("Iniciar datos")
    {
        ReloadPairList(w);
    }
    SUBCASE("Eliminar")
    {
        DeleteSelectedPair(w);
    }
    // One check serves both subcases. The first entry has List2 and List3 at -1, so the old
    // selection of row 2 is gone before row 0 is set, and its clearing raised no event.
    CHECK(log == Names{"List1 0,-1,-1", "List2 0,0,-1", "List3 0,0,0"});
}

// The cycle is r, c, s and back to r, so both ends wrap: next from s gives r, and previous from r
// gives s.
TEST_CASE("the type buttons step through the relation types")
{
    struct Row
    {
        const char16_t *before;
        const char *next;
        const char *previous;
    };
    const Row rows[] = {
        {u"r", "c", "s"},
        {u"c", "s", "r"},
        {u"s", "r", "c"},
        // Any other caption stays as it is.
        {u"x", "x", "x"},
        {u"R", "R", "R"},
        {u"", "", ""},
    };
    for (const Row &row : rows) {
        SUBCASE(utf8(row.before).c_str())
        {
            CoreWindow w;
            w.start();
            w.Label4.setCaption(row.before);
            NextRelationType(w);
            CHECK(utf8(w.Label4.caption()) == row.next);
            // The caption is set back because the step forward changed it. From r, previous must
            // give s; run on the c left by NextRelationType it would give r.
            w.Label4.setCaption(row.before);
            PreviousRelationType(w);
            CHECK(utf8(w.Label4.caption()) == row.previous);
        }
    }
}

TEST_CASE("adding a pair")
{
    struct Row
    {
        const char *name;
        std::string file;
        // Also the selection expected after the add, which must not move it.
        int selectedBefore;
        std::u16string word1;
        std::u16string word2;
        // Number of NextRelationType calls before the add. The type starts at r, so 1 gives c and
        // 2 gives s.
        int typeSteps;
        Names rowsAfter;
        // Text1 and Text2 after the add: emptied when the pair went in, kept as typed when it was
        // refused.
        Names textsAfter;
    };
    const std::string one = records({{"alto", "bajo", "c"}});
    // A word counts as missing only at length 0. Blanks are words, so " " and "   " give the row "
    // |   |r", and nothing is trimmed or changed in case.
    const Row rows[] = {
        {"both empty", one, 0, u"", u"", 0, {"alto|bajo|c"}, {"", ""}},
        {"word 2 empty", one, 0, u"casa", u"", 0, {"alto|bajo|c"}, {"casa", ""}},
        {"word 1 empty", one, 0, u"", u"hogar", 0, {"alto|bajo|c"}, {"", "hogar"}},
        {"words of blanks", one, 0, u" ", u"   ", 0, {"alto|bajo|c", " |   |r"}, {"", ""}},
        {"exactly as typed", one, 0, u" Ñandú, ", u"ÁRBOL", 1, {"alto|bajo|c", " Ñandú, |ÁRBOL|c"}, {"", ""}},
        {"to an empty list", "", -1, u"sol", u"luna", 2, {"sol|luna|s"}, {"", ""}},
        {"nothing selected stays so", one, -1, u"sol", u"luna", 0, {"alto|bajo|c", "sol|luna|r"}, {"", ""}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CoreWindow w;
            w.writeDataFile(row.file);
            w.start();
            w.List1.setSelectedIndex(row.selectedBefore);
            for (int i = 0; i < row.typeSteps; ++i)
                NextRelationType(w);
            const std::u16string type = w.Label4.caption();

            const std::size_t rowsBefore = w.rows().size();
            w.addPair(row.word1, row.word2);
            // Taken from the row count, so that the unsaved mark below is tied to whether a row
            // really came in.
            const bool added = w.rows().size() > rowsBefore;
            CHECK(w.rows() == row.rowsAfter);
            CHECK(Names{utf8(w.Text1.text()), utf8(w.Text2.text())} == row.textsAfter);
            CHECK(w.selection() == std::vector<int>{row.selectedBefore, row.selectedBefore, row.selectedBefore});
            CHECK(w.Label4.caption() == type);
            CHECK(w.Form1.hasUnsavedChanges() == added);
            w.checkInvariants();

            // The same pair again gives a second equal row.
            w.addPair(row.word1, row.word2);
            if (added)
                CHECK(w.rows().back() == row.rowsAfter.back());
            // "words of blanks" goes from 1 row to 2 and then to 3, while "both empty" stays at 1.
            CHECK(w.rows().size() == row.rowsAfter.size() + (added ? 1 : 0));
            w.checkInvariants();
        }
    }
}

TEST_CASE("adding to a full list keeps the words")
{
    CoreWindow w;
    // This leaves one free row, index 32767, so the first add succeeds and the second finds the
    // list full.
    w.writeDataFile(numberedRecords(32767));
    w.start().addPair(u"última", u"fila");
    CHECK(w.List1.count() == 32768);
    // lastRow is an index, one less than the count, and -1 for an empty list.
    CHECK(w.values.lastRow == 32767);
    CHECK(utf8(w.List1.textAt(32767)) == "última");

    w.addPair(u"una", u"más");
    CHECK(w.List1.count() == 32768);
    CHECK(w.values.lastRow == 32767);
    CHECK(utf8(w.Text1.text()) == "una");
    CHECK(utf8(w.Text2.text()) == "más");
    w.checkInvariants();
}

TEST_CASE("deleting the selected pair")
{
    struct Row
    {
        const char *name;
        // Also picks the data file: 1 loads a single record, other values load the four records.
        int rows;
        int selected;
        Names rowsAfter;
        // Row 0 while rows remain after a deletion, -1 when none do. With nothing selected,
        // nothing is deleted and -1 stays.
        int selectionAfter;
    };
    const Row rows[] = {
        {"row k of n", 4, 1, {"uno|one|r", "tres|three|s", "cuatro|four|r"}, 0},
        {"row 0", 4, 0, {"dos|two|c", "tres|three|s", "cuatro|four|r"}, 0},
        {"the last row", 4, 3, {"uno|one|r", "dos|two|c", "tres|three|s"}, 0},
        {"the only row", 1, 0, {}, -1},
        {"nothing selected", 4, -1, {"uno|one|r", "dos|two|c", "tres|three|s", "cuatro|four|r"}, -1},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CoreWindow w;
            w.writeDataFile(row.rows == 1 ? records({{"uno", "one", "r"}}) : kFourRecords);
            w.start();
            REQUIRE(w.List1.count() == row.rows);
            // Set through List3, so the delete has to work with a selection that SyncSelection
            // carried over.
            w.List3.setSelectedIndex(row.selected);

            DeleteSelectedPair(w);
            CHECK(w.rows() == row.rowsAfter);
            CHECK(w.selection() == std::vector<int>{row.selectionAfter, row.selectionAfter, row.selectionAfter});
            // The mark follows the deletion itself, so deleting the only row sets it too.
            CHECK(w.Form1.hasUnsavedChanges() == (row.selected != -1));
            w.checkInvariants();

            // A further "Eliminar" on an empty list does nothing.
            if (row.rowsAfter.empty()) {
                DeleteSelectedPair(w);
                CHECK(w.values.lastRow == -1);
                w.checkInvariants();
            }
        }
    }
}

TEST_CASE("deleting after adding to an empty list does nothing until a row is selected")
{
    CoreWindow w;
    w.start().addPair(u"sol", u"luna");
    CHECK(w.values.lastRow == 0);
    // Adding selects nothing, so the selection is still -1 although lastRow is 0. The delete must
    // go by the selection, not by lastRow.
    DeleteSelectedPair(w);
    CHECK(w.rows() == Names{"sol|luna|r"});
    w.List2.setSelectedIndex(0);
    DeleteSelectedPair(w);
    CHECK(w.rows().empty());
    CHECK(w.values.lastRow == -1);
    w.checkInvariants();
}
