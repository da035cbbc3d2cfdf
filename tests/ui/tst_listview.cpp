// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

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

    void rowsAppendedBeforeTheFirstPaintReachTheViewAtOnce();
};

namespace {

// What the user does to a list of five rows whose row 2 is selected. The first four leave the
// selection alone; only the last one moves it.
enum class UserAction {
    ClickBelowTheRows,
    CtrlClickSelectedRow,
    CtrlSpace,
    DragBelowTheRows,
    CtrlClickAnotherRow
};
// The list of the window, 145 x 212 px.
constexpr QSize kListSize(145, 212);
// Far more rows than fit in 212 px, so the view needs its scroll bar and the slider's size and
// place are part of the compared pictures.
constexpr int kLongList = 1000;

// A list box and the view that shows it, as the window makes them.
struct ShownList
{
    // Declared before the view, which is built on it: members are made in this order and destroyed
    // in reverse, so the view never outlives its list.
    ListBox items;
    ListView view{items};
};

// The same rows in a list painted before they came, so that its view has
// known every row from the start.
std::unique_ptr<ShownList> knownWhole(int rows)
{
    auto list = std::make_unique<ShownList>();
    list->view.resize(kListSize);
    list->view.show();
    // grab() draws the widget at once, whereas show() only schedules a paint. This makes the first
    // paint happen while the list is still empty, so the rows that follow reach a view already
    // painted.
    list->view.grab();
    appendAll(list->items, words(rows));
    list->items.setSelectedIndex(0);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(UserAction)

void ListViewTest::anItemShowsAtMostTheStartOfItsText_data()
{
    // clang-format off
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shown");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("an everyday word") << 20 << 20;
    // The limit itself: 256 characters are shown whole, and with 257 the last one is dropped.
    QTest::newRow("as long as can show") << 256 << 256;
    QTest::newRow("one character longer") << 257 << 256;
    // Far beyond any word, so that the cut is tried on a text that would be costly to lay out
    // whole.
    QTest::newRow("ten million characters") << 10'000'000 << 256;
    // clang-format on
}

// The view lays out what data() gives; the whole text is what is saved.
void ListViewTest::anItemShowsAtMostTheStartOfItsText()
{
    QFETCH(int, length);
    QFETCH(int, shown);
    // Each seventh character becomes a digit, the last figure of its position: 0, 7, 4, 1 at 0, 7,
    // 14, 21. Among equal letters alone, a piece taken from the wrong place would look the same as
    // the start.
    QString text(length, QChar(u'a'));
    for (int i = 0; i < length; i += 7)
        text[i] = QChar(u'0' + i % 10);
    ShownList list;
    // The short second item shows that the cut touches a long text only, not its neighbour.
    appendAll(list.items, {text, "casa"});

    QCOMPARE(list.view.model()->data(list.view.model()->index(0, 0)).toString(), text.left(shown));
    // The list box still holds the text in full; only the model's answer is shortened.
    QCOMPARE(textOf(list.items, 0), text);
    QCOMPARE(list.view.model()->data(list.view.model()->index(1, 0)).toString(), QString("casa"));
}

void ListViewTest::anIndexExistsOnlyForAnItem_data()
{
    // clang-format off
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // True asks for the index below item 0 instead of at the top level.
    QTest::addColumn<bool>("underAnItem");
    QTest::addColumn<bool>("exists");
    QTest::newRow("first item") << 0 << 0 << false << true;
    QTest::newRow("last item") << 2 << 0 << false << true;
    QTest::newRow("before the first") << -1 << 0 << false << false;
    // The list has three items, rows 0 to 2, so 3 is the first row past the end.
    QTest::newRow("past the last") << 3 << 0 << false << false;
    QTest::newRow("second column") << 0 << 1 << false << false;
    QTest::newRow("negative column") << 0 << -1 << false << false;
    // Row 0 and column 0 exist at the top level; the parent alone makes this index invalid, as a
    // list has no children under its items.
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
    // An invalid QModelIndex stands for the top level, as is usual in Qt's models.
    const QModelIndex parent = underAnItem ? model.index(0, 0) : QModelIndex();
    const QModelIndex index = model.index(row, column, parent);
    QCOMPARE(index.isValid(), exists);
    // The rest is asked of a real index only: an invalid one has row and column -1 and no model.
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
    // The steps follow one another. Rows "palabra 0" to "palabra 4" with row 3 selected; removing
    // row 0 moves the selection to row 2 and puts "palabra 1" first; appending "nueva" makes five
    // rows again, the new one at row 4.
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
    // Row 2 is the selected one. Removing it leaves no selection: the row that takes its place
    // does not inherit it.
    list.items.removeAt(2);
    QVERIFY(list.view.selectionModel()->selectedIndexes().isEmpty());
    // Four rows were left, so this empties the list.
    list.items.removeFirstRows(4);
    QCOMPARE(model.rowCount(), 0);
}

void ListViewTest::userSelectionRaisesTheSelectionEvent()
{
    ShownList list;
    list.view.resize(145, 212);
    appendAll(list.items, words(40));
    list.view.show();
    // The clicks are aimed at where rows are laid out and the scroll bars are asked whether they
    // are visible, so the view has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    int events = 0;
    list.items.onSelectionEvent([&events] { ++events; });

    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, list.view.visualRect(list.view.model()->index(3, 0)).center());
    QCOMPARE(list.items.selectedIndex(), 3);
    QCOMPARE(events, 1);

    // The same row once more: the selection does not change, so no second event comes.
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
    // How far a page goes depends on the font, so the test asks only for more than the one row
    // that Down would move.
    QVERIFY(list.items.selectedIndex() > 1);
    // Five changes: the click on row 3, Down, End, Home and Page Down. The repeated click is not
    // among them.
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
    // Key presses need the focus, and a window system grants it in its own time, so the test asks
    // for it and then waits.
    list.view.activateWindow();
    list.view.setFocus();
    QTRY_VERIFY(list.view.hasFocus());
    int events = 0;
    // Set after row 2 was selected, so the count holds the user's action alone.
    list.items.onSelectionEvent([&events] { ++events; });
    const auto rowCentre = [&list](int row) { return list.view.visualRect(list.view.model()->index(row, 0)).center(); };
    // Five pixels above the viewport's lower edge. The next check makes sure that no row reaches
    // down there, as a larger font could make one do; the click and the drag would then test
    // something else.
    const QPoint belowTheRows(20, list.view.viewport()->height() - 5);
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
        // The press lands on the row already selected, and the move goes on with the button held,
        // which is where a view could drop or change its selection.
        QTest::mousePress(list.view.viewport(), Qt::LeftButton, {}, rowCentre(2));
        QTest::mouseMove(list.view.viewport(), belowTheRows);
        QTest::mouseRelease(list.view.viewport(), Qt::LeftButton, {}, belowTheRows);
        break;
    case UserAction::CtrlClickAnotherRow:
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(4));
        break;
    }
    // The list box and the view's selection model each keep a selection, and both must name the
    // same row, whichever of them the action reached first.
    QCOMPARE(list.items.selectedIndex(), selected);
    QCOMPARE(list.view.selectionModel()->selectedIndexes(), QModelIndexList{list.view.model()->index(selected, 0)});
    // Only Ctrl+click on row 4 changes the row, from 2 to 4, and raises one event. A selection
    // cleared and then put back would betray itself here with events of its own.
    QCOMPARE(events, selected == 2 ? 0 : 1);
}

// Rows appended before the first paint reach the view at once, in one
// insertion, and the list looks as one whose view knew them from the start,
// its scroll bar's slider included.
void ListViewTest::rowsAppendedBeforeTheFirstPaintReachTheViewAtOnce()
{
    auto list = std::make_unique<ShownList>();
    list->view.resize(kListSize);
    // The spy has to be in place before the rows come, or it would miss the insertion.
    QSignalSpy insertions(list->view.model(), &QAbstractItemModel::rowsInserted);
    appendAll(list->items, words(kLongList));
    QCOMPARE(list->view.model()->rowCount(), kLongList);
    // One signal for a thousand rows: the view is told of them together, not row by row.
    QCOMPARE(insertions.count(), 1);
    list->items.setSelectedIndex(0);
    list->view.show();
    // The two lists differ only in when their rows came, before the first paint or after it, and
    // must match pixel for pixel.
    QCOMPARE(list->view.grab().toImage(), knownWhole(kLongList)->view.grab().toImage());
}

QTEST_MAIN(ListViewTest)
#include "tst_listview.moc"
