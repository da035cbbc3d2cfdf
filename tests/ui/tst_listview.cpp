/*
 * Checks a list box and its Qt view from both sides: changes made through the ListBox must appear
 * in the view's model and selection, and the user's mouse and keys must come back as a selected
 * index and an event. Several tests concern the rows that the model leaves out until the first
 * paint is over. For them paintedOnce gives a list in that state and knownWhole the same list with
 * no row left out, so that keys, scroll bar and pixels can be compared. Checks of that state must
 * come before the event loop turns, which ends it.
 */
#include "ListFocus.h"
#include "ListItems.h"
#include "ListText.h"
#include "model/ListBox.h"
#include "model/PairListSize.h"
#include "ui/ListView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A list box as Qt's view shows it: what it draws, what the user's mouse and
// keys select, and the rows held back until its first paint.
class ListViewTest : public QObject
{
    Q_OBJECT

private slots:
    void anItemShowsAtMostTheStartOfItsText_data();
    void anItemShowsAtMostTheStartOfItsText();
    void anIndexExistsOnlyForAnItem_data();
    void anIndexExistsOnlyForAnItem();
    void theViewShowsTheListsChanges();
    void userSelectionRaisesTheSelectionEvent();
    void theUserMovesTheSelectionButNeverClearsIt_data();
    void theUserMovesTheSelectionButNeverClearsIt();

    void rowsPastWhatCanShowReachTheViewAtTheTurnAfterTheFirstPaint();
    void rowsHeldBackAreMetByEveryoneAtOnce_data();
    void rowsHeldBackAreMetByEveryoneAtOnce();
    void rowsHeldBackChangeNothingPainted();
    void moreRowsChangeTheLookUntilTheSliderIsShortest_data();
    void moreRowsChangeTheLookUntilTheSliderIsShortest();
};

namespace {

// Four of these must leave row 2 selected; CtrlClickAnotherRow shows that the same modifier can
// still move the selection.
enum class UserAction {
    ClickBelowTheRows,
    CtrlClickSelectedRow,
    CtrlSpace,
    DragBelowTheRows,
    CtrlClickAnotherRow
};
enum class Meeting {
    Count,
    LastText,
    RemovingTheLast,
    RemovingTheFirstRows,
    SelectingTheLast,
    SelectingAShownRow,
    EndKey,
    PageDownKey,
    ScrollBar,
    GrowingTaller
};

// The list of the window, 145 x 212 px.
constexpr QSize kListSize(145, 212);
// Must exceed rowsThatCanShow(), or paintedOnce would hold nothing back and the tests of held-back
// rows would have nothing to meet.
constexpr int kLongList = 1000;

// A list box and the view that shows it, as the window makes them.
struct ShownList
{
    // The view is built on items, so items comes first and is destroyed last.
    ListBox items;
    ListView view{items};
};

// Filled before its first paint, with row 0 selected, shown and painted once,
// as the window's first frame paints it: the rows that cannot show wait for
// the next turn of the event loop, which has not come.
std::unique_ptr<ShownList> paintedOnce(int rows)
{
    auto list = std::make_unique<ShownList>();
    list->view.resize(kListSize);
    // The rows come before show() and grab(): a view already painted takes them all at once, as in
    // knownWhole.
    appendAll(list->items, words(rows));
    list->items.setSelectedIndex(0);
    list->view.show();
    // Paints without returning to the event loop, so the rows held back stay so until the caller
    // lets events run or does something that needs them.
    list->view.grab();
    return list;
}

// The same rows in a list painted before they came, so that its view has
// known every row from the start.
std::unique_ptr<ShownList> knownWhole(int rows)
{
    auto list = std::make_unique<ShownList>();
    list->view.resize(kListSize);
    list->view.show();
    // This paint of the empty list ends the wait for a first paint, so the rows appended next
    // reach the view whole.
    list->view.grab();
    appendAll(list->items, words(rows));
    list->items.setSelectedIndex(0);
    return list;
}

} // namespace

// QTest::addColumn and QFETCH need the enums as known meta types; the macros specialise a Qt
// template, so they stand outside the unnamed namespace.
Q_DECLARE_METATYPE(UserAction)
Q_DECLARE_METATYPE(Meeting)

void ListViewTest::anItemShowsAtMostTheStartOfItsText_data()
{
    // clang-format off
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shown");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("an everyday word") << 20 << 20;
    QTest::newRow("as long as can show") << 256 << 256;
    // The limit is 256 characters: at 257 the last one is left out of the view but stays in the
    // list.
    QTest::newRow("one character longer") << 257 << 256;
    QTest::newRow("ten million characters") << 10'000'000 << 256;
    // clang-format on
}

// The view lays out what data() gives; the whole text is what is saved.
void ListViewTest::anItemShowsAtMostTheStartOfItsText()
{
    QFETCH(int, length);
    QFETCH(int, shown);
    QString text(length, QChar(u'a'));
    // Every seventh character becomes a digit, 0, 7, 4, 1 and so on, so that a piece taken from a
    // few characters further on compares unequal.
    for (int i = 0; i < length; i += 7)
        text[i] = QChar(u'0' + i % 10);
    ShownList list;
    appendAll(list.items, {text, "casa"});

    QCOMPARE(list.view.model()->data(list.view.model()->index(0, 0)).toString(), text.left(shown));
    QCOMPARE(textOf(list.items, 0), text);
    QCOMPARE(list.view.model()->data(list.view.model()->index(1, 0)).toString(), QString("casa"));
}

void ListViewTest::anIndexExistsOnlyForAnItem_data()
{
    // clang-format off
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("underAnItem");
    QTest::addColumn<bool>("exists");
    QTest::newRow("first item") << 0 << 0 << false << true;
    QTest::newRow("last item") << 2 << 0 << false << true;
    QTest::newRow("before the first") << -1 << 0 << false << false;
    QTest::newRow("past the last") << 3 << 0 << false << false;
    QTest::newRow("second column") << 0 << 1 << false << false;
    QTest::newRow("negative column") << 0 << -1 << false << false;
    // Row 0 and column 0 would do at the top level; the valid parent alone rules this index out,
    // as items have no children.
    QTest::newRow("child of an item") << 0 << 0 << true << false;
    // clang-format on
}

void ListViewTest::anIndexExistsOnlyForAnItem()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, underAnItem);
    QFETCH(bool, exists);
    ShownList list;
    appendAll(list.items, {"uno", "dos", "tres"});
    const QAbstractItemModel &model = *list.view.model();
    const QModelIndex parent = underAnItem ? model.index(0, 0) : QModelIndex();
    const QModelIndex index = model.index(row, column, parent);
    QCOMPARE(index.isValid(), exists);
    if (exists) {
        QCOMPARE(index.row(), row);
        QCOMPARE(index.column(), column);
        QCOMPARE(index.model(), &model);
        QCOMPARE(index.data().toString(), textOf(list.items, row));
    }
}

// Whatever the facilities change, the view shows: its rows, their texts and
// the one selected row.
void ListViewTest::theViewShowsTheListsChanges()
{
    // The rows start as "palabra 0" to "palabra 4" with row 3 selected. Removing row 0 moves the
    // selection to row 2, still on "palabra 3", and the append makes five rows again, with "nueva"
    // at row 4.
    ShownList list;
    appendAll(list.items, words(5));
    list.items.setSelectedIndex(3);
    list.items.removeAt(0);
    list.items.append(u"nueva");
    const QAbstractItemModel &model = *list.view.model();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(4, 0).data().toString(), QString("nueva"));
    QCOMPARE(model.index(0, 0).data().toString(), QString("palabra 1"));
    QCOMPARE(list.view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(2, 0)});
    // Removes the selected row itself: the selection must not pass to a neighbour. Four rows are
    // left for removeFirstRows.
    list.items.removeAt(2);
    QVERIFY(list.view.selectionModel()->selectedIndexes().isEmpty());
    list.items.removeFirstRows(4);
    QCOMPARE(model.rowCount(), 0);
}

void ListViewTest::userSelectionRaisesTheSelectionEvent()
{
    ShownList list;
    list.view.resize(145, 212);
    appendAll(list.items, words(40));
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    int events = 0;
    list.items.onSelectionEvent([&events] { ++events; });

    // Mouse events go to the viewport, in whose coordinates visualRect answers; key events go to
    // the view.
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.view.visualRect(list.view.model()->index(3, 0)).center());
    QCOMPARE(list.items.selectedIndex(), 3);
    QCOMPARE(events, 1);

    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.view.visualRect(list.view.model()->index(3, 0)).center());
    QCOMPARE(events, 1);

    list.view.setFocus();
    QTest::keyClick(&list.view, Qt::Key_Down);
    QCOMPARE(list.items.selectedIndex(), 4);
    QTest::keyClick(&list.view, Qt::Key_End);
    QCOMPARE(list.items.selectedIndex(), 39);
    QTest::keyClick(&list.view, Qt::Key_Home);
    QCOMPARE(list.items.selectedIndex(), 0);
    QTest::keyClick(&list.view, Qt::Key_PageDown);
    // How far a page goes depends on the row height, so only a move past the next row is asked
    // for.
    QVERIFY(list.items.selectedIndex() > 1);
    // One for the first click, then one each for Down, End, Home and PageDown: 1 + 4 = 5.
    QCOMPARE(events, 5);
    QVERIFY(list.view.verticalScrollBar()->isVisible());
    QVERIFY(!list.view.horizontalScrollBar()->isVisible());
}

void ListViewTest::theUserMovesTheSelectionButNeverClearsIt_data()
{
    // clang-format off
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<int>("selected");

    QTest::newRow("a click below the rows") << UserAction::ClickBelowTheRows << 2;
    QTest::newRow("Ctrl+click on the selected row") << UserAction::CtrlClickSelectedRow << 2;
    QTest::newRow("Ctrl+Space") << UserAction::CtrlSpace << 2;
    QTest::newRow("a drag from a row to below the rows") << UserAction::DragBelowTheRows << 2;
    QTest::newRow("Ctrl+click on another row selects it") << UserAction::CtrlClickAnotherRow << 4;
    // clang-format on
}

void ListViewTest::theUserMovesTheSelectionButNeverClearsIt()
{
    QFETCH(UserAction, action);
    QFETCH(int, selected);

    ShownList list;
    list.view.resize(145, 212);
    appendAll(list.items, words(5));
    list.items.setSelectedIndex(2);
    list.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    list.view.activateWindow();
    list.view.setFocus();
    QTRY_VERIFY(list.view.hasFocus());
    int events = 0;
    // Set after row 2 was selected, so it counts only what the user's action raises.
    list.items.onSelectionEvent([&events] { ++events; });
    const auto rowCentre = [&list](int row) { return list.view.visualRect(list.view.model()->index(row, 0)).center(); };
    const QPoint belowTheRows(20, list.view.viewport()->height() - 5);
    // Five rows must leave this point free, or the click and the drag would end on a row and prove
    // nothing.
    QVERIFY(!list.view.indexAt(belowTheRows).isValid());

    switch (action) {
    case UserAction::ClickBelowTheRows:
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, belowTheRows);
        break;
    case UserAction::CtrlClickSelectedRow:
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
        break;
    case UserAction::CtrlSpace:
        QTest::keyClick(&list.view, Qt::Key_Space, Qt::ControlModifier);
        break;
    case UserAction::DragBelowTheRows:
        // The press lands on the row already selected, so it raises nothing; the move past the
        // last row must not clear it.
        QTest::mousePress(list.view.viewport(), Qt::LeftButton, {}, rowCentre(2));
        QTest::mouseMove(list.view.viewport(), belowTheRows);
        QTest::mouseRelease(list.view.viewport(), Qt::LeftButton, {}, belowTheRows);
        break;
    case UserAction::CtrlClickAnotherRow:
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(4));
        break;
    }
    QCOMPARE(list.items.selectedIndex(), selected);
    QCOMPARE(list.view.selectionModel()->selectedIndexes(), QModelIndexList{list.view.model()->index(selected, 0)});
    QCOMPARE(events, selected == 2 ? 0 : 1);
}

void ListViewTest::rowsPastWhatCanShowReachTheViewAtTheTurnAfterTheFirstPaint()
{
    const std::unique_ptr<ShownList> list = paintedOnce(kLongList);
    QCOMPARE(list->view.model()->rowCount(), list->view.rowsThatCanShow());
    // More rows than the view has pixels in height, 212, so that even rows one pixel high would
    // fill it.
    QVERIFY(list->view.rowsThatCanShow() > kListSize.height());
    QSignalSpy insertions(list->view.model(), &QAbstractItemModel::rowsInserted);
    QCoreApplication::processEvents();
    QCOMPARE(list->view.model()->rowCount(), kLongList);
    // One insertion carries all the late rows. The arguments of rowsInserted are parent, first and
    // last: first is the number of rows already known, last is 999.
    QCOMPARE(insertions.count(), 1);
    QCOMPARE(insertions.first().at(1).toInt(), list->view.rowsThatCanShow());
    QCOMPARE(insertions.first().at(2).toInt(), kLongList - 1);
}

// Before the rows held back reach the view, whatever reads or changes the
// list, and whatever the user does, meets every row.
void ListViewTest::rowsHeldBackAreMetByEveryoneAtOnce_data()
{
    // clang-format off
    QTest::addColumn<Meeting>("meeting");

    QTest::newRow("the count") << Meeting::Count;
    QTest::newRow("the last text") << Meeting::LastText;
    QTest::newRow("removing the last row") << Meeting::RemovingTheLast;
    QTest::newRow("removing the first rows") << Meeting::RemovingTheFirstRows;
    QTest::newRow("selecting the last row") << Meeting::SelectingTheLast;
    QTest::newRow("selecting a row that shows") << Meeting::SelectingAShownRow;
    QTest::newRow("End") << Meeting::EndKey;
    QTest::newRow("PageDown") << Meeting::PageDownKey;
    QTest::newRow("the scroll bar") << Meeting::ScrollBar;
    QTest::newRow("growing taller") << Meeting::GrowingTaller;
    // clang-format on
}

void ListViewTest::rowsHeldBackAreMetByEveryoneAtOnce()
{
    QFETCH(Meeting, meeting);
    const std::unique_ptr<ShownList> list = paintedOnce(kLongList);
    const std::unique_ptr<ShownList> whole = knownWhole(kLongList);
    // Guards the premise: with every row already known, the cases below would pass without testing
    // anything.
    QVERIFY(list->view.model()->rowCount() < kLongList);
    // Asks the model, which counts the rows the view has been told of, not items.count(), which
    // must answer 1000 even while rows are held back.
    const auto known = [&list] { return list->view.model()->rowCount(); };
    const int last = kLongList - 1;

    switch (meeting) {
    case Meeting::Count:
        QCOMPARE(list->items.count(), kLongList);
        break;
    case Meeting::LastText:
        QCOMPARE(textOf(list->items, last), QString("palabra %1").arg(last));
        break;
    case Meeting::RemovingTheLast:
        list->items.removeAt(last);
        // The removed row was one held back, so the others had to arrive first: 1000 - 1 = 999,
        // which is last again, now as a count.
        QCOMPARE(known(), last);
        QCOMPARE(itemsOf(list->items), words(last));
        break;
    case Meeting::RemovingTheFirstRows:
        list->items.removeFirstRows(2);
        QCOMPARE(known(), kLongList - 2);
        QCOMPARE(textOf(list->items, 0), QString("palabra 2"));
        break;
    case Meeting::SelectingTheLast:
        list->items.setSelectedIndex(last);
        QCOMPARE(list->view.selectionModel()->selectedIndexes(), QModelIndexList{list->view.model()->index(last, 0)});
        break;
    case Meeting::SelectingAShownRow:
        // The first frame's own selection: nothing needs the other rows yet.
        list->items.setSelectedIndex(5);
        QCOMPARE(list->view.selectionModel()->selectedIndexes(), QModelIndexList{list->view.model()->index(5, 0)});
        QCOMPARE(known(), list->view.rowsThatCanShow());
        break;
    case Meeting::EndKey:
        // The focus is sent straight to the view; waiting for the window system to give it would
        // turn the event loop and bring the rows before the key.
        giveFocus(list->view);
        QTest::keyClick(&list->view, Qt::Key_End);
        QCOMPARE(list->items.selectedIndex(), last);
        QCOMPARE(known(), kLongList);
        break;
    case Meeting::PageDownKey:
        giveFocus(list->view);
        giveFocus(whole->view);
        QTest::keyClick(&list->view, Qt::Key_PageDown);
        QTest::keyClick(&whole->view, Qt::Key_PageDown);
        QVERIFY(list->items.selectedIndex() > 1);
        // The landing row depends on font and style, so the list that knew every row gives the
        // expected one.
        QCOMPARE(list->items.selectedIndex(), whole->items.selectedIndex());
        QCOMPARE(known(), kLongList);
        break;
    case Meeting::ScrollBar:
        // Checked before the click: range and page step must already be those of 1000 rows, though
        // the model knows fewer.
        QCOMPARE(list->view.verticalScrollBar()->maximum(), whole->view.verticalScrollBar()->maximum());
        QCOMPARE(list->view.verticalScrollBar()->pageStep(), whole->view.verticalScrollBar()->pageStep());
        QTest::mouseClick(list->view.verticalScrollBar(), Qt::LeftButton, {}, list->view.verticalScrollBar()->rect().bottomLeft() + QPoint(2, -30));
        QCOMPARE(known(), kLongList);
        break;
    case Meeting::GrowingTaller:
        list->view.resize(kListSize.width(), 2 * kListSize.height());
        QCOMPARE(known(), kLongList);
        break;
    }
}

// The first frame is the one a list that knows every row gives, the scroll
// bar's slider included.
void ListViewTest::rowsHeldBackChangeNothingPainted()
{
    const std::unique_ptr<ShownList> list = paintedOnce(kLongList);
    const std::unique_ptr<ShownList> whole = knownWhole(kLongList);
    QVERIFY(list->view.model()->rowCount() < kLongList);
    QCOMPARE(list->view.grab().toImage(), whole->view.grab().toImage());
}

void ListViewTest::moreRowsChangeTheLookUntilTheSliderIsShortest_data()
{
    // clang-format off
    QTest::addColumn<int>("rows");

    QTest::newRow("rows that fit") << 5;
    QTest::newRow("a little more than fits") << 20;
    QTest::newRow("several pages") << 150;
    QTest::newRow("a long list") << kLongList;
    // clang-format on
}

// What the list says is what its pixels show against the longest list.
void ListViewTest::moreRowsChangeTheLookUntilTheSliderIsShortest()
{
    QFETCH(int, rows);
    const std::unique_ptr<ShownList> list = knownWhole(rows);
    // Both lists have row 0 selected and are scrolled to the top, so their pictures can differ
    // only in the rows shown and in the scroll bar.
    const std::unique_ptr<ShownList> longest = knownWhole(kMostRows);
    // Holds both ways: the list may neither miss a visible change nor announce one that its pixels
    // do not show. The pixels give the expected answer, so it needs no column in the data.
    QCOMPARE(list->view.lookChangesWithRowsUpTo(kMostRows), list->view.grab().toImage() != longest->view.grab().toImage());
}

QTEST_MAIN(ListViewTest)
#include "tst_listview.moc"
