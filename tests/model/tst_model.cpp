/*
 * Tests LoadBuffer, a grid of texts with 32768 rows of four cells, and ListBox, a list of texts
 * with one selected index, without any widget. RecordingView stands in for the front end: it
 * registers as the list's view and as its selection handler, and the tests compare the rows, index
 * and events it recorded with the list's own state. Where a method has a partner ending in _data,
 * that partner supplies the table it fetches its values from. Indices outside the range are
 * expected to throw StepFailed.
 */
#include "ListItems.h"
#include "ListText.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/LoadBuffer.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

// The load buffer and the list box's facilities, as the operations use them,
// with a view that records what the list box tells it.
class ModelTest : public QObject
{
    Q_OBJECT

private slots:
    void loadBufferHasEveryRowTheListCanHold();
    void loadBufferKeepsEveryCellThroughManyReads();

    void settingTheSelectedIndex_data();
    void settingTheSelectedIndex();
    void changingItemsRaisesNoSelectionEvent_data();
    void changingItemsRaisesNoSelectionEvent();
    void removingAtAnIndexOutsideTheListFails_data();
    void removingAtAnIndexOutsideTheListFails();
    void removingTheFirstItemsInOneGoEndsAsOneByOne_data();
    void removingTheFirstItemsInOneGoEndsAsOneByOne();
    void readingAnItemOutsideTheListFails();
    void theUserMovesTheSelectionButNeverClearsIt_data();
    void theUserMovesTheSelectionButNeverClearsIt();
};

namespace {

// The ListBox call that a table row asks for; only the two removals use the argument column.
enum class ItemChange {
    Append,
    AppendMany,
    RemoveAt,
    RemoveFirstRows
};

// A front end that keeps what it is told, rows and selection, and counts the
// selection events; it must agree with the list box after every facility.
class RecordingView final : public ListBoxView
{
public:
    // The list keeps this pointer and the closure captures it, so the view must not move while the
    // list can still report to it. Attach it to an empty list, because rows starts at 0.
    explicit RecordingView(ListBox &list)
    {
        list.setView(this);
        list.onSelectionEvent([this] { ++events; });
    }

    void itemsAppended(int first, int count) override
    {
        // New rows must follow directly on the known ones: with five rows, first has to be 5. A
        // failed QCOMPARE returns at once and leaves rows unchanged.
        QCOMPARE(first, rows);
        rows += count;
    }
    void itemsRemoving(int first, int count) override
    {
        // The range is checked against the count before the removal. Removing 3 rows from row 0 of
        // 5 passes, as 0 + 3 <= 5, and leaves 2.
        QVERIFY(first >= 0 && first + count <= rows);
        rows -= count;
    }
    void selectedIndexShown(int index) override { shown = index; }

    int rows = 0;
    // Holds -1 while no row is selected, like the list's own index.
    int shown = -1;
    int events = 0;
};

} // namespace

// Lets a test table store an ItemChange and QFETCH read it back. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ItemChange)

void ModelTest::loadBufferHasEveryRowTheListCanHold()
{
    LoadBuffer buffer;
    // The first row, one in between and the last: a cell that was never written reads as empty and
    // does not fail.
    for (int row : {0, 5000, 32767}) {
        for (int cell = 0; cell < LoadBuffer::kCellCount; ++cell)
            QVERIFY(buffer.cell(row, cell).empty());
    }
    // Each pair has one index just outside its range, as rows run from 0 to 32767 and cells from 0
    // to 3. Reading and writing must both refuse it.
    for (const auto &[row, cell] : {std::pair{-1, 0}, {32768, 0}, {0, -1}, {0, 4}}) {
        QVERIFY_THROWS_EXCEPTION(StepFailed, buffer.cell(row, cell));
        QVERIFY_THROWS_EXCEPTION(StepFailed, buffer.setCell(row, cell, u"x"));
    }
    // Rows written as they come, or all at once, keep what they hold.
    buffer.setCell(5000, 1, u"casa");
    QVERIFY(buffer.cell(32767, 1).empty());
    // This call must keep the text already written to row 5000 and still leave unwritten rows,
    // such as its neighbour 4999, empty.
    buffer.makeAllRowsResident();
    QCOMPARE(QString::fromStdU16String(std::u16string(buffer.cell(5000, 1))), QString("casa"));
    QVERIFY(buffer.cell(4999, 1).empty() && buffer.cell(32767, 1).empty());
}

void ModelTest::loadBufferKeepsEveryCellThroughManyReads()
{
    LoadBuffer buffer;
    // Written once, in the last row and in a column the loop does not touch, so any damage done by
    // the rewriting shows here.
    buffer.setCell(32767, 2, u"última");
    // Reading the same rows many times over replaces their texts again and
    // again; the other cells keep theirs.
    for (int read = 0; read < 20; ++read) {
        for (int row = 0; row < 1000; ++row) {
            // The number grows with each pass, so the texts change in length: row 999 goes from
            // "palabra 0" to "palabra 18981".
            const std::u16string text = u"palabra " + QString::number(row * read).toStdU16String();
            buffer.setCell(row, 0, text);
            // Even passes write a long text and odd ones an empty text. The last pass is 19, so
            // the cell must end empty although pass 18 filled it.
            buffer.setCell(row, 1, read % 2 ? u"" : u"larga, muy larga");
        }
    }
    QCOMPARE(QString::fromStdU16String(std::u16string(buffer.cell(999, 0))), QString("palabra %1").arg(999 * 19));
    QVERIFY(buffer.cell(999, 1).empty());
    QCOMPARE(QString::fromStdU16String(std::u16string(buffer.cell(32767, 2))), QString::fromUtf8("última"));
    QVERIFY(buffer.cell(32767, 3).empty());
}

void ModelTest::settingTheSelectedIndex_data()
{
    // clang-format off
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("events");

    QTest::newRow("a different row raises the event") << 3 << 0 << 2 << false << 1;
    QTest::newRow("the same row raises nothing") << 3 << 1 << 1 << false << 0;
    QTest::newRow("none from a row raises the event") << 3 << 1 << -1 << false << 1;
    QTest::newRow("none from none raises nothing") << 3 << -1 << -1 << false << 0;
    QTest::newRow("row 0 of an empty list fails") << 0 << -1 << 0 << true << 0;
    QTest::newRow("past the last row fails") << 3 << 1 << 3 << true << 0;
    QTest::newRow("below -1 fails") << 3 << 1 << -2 << true << 0;
    QTest::newRow("none in an empty list") << 0 << -1 << -1 << false << 0;
    // clang-format on
}

void ModelTest::settingTheSelectedIndex()
{
    QFETCH(int, items);
    QFETCH(int, before);
    QFETCH(int, index);
    QFETCH(bool, fails);
    QFETCH(int, events);

    ListBox list;
    RecordingView view(list);
    appendAll(list, words(items));
    list.setSelectedIndex(before);
    // Selecting the starting row may have raised an event of its own, so counting begins anew
    // here.
    view.events = 0;
    // A value that is neither a row nor -1, so an event that never ran cannot be mistaken for one
    // that saw no selection.
    int selectedDuringTheEvent = -2;
    // This handler replaces the one the view registered, which is why it counts the event itself.
    // If both ran, the count would be 2 where the table expects 1.
    list.onSelectionEvent([&] {
        ++view.events;
        selectedDuringTheEvent = list.selectedIndex();
    });
    if (fails)
        QVERIFY_THROWS_EXCEPTION(StepFailed, list.setSelectedIndex(index));
    else
        list.setSelectedIndex(index);
    // A refused index leaves the selection alone: with 3 items and row 1 selected, asking for 3
    // throws and row 1 stays.
    QCOMPARE(list.selectedIndex(), fails ? before : index);
    QCOMPARE(view.events, events);
    // The event runs with the new index in place and shown.
    if (events > 0)
        QCOMPARE(selectedDuringTheEvent, index);
    QCOMPARE(view.shown, list.selectedIndex());
}

void ModelTest::changingItemsRaisesNoSelectionEvent_data()
{
    // clang-format off
    QTest::addColumn<int>("selected");
    QTest::addColumn<ItemChange>("change");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QStringList>("itemsAfter");

    using enum ItemChange;
    const QStringList five = words(5);
    QTest::newRow("append keeps the row") << 2 << Append << 0 << 2 << five + QStringList{"nueva"};
    QTest::newRow("append many keeps the row") << 2 << AppendMany << 0 << 2 << five + QStringList{"a", "b"};
    QTest::newRow("removing an earlier row moves it up") << 2 << RemoveAt << 0 << 1 << QStringList{five[1], five[2], five[3], five[4]};
    QTest::newRow("removing the selected row leaves none") << 2 << RemoveAt << 2 << -1 << QStringList{five[0], five[1], five[3], five[4]};
    QTest::newRow("removing a later row keeps it") << 2 << RemoveAt << 4 << 2 << QStringList{five[0], five[1], five[2], five[3]};
    // Rows 0 to 2 go, so the selected row 4 becomes 4 - 3 = 1.
    QTest::newRow("removing the first rows past it moves it up") << 4 << RemoveFirstRows << 3 << 1 << QStringList{five[3], five[4]};
    // Row 1 is itself among the removed rows 0 to 2, so nothing stays selected.
    QTest::newRow("removing the first rows with it leaves none") << 1 << RemoveFirstRows << 3 << -1 << QStringList{five[3], five[4]};
    QTest::newRow("removing every row leaves none") << 4 << RemoveFirstRows << 5 << -1 << QStringList{};
    // clang-format on
}

void ModelTest::changingItemsRaisesNoSelectionEvent()
{
    QFETCH(int, selected);
    QFETCH(ItemChange, change);
    QFETCH(int, argument);
    QFETCH(int, selectedAfter);
    QFETCH(QStringList, itemsAfter);

    ListBox list;
    RecordingView view(list);
    appendAll(list, words(5));
    list.setSelectedIndex(selected);
    view.events = 0;
    switch (change) {
    case ItemChange::Append:
        list.append(u"nueva");
        break;
    case ItemChange::AppendMany:
        appendAll(list, {"a", "b"});
        break;
    case ItemChange::RemoveAt:
        list.removeAt(argument);
        break;
    case ItemChange::RemoveFirstRows:
        list.removeFirstRows(argument);
        break;
    }
    // The index may well have changed, from 2 to 1 for example, but only the view hears of it,
    // through selectedIndexShown. Code that depends on the selection event must not expect one
    // after a removal.
    QCOMPARE(view.events, 0);
    QCOMPARE(list.selectedIndex(), selectedAfter);
    QCOMPARE(itemsOf(list), itemsAfter);
    QCOMPARE(view.rows, list.count());
    QCOMPARE(view.shown, selectedAfter);
}

void ModelTest::removingAtAnIndexOutsideTheListFails_data()
{
    // clang-format off
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("index");

    // This is the index a list without a selection reports, so passing selectedIndex() on
    // unchecked ends in this failure.
    QTest::newRow("-1, nothing selected") << 3 << -1;
    QTest::newRow("past the last item") << 3 << 3;
    QTest::newRow("row 0 of an empty list") << 0 << 0;
    // clang-format on
}

void ModelTest::removingAtAnIndexOutsideTheListFails()
{
    QFETCH(int, items);
    QFETCH(int, index);

    ListBox list;
    RecordingView view(list);
    appendAll(list, words(items));
    QVERIFY_THROWS_EXCEPTION(StepFailed, list.removeAt(index));
    // The failure has to come before the list changes or the view is told, or the two would
    // disagree about the number of rows.
    QCOMPARE(itemsOf(list), words(items));
    QCOMPARE(view.rows, items);
}

void ModelTest::removingTheFirstItemsInOneGoEndsAsOneByOne_data()
{
    // clang-format off
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("count");

    QTest::newRow("none") << 4 << 0;
    QTest::newRow("some") << 4 << 2;
    QTest::newRow("all") << 4 << 4;
    QTest::newRow("all of a long list") << 32768 << 32768;
    // clang-format on
}

void ModelTest::removingTheFirstItemsInOneGoEndsAsOneByOne()
{
    QFETCH(int, items);
    QFETCH(int, count);

    ListBox atOnce;
    ListBox oneByOne;
    appendAll(atOnce, words(items));
    appendAll(oneByOne, words(items));
    atOnce.removeFirstRows(count);
    // At most eight rows are removed singly and the rest in one call, which keeps the long list
    // quick. For 32768 rows that means 8 single removals and then removeFirstRows(32760).
    for (int k = 0; k < std::min(count, 8); ++k)
        oneByOne.removeAt(0);
    if (count > 8)
        oneByOne.removeFirstRows(count - 8);
    QCOMPARE(itemsOf(atOnce), itemsOf(oneByOne));
    QCOMPARE(atOnce.count(), items - count);
    // One row more than remain must be refused, also when the list is already empty and the count
    // asked for is 1.
    QVERIFY_THROWS_EXCEPTION(StepFailed, atOnce.removeFirstRows(atOnce.count() + 1));
}

void ModelTest::readingAnItemOutsideTheListFails()
{
    ListBox list;
    // An empty text is an item like any other. The two items take rows 0 and 1, so 2 and -1 are
    // the nearest indices outside.
    appendAll(list, {"", "uno"});
    QCOMPARE(textOf(list, 0), QString());
    QCOMPARE(textOf(list, 1), QString("uno"));
    QVERIFY_THROWS_EXCEPTION(StepFailed, list.textAt(2));
    QVERIFY_THROWS_EXCEPTION(StepFailed, list.textAt(-1));
}

void ModelTest::theUserMovesTheSelectionButNeverClearsIt_data()
{
    // clang-format off
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("events");

    QTest::newRow("another row") << 4 << 4 << 1;
    QTest::newRow("the selected row") << 2 << 2 << 0;
    QTest::newRow("no row") << -1 << 2 << 0;
    QTest::newRow("past the last row") << 5 << 2 << 0;
    // clang-format on
}

void ModelTest::theUserMovesTheSelectionButNeverClearsIt()
{
    QFETCH(int, picked);
    QFETCH(int, selected);
    QFETCH(int, events);

    ListBox list;
    RecordingView view(list);
    appendAll(list, words(5));
    list.setSelectedIndex(2);
    view.events = 0;
    // Here setSelectedIndex would clear the selection on -1 and throw on 5. A pick by the user
    // ignores both and leaves row 2 selected.
    list.selectByUser(picked);
    QCOMPARE(list.selectedIndex(), selected);
    QCOMPARE(view.events, events);
    QCOMPARE(view.shown, selected);
}

// Runs without an application object, as no widget or event loop is involved.
QTEST_APPLESS_MAIN(ModelTest)
#include "tst_model.moc"
