// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "AllocationLimit.h"
#include "FakeControls.h"
#include "Utf8.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/ListItems.h"
#include "model/LoadBuffer.h"

#include <doctest/doctest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The load buffer and the list box's facilities, as the operations use them,
// with a view that checks what the list box tells it.

namespace {

using Texts = std::vector<std::string>;

// Decimal digits are ASCII, so each one widens to a UTF-16 unit as it is: word(12) gives "palabra
// 12".
std::u16string word(int i)
{
    std::u16string item = u"palabra ";
    for (const char digit : std::to_string(i))
        item += char16_t(digit);
    return item;
}

// "palabra 0" to "palabra n-1".
std::vector<std::u16string> words(int n)
{
    std::vector<std::u16string> items;
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        items.push_back(word(i));
    return items;
}

void appendAll(ListBox &list, const std::vector<std::u16string> &items)
{
    // The views point into the strings of items, so items has to stay alive and unchanged until
    // the call returns.
    const std::vector<std::u16string_view> views(items.begin(), items.end());
    list.appendAll(views);
}

// Lays the items end to end and notes where each one stops. "ab", "" and "c" give the characters
// "abc" and the ends 2, 2, 3; an empty item repeats the end before it.
ListItems columnOf(const std::vector<std::u16string> &items)
{
    ListItems column;
    for (const std::u16string &item : items) {
        column.characters += item;
        column.ends.push_back(column.characters.size());
    }
    return column;
}

// The UTF-8 form is what the StringMaker below can print, so a failed comparison shows the texts.
Texts textsOf(const std::vector<std::u16string> &items)
{
    Texts texts;
    for (const std::u16string &item : items)
        texts.push_back(utf8(item));
    return texts;
}

Texts itemsOf(const ListBox &list)
{
    Texts items;
    for (int i = 0; i < list.count(); ++i)
        items.push_back(utf8(list.textAt(i)));
    return items;
}

// A list of items with its view, counting the selection events.
struct ViewedList
{
    explicit ViewedList(int items)
    {
        appendAll(list, words(items));
        // The handler is set after the first items are in, and it holds the address of this
        // object, so a ViewedList must stay where it was built.
        list.onSelectionEvent([this] { ++events; });
    }

    // Declared before the view, which is built from it; members are destroyed in reverse, so the
    // view also goes first.
    ListBox list;
    FakeListView view{list};
    int events = 0;
};

} // namespace

template<>
struct doctest::StringMaker<Texts>
{
    static String convert(const Texts &texts)
    {
        std::string text = "{";
        // The text holds only the brace before the first item, so a size above 1 means that a
        // comma is due: {"a", "b"}. No items give {}.
        for (const std::string &item : texts)
            text += (text.size() > 1 ? ", \"" : "\"") + item + "\"";
        return (text + "}").c_str();
    }
};

TEST_CASE("the load buffer has every row the list can hold")
{
    LoadBuffer buffer;
    // The first row, one in the middle and the last: the buffer has 32768 rows, numbered from 0.
    for (int row : {0, 5000, 32767}) {
        for (int cell = 0; cell < LoadBuffer::kCellCount; ++cell)
            CHECK(buffer.cell(row, cell).empty());
    }
    // Each pair lies one step outside, below or above, in the row or in the cell. Reading and
    // writing must both refuse it.
    for (const auto &[row, cell] : {std::pair{-1, 0}, {32768, 0}, {0, -1}, {0, 4}}) {
        CHECK_THROWS_AS(buffer.cell(row, cell), StepFailed);
        CHECK_THROWS_AS(buffer.setCell(row, cell, u"x"), StepFailed);
    }
    // Rows written as they come, or all at once, keep what they hold.
    buffer.setCell(5000, 1, u"casa");
    CHECK(buffer.cell(32767, 1).empty());
    // Called after a row was written, so it must fill in the missing rows without emptying those
    // already there.
    buffer.makeAllRowsResident();
    CHECK(utf8(buffer.cell(5000, 1)) == "casa");
    CHECK(buffer.cell(4999, 1).empty());
    CHECK(buffer.cell(32767, 1).empty());
}

TEST_CASE("the load buffer keeps every cell through many reads")
{
    LoadBuffer buffer;
    // Written once, before all the rewriting, to show that the reuse of space for other cells does
    // not disturb it.
    buffer.setCell(32767, 2, u"última");
    // Reading the same rows many times over replaces their texts again and
    // again; the other cells keep theirs.
    for (int read = 0; read < 20; ++read) {
        for (int row = 0; row < 1000; ++row) {
            buffer.setCell(row, 0, word(row * read));
            // The text switches between long and empty, so a cell shrinks and grows again from one
            // read to the next. The last read is number 19, an odd one, and leaves it empty.
            buffer.setCell(row, 1, read % 2 ? u"" : u"larga, muy larga");
        }
    }
    // In the last read row 999 got word(999 * 19), which is "palabra 18981".
    CHECK(utf8(buffer.cell(999, 0)) == "palabra " + std::to_string(999 * 19));
    CHECK(buffer.cell(999, 1).empty());
    CHECK(utf8(buffer.cell(32767, 2)) == "última");
    CHECK(buffer.cell(32767, 3).empty());
}

TEST_CASE("a column of the load buffer holds its cells in row order")
{
    LoadBuffer buffer;
    buffer.setCell(0, 1, u"casa");
    buffer.setCell(1, 1, u"");
    // A cell of another column in the same range, which must not turn up in column 1.
    buffer.setCell(2, 0, u"otra columna");
    buffer.setCell(2, 1, u"árbol");
    // Cuts the joined characters back into items: each one runs from the end of the item before it
    // to its own end. Equal ends give an empty text.
    const auto texts = [](const ListItems &items) {
        Texts shown;
        std::size_t start = 0;
        for (const std::size_t end : items.ends) {
            shown.push_back(utf8(std::u16string_view(items.characters).substr(start, end - start)));
            start = end;
        }
        return shown;
    };
    CHECK(texts(buffer.column(1, 3)) == Texts{"casa", "", "árbol"});
    CHECK(texts(buffer.column(1, 2)) == Texts{"casa", ""});
    // Rows never written are empty, up to the last row the list can hold.
    CHECK(texts(buffer.column(1, 5)) == Texts{"casa", "", "árbol", "", ""});
    // 32768 rows is the largest count accepted; 32769 fails below.
    CHECK(buffer.column(2, 32768).ends.size() == 32768);
    CHECK(buffer.column(0, 0).ends.empty());
    // The pair {4, 0} shows that the cell is checked even when no rows are asked for.
    for (const auto &[cell, rows] : {std::pair{-1, 1}, {4, 1}, {4, 0}, {0, 32769}})
        CHECK_THROWS_AS(buffer.column(cell, rows), StepFailed);
}

TEST_CASE("a column made ready apart joins a list box in one change")
{
    const Texts expected = textsOf(words(1000));

    SUBCASE("an empty list takes its texts over without a copy")
    {
        ViewedList viewed(0);
        ListItems column = columnOf(words(1000));
        // Taken before the move. The text is far too long to be stored inside the string object,
        // so the same address afterwards shows that the list took over the buffer itself.
        const char16_t *texts = column.characters.data();
        viewed.list.appendAll(std::move(column));
        CHECK(itemsOf(viewed.list) == expected);
        CHECK(viewed.list.textAt(0).data() == texts);
        CHECK(viewed.view.rows == 1000);
        CHECK(viewed.list.selectedIndex() == -1);
        CHECK(viewed.events == 0);
    }
    SUBCASE("a list with items appends it")
    {
        ViewedList viewed(2);
        viewed.list.setSelectedIndex(1);
        // Selecting row 1 raised an event of its own; the count starts afresh so that only the
        // append is measured.
        viewed.events = 0;
        viewed.list.appendAll(columnOf(words(1000)));
        Texts both = textsOf(words(2));
        both.insert(both.end(), expected.begin(), expected.end());
        CHECK(itemsOf(viewed.list) == both);
        CHECK(viewed.view.rows == 1002);
        CHECK(viewed.list.selectedIndex() == 1);
        CHECK(viewed.events == 0);
    }
    SUBCASE("an empty column changes nothing")
    {
        ViewedList viewed(2);
        viewed.list.appendAll(ListItems{});
        CHECK(itemsOf(viewed.list) == textsOf(words(2)));
        CHECK(viewed.view.rows == 2);
    }
    SUBCASE("without memory for it a list with items stays as it was")
    {
        ViewedList viewed(2);
        // Built before the limit begins, since the column needs memory of its own.
        ListItems column = columnOf(words(1000));
        {
            // The limit lasts only for this inner block, because the checks after it allocate
            // texts themselves.
            const AllocationLimit limit(1000);
            CHECK_THROWS_AS(viewed.list.reserveFor(column), StepFailed);
            // The append is tried although the reservation failed, so it too must throw before it
            // changes the items or tells the view of new rows.
            CHECK_THROWS_AS(viewed.list.appendAll(std::move(column)), StepFailed);
        }
        CHECK(itemsOf(viewed.list) == textsOf(words(2)));
        CHECK(viewed.view.rows == 2);
    }
}

TEST_CASE("setting the selected index")
{
    struct Row
    {
        const char *name;
        int items;
        int before;
        int index;
        bool fails;
        int events;
    };
    const Row rows[] = {
        {"a different row raises the event", 3, 0, 2, false, 1},
        {"the same row raises nothing", 3, 1, 1, false, 0},
        {"none from a row raises the event", 3, 1, -1, false, 1},
        {"none from none raises nothing", 3, -1, -1, false, 0},
        {"row 0 of an empty list fails", 0, -1, 0, true, 0},
        {"past the last row fails", 3, 1, 3, true, 0},
        {"below -1 fails", 3, 1, -2, true, 0},
        {"none in an empty list", 0, -1, -1, false, 0},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            ViewedList viewed(row.items);
            ListBox &list = viewed.list;
            // Selected before the handler below is set, so an event raised here is not in its
            // count.
            list.setSelectedIndex(row.before);
            int events = 0;
            // The list refuses -2 as an index, so the value can't be mistaken for a selection read
            // during an event.
            int selectedDuringTheEvent = -2;
            list.onSelectionEvent([&] {
                ++events;
                selectedDuringTheEvent = list.selectedIndex();
            });
            if (row.fails)
                CHECK_THROWS_AS(list.setSelectedIndex(row.index), StepFailed);
            else
                list.setSelectedIndex(row.index);
            // A refused index must leave the earlier selection in place, not clear it.
            CHECK(list.selectedIndex() == (row.fails ? row.before : row.index));
            CHECK(events == row.events);
            // The event runs with the new index in place and shown.
            if (row.events > 0)
                CHECK(selectedDuringTheEvent == row.index);
            CHECK(viewed.view.shown == list.selectedIndex());
        }
    }
}

TEST_CASE("changing the items raises no selection event")
{
    enum class Change {
        Append,
        AppendMany,
        RemoveAt,
        RemoveFirstRows
    };
    struct Row
    {
        const char *name;
        int selected;
        Change change;
        // The row to remove for RemoveAt and the number of rows for RemoveFirstRows; the two
        // appends don't use it.
        int argument;
        int selectedAfter;
        Texts itemsAfter;
    };
    using enum Change;
    const Texts five = textsOf(words(5));
    // A selection behind the removed rows moves up by their number: with row 4 selected, removing
    // the first 3 leaves row 1. Row 1 would itself be among those 3, so the selection becomes -1.
    const Row rows[] = {
        {"append keeps the row", 2, Append, 0, 2, {five[0], five[1], five[2], five[3], five[4], "nueva"}},
        {"append many keeps the row", 2, AppendMany, 0, 2, {five[0], five[1], five[2], five[3], five[4], "a", "b"}},
        {"removing an earlier row moves it up", 2, RemoveAt, 0, 1, {five[1], five[2], five[3], five[4]}},
        {"removing the selected row leaves none", 2, RemoveAt, 2, -1, {five[0], five[1], five[3], five[4]}},
        {"removing a later row keeps it", 2, RemoveAt, 4, 2, {five[0], five[1], five[2], five[3]}},
        {"removing the first rows past it moves it up", 4, RemoveFirstRows, 3, 1, {five[3], five[4]}},
        {"removing the first rows with it leaves none", 1, RemoveFirstRows, 3, -1, {five[3], five[4]}},
        {"removing every row leaves none", 4, RemoveFirstRows, 5, -1, {}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            ViewedList viewed(5);
            ListBox &list = viewed.list;
            list.setSelectedIndex(row.selected);
            // Forgets the event of the selection above, so that the count shows only what the
            // change of items raised.
            viewed.events = 0;
            switch (row.change) {
            case Append:
                list.append(u"nueva");
                break;
            case AppendMany:
                appendAll(list, {u"a", u"b"});
                break;
            case RemoveAt:
                list.removeAt(row.argument);
                break;
            case RemoveFirstRows:
                list.removeFirstRows(row.argument);
                break;
            }
            CHECK(viewed.events == 0);
            CHECK(list.selectedIndex() == row.selectedAfter);
            CHECK(itemsOf(list) == row.itemsAfter);
            // The view keeps its own count of rows from what the list tells it, so a change that
            // was not reported would leave the two apart.
            CHECK(viewed.view.rows == list.count());
            CHECK(viewed.view.shown == row.selectedAfter);
        }
    }
}

TEST_CASE("removing at an index outside the list fails")
{
    struct Row
    {
        const char *name;
        int items;
        int index;
    };
    for (const Row &row : {Row{"-1, nothing selected", 3, -1}, Row{"past the last item", 3, 3}, Row{"row 0 of an empty list", 0, 0}}) {
        SUBCASE(row.name)
        {
            ViewedList viewed(row.items);
            // With nothing selected the index is -1, so removing the selected row in that state
            // must fail and not take some other row.
            CHECK_THROWS_AS(viewed.list.removeAt(row.index), StepFailed);
            CHECK(itemsOf(viewed.list) == textsOf(words(row.items)));
            CHECK(viewed.view.rows == row.items);
        }
    }
}

TEST_CASE("removing the first items in one go ends as one by one")
{
    struct Row
    {
        const char *name;
        int items;
        int count;
    };
    for (const Row &row : {Row{"none", 4, 0}, Row{"some", 4, 2}, Row{"all", 4, 4}, Row{"all of a long list", 32768, 32768}}) {
        SUBCASE(row.name)
        {
            ListBox atOnce;
            ListBox oneByOne;
            appendAll(atOnce, words(row.items));
            appendAll(oneByOne, words(row.items));
            atOnce.removeFirstRows(row.count);
            // At most 8 rows go one at a time and the rest in one call; for the long list that is
            // 8 and then 32760.
            for (int k = 0; k < std::min(row.count, 8); ++k)
                oneByOne.removeAt(0);
            if (row.count > 8)
                oneByOne.removeFirstRows(row.count - 8);
            CHECK(itemsOf(atOnce) == itemsOf(oneByOne));
            CHECK(atOnce.count() == row.items - row.count);
            // One more than what is left must fail, also when nothing is left: then it asks for 1
            // row of 0.
            CHECK_THROWS_AS(atOnce.removeFirstRows(atOnce.count() + 1), StepFailed);
        }
    }
}

TEST_CASE("reading an item outside the list fails")
{
    ListBox list;
    // The first item is empty on purpose: an empty text is a valid answer, while an index outside
    // the list throws.
    appendAll(list, {u"", u"uno"});
    CHECK(list.textAt(0).empty());
    CHECK(utf8(list.textAt(1)) == "uno");
    CHECK_THROWS_AS(list.textAt(2), StepFailed);
    CHECK_THROWS_AS(list.textAt(-1), StepFailed);
}

TEST_CASE("the user moves the selection but never clears it")
{
    struct Row
    {
        const char *name;
        int picked;
        int selected;
        int events;
    };
    // Here -1 and 5 are passed over without an error or an event. setSelectedIndex differs: it
    // takes -1 as clearing the selection and throws past the last row.
    const Row rows[] = {
        {"another row", 4, 4, 1},
        {"the selected row", 2, 2, 0},
        {"no row", -1, 2, 0},
        {"past the last row", 5, 2, 0},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            ViewedList viewed(5);
            viewed.list.setSelectedIndex(2);
            // Drops the event that selecting row 2 raised, leaving only those of the user's pick.
            viewed.events = 0;
            viewed.list.selectByUser(row.picked);
            CHECK(viewed.list.selectedIndex() == row.selected);
            CHECK(viewed.events == row.events);
            CHECK(viewed.view.shown == row.selected);
        }
    }
}
