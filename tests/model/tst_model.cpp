#include "ListFocus.h"
#include "ListText.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/LoadBuffer.h"
#include "model/WindowValues.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    void anItemShowsAtMostTheStartOfItsText_data();
    void anItemShowsAtMostTheStartOfItsText();
    void anIndexExistsOnlyForAnItem_data();
    void anIndexExistsOnlyForAnItem();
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

enum class ItemChange {
    Append,
    AppendMany,
    RemoveAt,
    RemoveFirstRows
};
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
constexpr int kLongList = 1000;

QStringList words(int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QString("palabra %1").arg(i);
    return items;
}

void appendAll(ListBox &list, const QStringList &items)
{
    std::vector<std::u16string> texts;
    for (const QString &item : items)
        texts.push_back(item.toStdU16String());
    const std::vector<std::u16string_view> views(texts.begin(), texts.end());
    list.appendAll(views);
}

QStringList itemsOf(const ListBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << textOf(list, i);
    return items;
}

// Filled before its first paint, with row 0 selected, shown and painted once,
// as the window's first frame paints it: the rows that cannot show wait for
// the next turn of the event loop, which has not come.
std::unique_ptr<ListBox> paintedOnce(int rows)
{
    auto list = std::make_unique<ListBox>();
    list->resize(kListSize);
    appendAll(*list, words(rows));
    list->setSelectedIndex(0);
    list->show();
    list->grab();
    return list;
}

// The same rows in a list painted before they came, so that its view has
// known every row from the start.
std::unique_ptr<ListBox> knownWhole(int rows)
{
    auto list = std::make_unique<ListBox>();
    list->resize(kListSize);
    list->show();
    list->grab();
    appendAll(*list, words(rows));
    list->setSelectedIndex(0);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(ItemChange)
Q_DECLARE_METATYPE(UserAction)
Q_DECLARE_METATYPE(Meeting)

void ModelTest::loadBufferHasEveryRowTheListCanHold()
{
    LoadBuffer buffer;
    for (int row : {0, 5000, 32767}) {
        for (int cell = 0; cell < LoadBuffer::CellCount; ++cell)
            QVERIFY(buffer.cell(row, cell).empty());
    }
    for (const auto &[row, cell] : {std::pair{-1, 0}, {32768, 0}, {0, -1}, {0, 4}}) {
        QVERIFY_THROWS_EXCEPTION(StepFailed, buffer.cell(row, cell));
        QVERIFY_THROWS_EXCEPTION(StepFailed, buffer.setCell(row, cell, u"x"));
    }
    // Rows written as they come, or all at once, keep what they hold.
    buffer.setCell(5000, 1, u"casa");
    QVERIFY(buffer.cell(32767, 1).empty());
    buffer.makeAllRowsResident();
    QCOMPARE(QString::fromStdU16String(std::u16string(buffer.cell(5000, 1))), QString("casa"));
    QVERIFY(buffer.cell(4999, 1).empty() && buffer.cell(32767, 1).empty());
}

void ModelTest::loadBufferKeepsEveryCellThroughManyReads()
{
    LoadBuffer buffer;
    buffer.setCell(32767, 2, u"última");
    // Reading the same rows many times over replaces their texts again and
    // again; the other cells keep theirs.
    for (int read = 0; read < 20; ++read) {
        for (int row = 0; row < 1000; ++row) {
            const std::u16string text = u"palabra " + QString::number(row * read).toStdU16String();
            buffer.setCell(row, 0, text);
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
    appendAll(list, words(items));
    list.setSelectedIndex(before);
    QSignalSpy spy(&list, &ListBox::selectionEvent);
    if (fails)
        QVERIFY_THROWS_EXCEPTION(StepFailed, list.setSelectedIndex(index));
    else
        list.setSelectedIndex(index);
    QCOMPARE(list.selectedIndex(), fails ? before : index);
    QCOMPARE(spy.count(), events);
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
    QTest::newRow("removing the first rows past it moves it up") << 4 << RemoveFirstRows << 3 << 1 << QStringList{five[3], five[4]};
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
    appendAll(list, words(5));
    list.setSelectedIndex(selected);
    QSignalSpy spy(&list, &ListBox::selectionEvent);
    switch (change) {
    case ItemChange::Append:
        list.append("nueva");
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
    QCOMPARE(spy.count(), 0);
    QCOMPARE(list.selectedIndex(), selectedAfter);
    QCOMPARE(itemsOf(list), itemsAfter);
    QCOMPARE(list.selectionModel()->selectedIndexes().size(), selectedAfter == -1 ? 0 : 1);
}

void ModelTest::removingAtAnIndexOutsideTheListFails_data()
{
    // clang-format off
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("index");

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
    appendAll(list, words(items));
    QVERIFY_THROWS_EXCEPTION(StepFailed, list.removeAt(index));
    QCOMPARE(itemsOf(list), words(items));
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
    for (int k = 0; k < std::min(count, 8); ++k)
        oneByOne.removeAt(0);
    if (count > 8)
        oneByOne.removeFirstRows(count - 8);
    QCOMPARE(itemsOf(atOnce), itemsOf(oneByOne));
    QCOMPARE(atOnce.count(), items - count);
    QVERIFY_THROWS_EXCEPTION(StepFailed, atOnce.removeFirstRows(atOnce.count() + 1));
}

void ModelTest::readingAnItemOutsideTheListFails()
{
    ListBox list;
    appendAll(list, {"", "uno"});
    QCOMPARE(textOf(list, 0), QString());
    QCOMPARE(textOf(list, 1), QString("uno"));
    QVERIFY_THROWS_EXCEPTION(StepFailed, list.textAt(2));
    QVERIFY_THROWS_EXCEPTION(StepFailed, list.textAt(-1));
}

void ModelTest::anItemShowsAtMostTheStartOfItsText_data()
{
    // clang-format off
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shown");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("an everyday word") << 20 << 20;
    QTest::newRow("as long as can show") << 256 << 256;
    QTest::newRow("one character longer") << 257 << 256;
    QTest::newRow("ten million characters") << 10'000'000 << 256;
    // clang-format on
}

// The view lays out what data() gives; the whole text is what is saved.
void ModelTest::anItemShowsAtMostTheStartOfItsText()
{
    QFETCH(int, length);
    QFETCH(int, shown);
    QString text(length, QChar(u'a'));
    for (int i = 0; i < length; i += 7)
        text[i] = QChar(u'0' + i % 10);
    ListBox list;
    appendAll(list, {text, "casa"});

    QCOMPARE(list.model()->data(list.model()->index(0, 0)).toString(), text.left(shown));
    QCOMPARE(textOf(list, 0), text);
    QCOMPARE(list.model()->data(list.model()->index(1, 0)).toString(), QString("casa"));
}

void ModelTest::anIndexExistsOnlyForAnItem_data()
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
    QTest::newRow("child of an item") << 0 << 0 << true << false;
    // clang-format on
}

void ModelTest::anIndexExistsOnlyForAnItem()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, underAnItem);
    QFETCH(bool, exists);
    ListBox list;
    appendAll(list, {"uno", "dos", "tres"});
    const QAbstractItemModel &model = *list.model();
    const QModelIndex parent = underAnItem ? model.index(0, 0) : QModelIndex();
    const QModelIndex index = model.index(row, column, parent);
    QCOMPARE(index.isValid(), exists);
    if (exists) {
        QCOMPARE(index.row(), row);
        QCOMPARE(index.column(), column);
        QCOMPARE(index.model(), &model);
        QCOMPARE(index.data().toString(), textOf(list, row));
    }
}

void ModelTest::userSelectionRaisesTheSelectionEvent()
{
    ListBox list;
    list.resize(145, 212);
    appendAll(list, words(40));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy spy(&list, &ListBox::selectionEvent);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(3, 0)).center());
    QCOMPARE(list.selectedIndex(), 3);
    QCOMPARE(spy.count(), 1);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(3, 0)).center());
    QCOMPARE(spy.count(), 1);

    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.selectedIndex(), 4);
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(list.selectedIndex(), 39);
    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(list.selectedIndex(), 0);
    QTest::keyClick(&list, Qt::Key_PageDown);
    QVERIFY(list.selectedIndex() > 1);
    QCOMPARE(spy.count(), 5);
    QVERIFY(list.verticalScrollBar()->isVisible());
    QVERIFY(!list.horizontalScrollBar()->isVisible());
}

void ModelTest::theUserMovesTheSelectionButNeverClearsIt_data()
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

void ModelTest::theUserMovesTheSelectionButNeverClearsIt()
{
    QFETCH(UserAction, action);
    QFETCH(int, selected);

    ListBox list;
    list.resize(145, 212);
    appendAll(list, words(5));
    list.setSelectedIndex(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.activateWindow();
    list.setFocus();
    QTRY_VERIFY(list.hasFocus());
    QSignalSpy spy(&list, &ListBox::selectionEvent);
    const auto rowCentre = [&list](int row) { return list.visualRect(list.model()->index(row, 0)).center(); };
    const QPoint belowTheRows(20, list.viewport()->height() - 5);
    QVERIFY(!list.indexAt(belowTheRows).isValid());

    switch (action) {
    case UserAction::ClickBelowTheRows:
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, belowTheRows);
        break;
    case UserAction::CtrlClickSelectedRow:
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
        break;
    case UserAction::CtrlSpace:
        QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
        break;
    case UserAction::DragBelowTheRows:
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, rowCentre(2));
        QTest::mouseMove(list.viewport(), belowTheRows);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, belowTheRows);
        break;
    case UserAction::CtrlClickAnotherRow:
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(4));
        break;
    }
    QCOMPARE(list.selectedIndex(), selected);
    QCOMPARE(list.selectionModel()->selectedIndexes(), QModelIndexList{list.model()->index(selected, 0)});
    QCOMPARE(spy.count(), selected == 2 ? 0 : 1);
}

void ModelTest::rowsPastWhatCanShowReachTheViewAtTheTurnAfterTheFirstPaint()
{
    const std::unique_ptr<ListBox> list = paintedOnce(kLongList);
    QCOMPARE(list->model()->rowCount(), list->rowsThatCanShow());
    QVERIFY(list->rowsThatCanShow() > kListSize.height());
    QSignalSpy insertions(list->model(), &QAbstractItemModel::rowsInserted);
    QCoreApplication::processEvents();
    QCOMPARE(list->model()->rowCount(), kLongList);
    QCOMPARE(insertions.count(), 1);
    QCOMPARE(insertions.first().at(1).toInt(), list->rowsThatCanShow());
    QCOMPARE(insertions.first().at(2).toInt(), kLongList - 1);
}

// Before the rows held back reach the view, whatever reads or changes the
// list, and whatever the user does, meets every row.
void ModelTest::rowsHeldBackAreMetByEveryoneAtOnce_data()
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

void ModelTest::rowsHeldBackAreMetByEveryoneAtOnce()
{
    QFETCH(Meeting, meeting);
    const std::unique_ptr<ListBox> list = paintedOnce(kLongList);
    const std::unique_ptr<ListBox> whole = knownWhole(kLongList);
    QVERIFY(list->model()->rowCount() < kLongList);
    const auto known = [&list] { return list->model()->rowCount(); };
    const int last = kLongList - 1;

    switch (meeting) {
    case Meeting::Count:
        QCOMPARE(list->count(), kLongList);
        break;
    case Meeting::LastText:
        QCOMPARE(textOf(*list, last), QString("palabra %1").arg(last));
        break;
    case Meeting::RemovingTheLast:
        list->removeAt(last);
        QCOMPARE(known(), last);
        QCOMPARE(itemsOf(*list), words(last));
        break;
    case Meeting::RemovingTheFirstRows:
        list->removeFirstRows(2);
        QCOMPARE(known(), kLongList - 2);
        QCOMPARE(textOf(*list, 0), QString("palabra 2"));
        break;
    case Meeting::SelectingTheLast:
        list->setSelectedIndex(last);
        QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(last, 0)});
        break;
    case Meeting::SelectingAShownRow:
        // The first frame's own selection: nothing needs the other rows yet.
        list->setSelectedIndex(5);
        QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(5, 0)});
        QCOMPARE(known(), list->rowsThatCanShow());
        break;
    case Meeting::EndKey:
        giveFocus(*list);
        QTest::keyClick(list.get(), Qt::Key_End);
        QCOMPARE(list->selectedIndex(), last);
        QCOMPARE(known(), kLongList);
        break;
    case Meeting::PageDownKey:
        giveFocus(*list);
        giveFocus(*whole);
        QTest::keyClick(list.get(), Qt::Key_PageDown);
        QTest::keyClick(whole.get(), Qt::Key_PageDown);
        QVERIFY(list->selectedIndex() > 1);
        QCOMPARE(list->selectedIndex(), whole->selectedIndex());
        QCOMPARE(known(), kLongList);
        break;
    case Meeting::ScrollBar:
        QCOMPARE(list->verticalScrollBar()->maximum(), whole->verticalScrollBar()->maximum());
        QCOMPARE(list->verticalScrollBar()->pageStep(), whole->verticalScrollBar()->pageStep());
        QTest::mouseClick(list->verticalScrollBar(), Qt::LeftButton, {}, list->verticalScrollBar()->rect().bottomLeft() + QPoint(2, -30));
        QCOMPARE(known(), kLongList);
        break;
    case Meeting::GrowingTaller:
        list->resize(kListSize.width(), 2 * kListSize.height());
        QCOMPARE(known(), kLongList);
        break;
    }
}

// The first frame is the one a list that knows every row gives, the scroll
// bar's slider included.
void ModelTest::rowsHeldBackChangeNothingPainted()
{
    const std::unique_ptr<ListBox> list = paintedOnce(kLongList);
    const std::unique_ptr<ListBox> whole = knownWhole(kLongList);
    QVERIFY(list->model()->rowCount() < kLongList);
    QCOMPARE(list->grab().toImage(), whole->grab().toImage());
}

void ModelTest::moreRowsChangeTheLookUntilTheSliderIsShortest_data()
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
void ModelTest::moreRowsChangeTheLookUntilTheSliderIsShortest()
{
    QFETCH(int, rows);
    const std::unique_ptr<ListBox> list = knownWhole(rows);
    const std::unique_ptr<ListBox> longest = knownWhole(kMostRows);
    QCOMPARE(list->lookChangesWithRowsUpTo(kMostRows), list->grab().toImage() != longest->grab().toImage());
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
