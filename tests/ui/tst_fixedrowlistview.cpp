// SPDX-FileCopyrightText: 2027 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "AccessibleEvents.h"
#include "ui/FixedRowListView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

// The list view of one row height against Qt's own list view: each case does
// the same to both, and they must show, scroll, move and select alike.
class FixedRowListViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the function that ends in _data first, then the slot of the same name once for
    // each row it added.
    void rowsStandWhereQtsListPutsThem_data();
    void rowsStandWhereQtsListPutsThem();
    void scrollsAsQtsList_data();
    void scrollsAsQtsList();
    void keysMoveAsInQtsList_data();
    void keysMoveAsInQtsList();
    void paintsAsQtsList_data();
    void paintsAsQtsList();
    void paintsEachRowInTheStateQtsListGivesIt();
    void theMouseSelectsAndScrollsAsInQtsList();
    void aRectangleSelectsTheRowsQtsListSelects_data();
    void aRectangleSelectsTheRowsQtsListSelects();
    void aSelectionRepaintsWhatQtsListRepaints();
    void rowsTakeTheHeightOfTheLastRowAsInQtsList();
    void tellsAssistiveTechnologiesAsQtsList();
    void rowsAddedAndRemovedAreShown();
};

namespace {

QStringList numberedWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("palabra %1").arg(i);
    return words;
}

// A view whose selection by a rectangle, and the region a selection repaints,
// a test may ask for.
template<class View>
class Exposed : public View
{
public:
    using View::setSelection;
    using View::visualRegionForSelection;
};

// Qt's list view, set up as one of rows of one height, beside the view under
// test; both show one model in a window of their own of the same size.
struct TwinLists
{
    explicit TwinLists(int rows, int height = 212)
        : model(numberedWords(rows))
    {
        // Both lists get the same settings in the same order, so that a difference seen later
        // comes from the views themselves.
        for (QListView *list : both()) {
            list->setModel(&model);
            list->setUniformItemSizes(true);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->resize(145, height);
            list->show();
        }
        // A list must be on the screen before its layout, focus or picture can be compared, so no
        // case starts until both are exposed.
        for (QListView *list : both())
            QVERIFY(QTest::qWaitForWindowExposed(list));
        settle();
    }

    // Qt's list comes first. Results gathered in this order therefore hold Qt's at index 0 and
    // those of the view under test at index 1.
    QList<QListView *> both() { return {&reference, &view}; }

    // What both have left for later: their layouts and paints.
    static void settle() { QApplication::processEvents(); }

    // Declared before the views, so that it is destroyed after them and neither is left showing a
    // model that is gone.
    QStringListModel model;
    Exposed<QListView> reference;
    Exposed<FixedRowListView> view;
};

// What a view asks its delegate to paint: each row with its place and state.
class RecordingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The state is written in hexadecimal, one digit for four flags, so that a failed
        // comparison shows which flags differ. The row is noted before the base class paints it.
        painted << QStringLiteral("row %1 at %2,%3 %4x%5, state %6")
                       .arg(index.row())
                       .arg(option.rect.x())
                       .arg(option.rect.y())
                       .arg(option.rect.width())
                       .arg(option.rect.height())
                       .arg(int(option.state), 0, 16);
        QStyledItemDelegate::paint(painter, option, index);
    }

    // Mutable because paint is const and still has to add to it.
    mutable QStringList painted;
};

int scrollValue(QListView &list)
{
    return list.verticalScrollBar()->value();
}

// The row is -1 when the list has no current index.
int currentRow(QListView &list)
{
    return list.currentIndex().row();
}

} // namespace

void FixedRowListViewTest::rowsStandWhereQtsListPutsThem_data()
{
    // clang-format off
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");

    QTest::newRow("no rows") << 0 << 212;
    QTest::newRow("one row") << 1 << 212;
    QTest::newRow("rows that fit") << 5 << 212;
    // Twelve rows fit in a list of this height, so 13 is the smallest count that needs the scroll
    // bar.
    QTest::newRow("a row more than fits") << 13 << 212;
    QTest::newRow("40 rows") << 40 << 212;
    QTest::newRow("10,000 rows") << 10000 << 212;
    QTest::newRow("a list lower than two rows") << 40 << 30;
    QTest::newRow("a list lower than one row") << 40 << 16;
    // clang-format on
}

void FixedRowListViewTest::rowsStandWhereQtsListPutsThem()
{
    QFETCH(int, rows);
    QFETCH(int, height);

    TwinLists lists(rows, height);
    QCOMPARE(lists.view.verticalScrollBar()->maximum(), lists.reference.verticalScrollBar()->maximum());
    QCOMPARE(lists.view.verticalScrollBar()->isVisible(), lists.reference.verticalScrollBar()->isVisible());
    QCOMPARE(lists.view.viewport()->size(), lists.reference.viewport()->size());
    // The last value is one past the end and gives an invalid index, for which the two must also
    // agree. With 5 rows the values are 0, 1, 2, 4 and 5; with none, no index is valid.
    for (const int row : {0, 1, rows / 2, rows - 1, rows}) {
        const QModelIndex index = lists.model.index(row);
        QCOMPARE(lists.view.visualRect(index), lists.reference.visualRect(index));
    }
    const QSize viewport = lists.reference.viewport()->size();
    // The loop below takes -2, 1, 4 and so on, which passes over 0 and may miss the last line of
    // the viewport, so both edges are put in by hand.
    QList<int> heights{0, viewport.height() - 1};
    for (int y = -2; y < viewport.height() + 2; y += 3)
        heights << y;
    for (const int y : heights) {
        // The first and last x lie one pixel outside the viewport, the others on its edges and in
        // its middle.
        for (const int x : {-1, 0, viewport.width() / 2, viewport.width() - 1, viewport.width()}) {
            const QPoint point(x, y);
            // Both views show the same model, so their indexes can be compared directly; where
            // there is no row, both must give an invalid one.
            QCOMPARE(lists.view.indexAt(point), lists.reference.indexAt(point));
        }
    }
}

void FixedRowListViewTest::scrollsAsQtsList_data()
{
    // clang-format off
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("height");

    using Hint = QAbstractItemView::ScrollHint;
    // Each hint gets 6 times 3 cases in the usual list and 2 in the low one, which makes 80 in
    // all.
    for (const Hint hint : {Hint::EnsureVisible, Hint::PositionAtTop, Hint::PositionAtBottom, Hint::PositionAtCenter}) {
        // With 12 rows to a view, row 11 is the last that fits when the list is at its top and row
        // 12 the first that does not.
        for (const int row : {0, 3, 11, 12, 20, 39}) {
            // The list starts at its top, in its middle or at its end: 40 rows less the 12 that
            // fit put the last start at 28.
            for (const int from : {0, 15, 28}) {
                QTest::addRow("hint %d, row %d, from the top at %d", int(hint), row, from) << int(hint) << row << from << 212;
            }
        }
        for (const int row : {0, 20}) {
            QTest::addRow("hint %d, row %d, in a list lower than one row", int(hint), row) << int(hint) << row << 0 << 16;
        }
    }
    // clang-format on
}

void FixedRowListViewTest::scrollsAsQtsList()
{
    QFETCH(int, hint);
    QFETCH(int, row);
    QFETCH(int, from);
    QFETCH(int, height);

    TwinLists lists(40, height);
    for (QListView *list : lists.both()) {
        // Where scrollTo ends can depend on where the list stood, as with EnsureVisible, which
        // leaves a visible row in place. So both start from the same value.
        list->verticalScrollBar()->setValue(from);
        list->scrollTo(lists.model.index(row), QAbstractItemView::ScrollHint(hint));
    }
    QCOMPARE(scrollValue(lists.view), scrollValue(lists.reference));
    // Equal scroll bars alone would not show that the row is also drawn in the same place.
    QCOMPARE(lists.view.visualRect(lists.model.index(row)), lists.reference.visualRect(lists.model.index(row)));
}

void FixedRowListViewTest::keysMoveAsInQtsList_data()
{
    // clang-format off
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("height");

    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_Left, Qt::Key_Right}) {
        // The rows next to either end are there because a key may have less than its full way to
        // go from them. From -1 the test sets no row at all.
        for (const int from : {-1, 0, 1, 20, 38, 39}) {
            QTest::addRow("%s from row %d", qPrintable(QKeySequence(key).toString()), from) << int(key) << from << 212;
        }
        // With the 6 starting rows above, this makes 7 cases for each of the 8 keys, 56 in all.
        // The low list gives the page keys a shorter step.
        QTest::addRow("%s in a list of three rows' height", qPrintable(QKeySequence(key).toString())) << int(key) << 20 << 54;
    }
    // clang-format on
}

void FixedRowListViewTest::keysMoveAsInQtsList()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, height);

    TwinLists lists(40, height);
    // Only one window is active at a time, so each list goes through the whole case before the
    // other takes the focus.
    for (QListView *list : lists.both()) {
        list->activateWindow();
        list->setFocus();
        // A window becomes active only when the window system says so, hence the wait before the
        // key is sent.
        QTRY_VERIFY(list->hasFocus());
        // Without a row set here, the key starts from whatever current row the list has after
        // getting the focus, if any.
        if (from != -1) {
            list->setCurrentIndex(lists.model.index(from));
            list->scrollTo(lists.model.index(from));
        }
        QTest::keyClick(list, Qt::Key(key));
        TwinLists::settle();
    }
    // The current row, the selection and the scrolling are compared one by one, as a key can
    // change one and leave the others.
    QCOMPARE(currentRow(lists.view), currentRow(lists.reference));
    QCOMPARE(lists.view.selectionModel()->selectedIndexes(), lists.reference.selectionModel()->selectedIndexes());
    QCOMPARE(scrollValue(lists.view), scrollValue(lists.reference));
}

void FixedRowListViewTest::paintsAsQtsList_data()
{
    // clang-format off
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");

    // A selected row of -1 leaves the list without a call to select one.
    QTest::newRow("no rows") << 0 << -1 << 0 << false << true;
    QTest::newRow("a few rows, one selected") << 5 << 2 << 0 << false << true;
    QTest::newRow("a few rows, the selected one focused") << 5 << 2 << 0 << true << true;
    QTest::newRow("scrolled, the selected row partly shown") << 40 << 29 << 17 << false << true;
    QTest::newRow("scrolled to the end, focused") << 40 << 39 << 39 << true << true;
    QTest::newRow("disabled") << 40 << 3 << 0 << false << false;
    // clang-format on
}

void FixedRowListViewTest::paintsAsQtsList()
{
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(int, scrolledTo);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);

    TwinLists lists(rows);
    QList<QImage> shown;
    for (QListView *list : lists.both()) {
        list->setEnabled(enabled);
        if (focused) {
            list->activateWindow();
            list->setFocus();
            QTRY_VERIFY(list->hasFocus());
        }
        if (selected != -1)
            list->setCurrentIndex(lists.model.index(selected));
        // This comes after the selection because setCurrentIndex may itself scroll to its row and
        // would undo the position.
        list->scrollTo(lists.model.index(scrolledTo), QAbstractItemView::PositionAtBottom);
        TwinLists::settle();
        // The picture is taken inside the loop, while this list still has the focus; activating
        // the next one takes it away and changes how the selected row looks.
        shown << list->grab().toImage();
    }
    QCOMPARE(shown[1], shown[0]);
}

void FixedRowListViewTest::paintsEachRowInTheStateQtsListGivesIt()
{
    TwinLists lists(40);
    QList<QStringList> painted;
    for (QListView *list : lists.both()) {
        // The view does not own its delegate and this one ends with the loop's turn, so it is
        // taken out of the view again below, after its record has been copied.
        RecordingDelegate delegate;
        list->setItemDelegate(&delegate);
        list->activateWindow();
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        list->setCurrentIndex(lists.model.index(13));
        const QPointF over(20, 30);
        // The mouse moves from y 2 to y 30, and so from one row to another, without the real
        // pointer being involved.
        QHoverEvent hover(QEvent::HoverMove, over, list->viewport()->mapToGlobal(over), QPointF(20, 2));
        QApplication::sendEvent(list->viewport(), &hover);
        // Unlike update, repaint paints before it returns, so the hovered row is recorded before
        // the next event takes the hover away. The second repaint records the rows without it.
        list->viewport()->repaint();
        QEvent left(QEvent::HoverLeave);
        QApplication::sendEvent(list->viewport(), &left);
        list->viewport()->repaint();
        painted << delegate.painted;
        list->setItemDelegate(nullptr);
    }
    // Two empty records would be equal too, so Qt's must hold something for the comparison to mean
    // anything.
    QVERIFY(!painted[0].isEmpty());
    QCOMPARE(painted[1], painted[0]);
}

void FixedRowListViewTest::theMouseSelectsAndScrollsAsInQtsList()
{
    TwinLists lists(40);
    const QSize viewport = lists.reference.viewport()->size();
    // One point lies near the top, one near the bottom, where a row may be cut off and the click
    // may scroll, and one on the left edge.
    for (const QPoint point : {QPoint(10, 3), QPoint(100, viewport.height() - 2), QPoint(0, viewport.height() / 2)}) {
        for (QListView *list : lists.both()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
            TwinLists::settle();
        }
        QCOMPARE(currentRow(lists.view), currentRow(lists.reference));
        QCOMPARE(scrollValue(lists.view), scrollValue(lists.reference));
    }
    // The turns add up, as the list is not put back between them. One notch is a delta of 120, and
    // a negative one scrolls down: -2 gives 240, up two notches, and 5 gives -600, down five.
    for (const int turns : {-2, 1, 5}) {
        for (QListView *list : lists.both()) {
            const QPointF at(10, 10);
            QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, -120 * turns), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &wheel);
            TwinLists::settle();
        }
        QCOMPARE(scrollValue(lists.view), scrollValue(lists.reference));
        // The row found under a fixed point must match as well, so that the rows have moved with
        // the scroll bar.
        QCOMPARE(lists.view.indexAt(QPoint(10, 3)), lists.reference.indexAt(QPoint(10, 3)));
    }
}

void FixedRowListViewTest::aRectangleSelectsTheRowsQtsListSelects_data()
{
    // clang-format off
    QTest::addColumn<QRect>("rectangle");
    QTest::addColumn<int>("mode");

    using Mode = QAbstractItemView::SelectionMode;
    // Six rectangles in two modes make 12 cases. The mode matters because a single selection can
    // hold one row at most, however many the rectangle touches.
    for (const Mode mode : {Mode::SingleSelection, Mode::ExtendedSelection}) {
        QTest::addRow("a point at the left edge, mode %d", int(mode)) << QRect(0, 20, 1, 1) << int(mode);
        QTest::addRow("a point left of the rows, mode %d", int(mode)) << QRect(-1, 20, 1, 1) << int(mode);
        QTest::addRow("a point at the top edge, mode %d", int(mode)) << QRect(5, 0, 1, 1) << int(mode);
        QTest::addRow("across rows, mode %d", int(mode)) << QRect(5, 20, 40, 50) << int(mode);
        // The rectangle ends at y 419, well below the last of the 8 rows.
        QTest::addRow("from a row to below the rows, mode %d", int(mode)) << QRect(5, 20, 40, 400) << int(mode);
        // The rectangle starts above the viewport and covers y -30 to 19, so only its lower part
        // meets any rows.
        QTest::addRow("from above the rows into them, mode %d", int(mode)) << QRect(5, -30, 40, 50) << int(mode);
    }
    // clang-format on
}

void FixedRowListViewTest::aRectangleSelectsTheRowsQtsListSelects()
{
    QFETCH(QRect, rectangle);
    QFETCH(int, mode);

    TwinLists lists(8);
    // Replaces the single selection that TwinLists sets up.
    lists.reference.setSelectionMode(QAbstractItemView::SelectionMode(mode));
    lists.view.setSelectionMode(QAbstractItemView::SelectionMode(mode));
    // This method is protected in QListView, and both() hands out plain QListView pointers, so
    // each list is called by its own name and Exposed type.
    lists.reference.setSelection(rectangle, QItemSelectionModel::ClearAndSelect);
    lists.view.setSelection(rectangle, QItemSelectionModel::ClearAndSelect);
    QCOMPARE(lists.view.selectionModel()->selectedIndexes(), lists.reference.selectionModel()->selectedIndexes());
}

void FixedRowListViewTest::aSelectionRepaintsWhatQtsListRepaints()
{
    TwinLists lists(40);
    for (QListView *list : lists.both())
        list->verticalScrollBar()->setValue(10);
    // One selection serves both lists, because its indexes belong to the model they share.
    const auto rows = [&lists](int top, int bottom) { return QItemSelection(lists.model.index(top), lists.model.index(bottom)); };
    // Scrolled to row 10, a view of 12 rows shows 10 to 21. The ranges lie inside that, across its
    // top, wholly above it, wholly below it, and over both its ends.
    for (const QItemSelection &selection : {rows(12, 12), rows(8, 14), rows(0, 3), rows(30, 39), rows(5, 35)})
        QCOMPARE(lists.view.visualRegionForSelection(selection), lists.reference.visualRegionForSelection(selection));
}

void FixedRowListViewTest::rowsTakeTheHeightOfTheLastRowAsInQtsList()
{
    TwinLists lists(40);
    // Settles first, because a change to the model or the font may leave the new layout for the
    // event loop.
    const auto sameLayout = [&lists] {
        TwinLists::settle();
        QCOMPARE(lists.view.verticalScrollBar()->maximum(), lists.reference.verticalScrollBar()->maximum());
        // A text wider than the view widens Qt's row beyond it; here a row is
        // as wide as the view.
        for (const int row : {0, 20}) {
            const QRect shown = lists.view.visualRect(lists.model.index(row));
            const QRect expected = lists.reference.visualRect(lists.model.index(row));
            QCOMPARE(shown.top(), expected.top());
            QCOMPARE(shown.height(), expected.height());
        }
    };
    // A last row of two lines makes every row two lines high.
    lists.model.setData(lists.model.index(39), QStringLiteral("uno\ndos"));
    sameLayout();
    // Makes sure the rows did grow, as two views that both missed the change would agree. With a
    // font 16 pixels high, the second row must start below 24.
    QVERIFY(lists.view.visualRect(lists.model.index(1)).top() > QFontMetrics(lists.view.font()).height() * 3 / 2);
    // Row 38, of one line, is now the last, so all rows must shrink again.
    lists.model.removeRows(39, 1);
    sameLayout();
    // A font changes the row height with no signal from the model, so a height kept from before
    // must be dropped here too.
    for (QListView *list : lists.both())
        list->setFont(QFont(list->font().family(), 24));
    sameLayout();
}

void FixedRowListViewTest::tellsAssistiveTechnologiesAsQtsList()
{
    TwinLists lists(40);
    for (QListView *list : lists.both()) {
        list->activateWindow();
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        list->setCurrentIndex(lists.model.index(4));
    }
    // Made only once both lists have their focus and current row, so that what the setup sends is
    // not compared.
    const AccessibleEvents events;
    for (QListView *list : lists.both()) {
        // From row 4 the keys go to row 5 and then to row 39, which scrolls the list. The click
        // then lands on the row now at the top of the view, not on row 0.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_End);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 3));
    }
    for (const QAccessible::Event type : {QAccessible::Focus, QAccessible::SelectionAdd, QAccessible::SelectionRemove}) {
        // Qt's list must have sent some events of the type, or two empty lists would pass as
        // equal.
        QVERIFY(!events.children(&lists.reference, type).isEmpty());
        QCOMPARE(events.children(&lists.view, type), events.children(&lists.reference, type));
    }
}

void FixedRowListViewTest::rowsAddedAndRemovedAreShown()
{
    TwinLists lists(5);
    // The 5 rows become 35, more than the 12 that fit, so the scroll bar has to appear.
    lists.model.insertRows(5, 30);
    TwinLists::settle();
    QCOMPARE(lists.view.verticalScrollBar()->maximum(), lists.reference.verticalScrollBar()->maximum());
    QVERIFY(lists.view.verticalScrollBar()->isVisible());
    // Both go to the last row first, so that the removal below happens while they are scrolled.
    for (QListView *list : lists.both())
        list->scrollTo(lists.model.index(34));
    QCOMPARE(scrollValue(lists.view), scrollValue(lists.reference));

    // Rows 2 to 32 go and 4 of the 35 stay. They all fit, so the views must come back from their
    // scrolled position and hide the scroll bar.
    lists.model.removeRows(2, 31);
    TwinLists::settle();
    QCOMPARE(scrollValue(lists.view), scrollValue(lists.reference));
    QVERIFY(!lists.view.verticalScrollBar()->isVisible());
    // Row 3 is now the last one, which was row 34 before the removal.
    QCOMPARE(lists.view.visualRect(lists.model.index(3)), lists.reference.visualRect(lists.model.index(3)));
    // The pictures would also show a removed row that was left painted below the last one.
    QCOMPARE(lists.view.grab().toImage(), lists.reference.grab().toImage());
}

QTEST_MAIN(FixedRowListViewTest)
#include "tst_fixedrowlistview.moc"
