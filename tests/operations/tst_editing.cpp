/*
 * Drives the window's three lists, type label and two text boxes by mouse, by keyboard and by
 * direct calls to the operations, then compares the rows, selection and modified flag that result.
 * Each test makes its own FormFixture, writes a data file first if it needs rows, and then calls
 * start, which returns the window with those rows loaded. The lists hold the three columns of the
 * same records, so their selected indices have to agree; SyncSelection, run from a list's
 * selection event, brings the other two along.
 */
#include "FormFixture.h"

#include "operations/Operations.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

#include <memory>

// Selecting rows, choosing the type, adding and deleting.
class EditingTest : public QObject
{
    Q_OBJECT

private slots:
    void cascade_data();
    void cascade();
    void theFirstRowIsSelectedFromList1_data();
    void theFirstRowIsSelectedFromList1();
    void keyboardMovesAllThree_data();
    void keyboardMovesAllThree();
    void theOperationsScrollTheSelectedRowIntoView_data();
    void theOperationsScrollTheSelectedRowIntoView();
    void eachListScrollsOnItsOwn();
    void aDoubleClickActsAsOneClick();

    void relationType_data();
    void relationType();

    void addPair_data();
    void addPair();
    void addingToAFullListKeepsTheWords();
    void textBoxesRefuse_data();
    void textBoxesRefuse();

    void deleteSelectedPair_data();
    void deleteSelectedPair();
    void deletingAfterAddingToAnEmptyListDoesNothing();
};

namespace {

// Where a key takes the selection: to a given row, or a page away.
enum class KeyMove {
    ToRow,
    ByAPage
};

// Rows 0 to 3, with each of the relation types r, c and s present at least once.
const QByteArray kFourRecords = records({{"uno", "one", "r"}, {"dos", "two", "c"}, {"tres", "three", "s"}, {"cuatro", "four", "r"}});

// Any name other than List1 and List2 gives List3, so the tables must spell the names exactly.
ListBox &listNamed(TestWindow &w, const QString &name)
{
    return name == "List1" ? w.List1 : name == "List2" ? w.List2
                                                       : w.List3;
}

// Key presses that carry their text, as a keyboard layout with these letters sends them.
void type(QWidget *widget, const QString &text)
{
    for (QChar character : text) {
        // The event names no particular key, so the text box has only the text to go by, and
        // letters such as ñ need no key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        // sendEvent delivers the event before it returns and does not take ownership, so the event
        // can live on the stack.
        QApplication::sendEvent(widget, &press);
    }
}

QPoint centreOfRow(ListView &list, int row)
{
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list. The row must be scrolled into view, or its centre lies outside.
    return list.visualRect(list.model()->index(row, 0)).center();
}

void clickRow(ListView &list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOfRow(list, row));
}

// The same wiring as the window's, with a log that sees each event, with the
// three selected indices, before its run of SyncSelection starts.
std::shared_ptr<QStringList> logSelectionEvents(FormFixture &fixture)
{
    // The handlers stay in the lists after the caller's pointer is gone, so each holds its own
    // share of the log.
    auto log = std::make_shared<QStringList>();
    TestWindow &w = fixture.window();
    for (const QString name : {"List1", "List2", "List3"}) {
        ListBox &list = listNamed(w, name);
        // Takes the place of the handler the window had set, so it must call SyncSelection itself
        // or the other lists would stay behind.
        list.onSelectionEvent([log, &fixture, &w, &list, name] {
            const QList<int> s = fixture.selection();
            *log << QString("%1 %2,%3,%4").arg(name).arg(s[0]).arg(s[1]).arg(s[2]);
            // Setting another list in here raises that list's event inside this call, so entries
            // are logged in the order of nesting. The chain ends because a list set to the index
            // it already has raises nothing.
            SyncSelection(w, list);
        });
    }
    return log;
}

// The three lists show the row whole, so the pair on screen is the selected one.
void checkRowShown(TestWindow &w, int row)
{
    for (ListView *list : {&w.view1, &w.view2, &w.view3}) {
        const QRect shown = list->visualRect(list->model()->index(row, 0));
        // A row cut off at the top or bottom edge fails too. A failure returns only from this
        // helper, so the calling test carries on after it.
        QVERIFY2(list->viewport()->rect().contains(shown),
                 qPrintable(QString("%1 shows row %2 at %3 of %4 px").arg(list->objectName()).arg(row).arg(shown.top()).arg(list->viewport()->height())));
    }
}

} // namespace

Q_DECLARE_METATYPE(KeyMove)

void EditingTest::cascade_data()
{
    // clang-format off
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("events");

    // Each event with the three selected indices as it is raised.
    QTest::newRow("List1, none before") << "List1" << -1 << QStringList{"List1 2,-1,-1", "List2 2,2,-1", "List3 2,2,2"};
    // The click sets List1 and logs 2,0,0. Its handler sets List2, which logs 2,2,0, and once
    // List3 follows all three stand at 2.
    QTest::newRow("List1, a row before") << "List1" << 0 << QStringList{"List1 2,0,0", "List2 2,2,0", "List3 2,2,2"};
    QTest::newRow("List2, none before") << "List2" << -1 << QStringList{"List2 -1,2,-1", "List1 2,2,-1", "List3 2,2,2"};
    QTest::newRow("List2, a row before") << "List2" << 0 << QStringList{"List2 0,2,0", "List1 2,2,0", "List3 2,2,2"};
    // From List3 the change reaches List2 next and List1 last, whereas from List2 it goes to List1
    // first.
    QTest::newRow("List3, none before") << "List3" << -1 << QStringList{"List3 -1,-1,2", "List2 -1,2,2", "List1 2,2,2"};
    QTest::newRow("List3, a row before") << "List3" << 0 << QStringList{"List3 0,0,2", "List2 0,2,2", "List1 2,2,2"};
    // The index does not change, so no list raises an event and the log stays empty.
    QTest::newRow("the selected row again") << "List2" << 2 << QStringList{};
    // clang-format on
}

void EditingTest::cascade()
{
    QFETCH(QString, source);
    QFETCH(int, before);
    QFETCH(QStringList, events);

    FormFixture fixture;
    fixture.writeDataFile(kFourRecords);
    TestWindow &w = fixture.start();
    // Setting List1 alone moves all three, to -1 as well. The log is attached only afterwards, so
    // this step leaves no entry in it.
    w.List1.setSelectedIndex(before);
    QCOMPARE(fixture.selection(), (QList<int>{before, before, before}));

    const std::shared_ptr<QStringList> log = logSelectionEvents(fixture);
    clickRow(w.viewOf(listNamed(w, source)), 2);
    QCOMPARE(*log, events);
    QCOMPARE(fixture.selection(), (QList<int>{2, 2, 2}));
    fixture.checkInvariants();
}

void EditingTest::theFirstRowIsSelectedFromList1_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::newRow("Iniciar datos") << "Command4";
    QTest::newRow("Eliminar") << "Command2";
    // clang-format on
}

// Row 0 is set in List1 first, whose event brings the other two along; the
// later settings of List2 and List3 find it there and raise nothing.
void EditingTest::theFirstRowIsSelectedFromList1()
{
    QFETCH(QString, button);

    FormFixture fixture;
    fixture.writeDataFile(kFourRecords);
    TestWindow &w = fixture.start();
    w.List1.setSelectedIndex(2);
    const std::shared_ptr<QStringList> log = logSelectionEvents(fixture);
    QTest::mouseClick(fixture.form().findChild<QPushButton *>(button), Qt::LeftButton);
    // The -1 values show that List2 and List3 had already lost their selection when row 0 was set
    // in List1. Losing it raised no event, so the log starts with List1.
    QCOMPARE(*log, (QStringList{"List1 0,-1,-1", "List2 0,0,-1", "List3 0,0,0"}));
}

void EditingTest::keyboardMovesAllThree_data()
{
    // clang-format off
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<KeyMove>("move");
    QTest::addColumn<int>("expected");

    using enum KeyMove;
    QTest::newRow("Down in List1") << "List1" << int(Qt::Key_Down) << 0 << ToRow << 1;
    QTest::newRow("Up in List2") << "List2" << int(Qt::Key_Up) << 3 << ToRow << 2;
    QTest::newRow("End in List3") << "List3" << int(Qt::Key_End) << 0 << ToRow << 39;
    QTest::newRow("Home in List2") << "List2" << int(Qt::Key_Home) << 20 << ToRow << 0;
    // How far a page reaches depends on the font's height.
    QTest::newRow("Page Down in List1") << "List1" << int(Qt::Key_PageDown) << 0 << ByAPage << 0;
    // The last column is not read for a page move; its 0 only fills the row.
    QTest::newRow("Page Up in List3") << "List3" << int(Qt::Key_PageUp) << 39 << ByAPage << 0;
    // clang-format on
}

void EditingTest::keyboardMovesAllThree()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(KeyMove, move);
    QFETCH(int, expected);

    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(40));
    TestWindow &w = fixture.start();
    ListBox &list = listNamed(w, focused);
    list.setSelectedIndex(from);
    w.viewOf(list).setFocus();
    QTest::keyClick(&w.viewOf(list), Qt::Key(key));
    const int now = list.selectedIndex();
    // A page has no fixed target row, so it is enough that the selection moved and still exists.
    // The other keys must land on the exact row.
    if (move == KeyMove::ByAPage)
        QVERIFY2(now != from && now != -1, "a page moves the selection");
    else
        QCOMPARE(now, expected);
    // Whichever row the key reached, the two lists without the focus must have followed.
    QCOMPARE(fixture.selection(), (QList<int>{now, now, now}));
    checkRowShown(w, now);
}

void EditingTest::theOperationsScrollTheSelectedRowIntoView_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::newRow("Iniciar datos selects the first row") << "Command4";
    QTest::newRow("Eliminar selects the first row") << "Command2";
    // clang-format on
}

void EditingTest::theOperationsScrollTheSelectedRowIntoView()
{
    QFETCH(QString, button);

    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(40));
    TestWindow &w = fixture.start();
    w.view3.setFocus();
    // Moves the selection and the scroll position to the last of 40 rows, so that showing row 0
    // later takes real scrolling. The check after it confirms that starting point.
    QTest::keyClick(&w.view3, Qt::Key_End);
    checkRowShown(w, 39);
    QTest::mouseClick(fixture.form().findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
    checkRowShown(w, 0);
}

void EditingTest::eachListScrollsOnItsOwn()
{
    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(40));
    TestWindow &w = fixture.start();
    for (ListView *scrolled : {&w.view1, &w.view2, &w.view3}) {
        QScrollBar *bar = scrolled->verticalScrollBar();
        // If 40 rows fitted without scrolling, the comparisons below would hold without testing
        // anything.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        for (ListView *other : {&w.view1, &w.view2, &w.view3}) {
            if (other != scrolled)
                QCOMPARE(other->verticalScrollBar()->value(), 0);
        }
        // Back to the top, since the next rounds expect 0 from this list as well.
        bar->setValue(0);
    }
    // Scrolling must not touch the selection, which is still the row 0 that was selected at the
    // start.
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
}

void EditingTest::aDoubleClickActsAsOneClick()
{
    FormFixture fixture;
    fixture.writeDataFile(kFourRecords);
    TestWindow &w = fixture.start();
    const QStringList rows = fixture.rows();
    QList<QString> events;
    for (const QString name : {"List1", "List2", "List3"}) {
        ListBox &list = listNamed(w, name);
        list.onSelectionEvent([&events, &w, &list, name] {
            events << name;
            SyncSelection(w, list);
        });
    }

    QTest::mouseDClick(w.view2.viewport(), Qt::LeftButton, {}, centreOfRow(w.view2, 2));
    QCOMPARE(fixture.selection(), (QList<int>{2, 2, 2}));
    // One selection event from each list, as one click raises them.
    events.sort();
    // Sorted because only the number of events matters here; cascade covers their order. A second
    // event from one list would make this list longer and fail.
    QCOMPARE(events, (QList<QString>{"List1", "List2", "List3"}));
    // A double click must not edit a row or mark the window as modified.
    QCOMPARE(fixture.rows(), rows);
    QVERIFY(!fixture.form().isWindowModified());
}

void EditingTest::relationType_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");

    // Next runs r, c, s and back to r, and previous runs the other way round.
    QTest::newRow("r") << "r" << "c" << "s";
    QTest::newRow("c") << "c" << "s" << "r";
    QTest::newRow("s") << "s" << "r" << "c";
    // Anything but the three small letters stays as it is in both directions, the empty text
    // included.
    QTest::newRow("another letter") << "x" << "x" << "x";
    QTest::newRow("a capital") << "R" << "R" << "R";
    QTest::newRow("empty") << "" << "" << "";
    // clang-format on
}

void EditingTest::relationType()
{
    QFETCH(QString, before);
    QFETCH(QString, next);
    QFETCH(QString, previous);

    FormFixture fixture;
    TestWindow &w = fixture.start();
    QCOMPARE(w.Label4.text(), QString("r"));
    w.Label4.setText(before);
    NextRelationType(w);
    QCOMPARE(w.Label4.text(), next);
    // Put back so that the step backwards starts from the same letter and not from the result of
    // the step forwards.
    w.Label4.setText(before);
    PreviousRelationType(w);
    QCOMPARE(w.Label4.text(), previous);
}

void EditingTest::addPair_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    // Number of NextRelationType calls made from the starting r: 0 leaves r, 1 gives c and 2 gives
    // s.
    QTest::addColumn<int>("typeSteps");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QStringList>("textsAfter");

    const QByteArray one = records({{"alto", "bajo", "c"}});
    QTest::newRow("both empty") << one << 0 << "" << "" << 0 << QStringList{"alto|bajo|c"} << QStringList{"", ""};
    // One empty box is enough to refuse the pair, and the word in the other box is kept.
    QTest::newRow("word 2 empty") << one << 0 << "casa" << "" << 0 << QStringList{"alto|bajo|c"} << QStringList{"casa", ""};
    QTest::newRow("word 1 empty") << one << 0 << "" << "hogar" << 0 << QStringList{"alto|bajo|c"} << QStringList{"", "hogar"};
    // Blanks count as text and are not trimmed, so this pair is added as typed.
    QTest::newRow("words of blanks") << one << 0 << " " << "   " << 0 << QStringList{"alto|bajo|c", " |   |r"} << QStringList{"", ""};
    QTest::newRow("exactly as typed") << one << 0 << " Ñandú, " << "ÁRBOL" << 1 << QStringList{"alto|bajo|c", " Ñandú, |ÁRBOL|c"} << QStringList{"", ""};
    QTest::newRow("to an empty list") << QByteArray() << -1 << "sol" << "luna" << 2 << QStringList{"sol|luna|s"} << QStringList{"", ""};
    QTest::newRow("nothing selected stays so") << one << -1 << "sol" << "luna" << 0 << QStringList{"alto|bajo|c", "sol|luna|r"} << QStringList{"", ""};
    // clang-format on
}

void EditingTest::addPair()
{
    QFETCH(QByteArray, file);
    QFETCH(int, selectedBefore);
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    QFETCH(int, typeSteps);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QStringList, textsAfter);

    FormFixture fixture;
    fixture.writeDataFile(file);
    TestWindow &w = fixture.start();
    w.List1.setSelectedIndex(selectedBefore);
    for (int i = 0; i < typeSteps; ++i)
        NextRelationType(w);
    // Remembered because adding a pair clears the words but must leave the type where it was.
    const QString type = w.Label4.text();
    w.Text1.setText(word1);
    w.Text2.setText(word2);

    const int rowsBefore = w.List1.count();
    AddPair(w);
    // Taken from the lists themselves, so the modified flag is compared with what really happened:
    // a refused pair must not mark the window.
    const bool added = fixture.rows().size() > rowsBefore;
    QCOMPARE(fixture.rows(), rowsAfter);
    QCOMPARE((QStringList{w.Text1.text(), w.Text2.text()}), textsAfter);
    QCOMPARE(fixture.selection(), (QList<int>{selectedBefore, selectedBefore, selectedBefore}));
    QCOMPARE(w.Label4.text(), type);
    QCOMPARE(fixture.form().isWindowModified(), added);
    fixture.checkInvariants();

    // The same pair again gives a second equal row.
    w.Text1.setText(word1);
    w.Text2.setText(word2);
    AddPair(w);
    if (added)
        QCOMPARE(fixture.rows().last(), rowsAfter.last());
    // rowsAfter already includes the first addition, so a second one makes one row more, while a
    // refused pair leaves the number as it was.
    QCOMPARE(fixture.rows().size(), rowsAfter.size() + (added ? 1 : 0));
    fixture.checkInvariants();
}

void EditingTest::addingToAFullListKeepsTheWords()
{
    FormFixture fixture;
    // One row short of the 32768 a list can hold, so the first pair fills the list and the second
    // meets the limit.
    fixture.writeDataFile(numberedRecords(32767));
    TestWindow &w = fixture.start();
    w.Text1.setText("última");
    w.Text2.setText("fila");
    AddPair(w);
    QCOMPARE(w.List1.count(), 32768);
    // lastRow is an index and so stays one below the count, which makes it -1 for an empty list.
    QCOMPARE(int(w.values.lastRow), 32767);
    QCOMPARE(textOf(w.List1, 32767), QString("última"));

    w.Text1.setText("una");
    w.Text2.setText("más");
    // With the list full, AddPair returns without throwing and adds nothing. The words stay in the
    // boxes, where a successful addition would have cleared them.
    AddPair(w);
    QCOMPARE(w.List1.count(), 32768);
    QCOMPARE(int(w.values.lastRow), 32767);
    QCOMPARE(w.Text1.text(), QString("una"));
    QCOMPARE(w.Text2.text(), QString("más"));
    fixture.checkInvariants();
}

void EditingTest::textBoxesRefuse_data()
{
    // clang-format off
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("typed quote") << "di\"go" << false << "digo";
    // Typing arrives letter by letter, so only the quote is dropped there. A paste is one
    // insertion, and a single refused character rejects all of it.
    QTest::newRow("pasted quote") << "di\"go" << true << "";
    QTest::newRow("pasted line break") << "uno\ndos" << true << "";
    QTest::newRow("pasted character outside the code page") << QString::fromUtf8("中文") << true << "";
    QTest::newRow("typed accents") << QString::fromUtf8("ñandú") << false << QString::fromUtf8("ñandú");
    QTest::newRow("pasted euro sign and accents") << QString::fromUtf8("€ árbol") << true << QString::fromUtf8("€ árbol");
    QTest::newRow("a 21st typed character") << "abcdefghijklmnopqrstu" << false << "abcdefghijklmnopqrst";
    // A paste whose only trouble is its length is cut to the first 20 letters, a to t, and not
    // rejected.
    QTest::newRow("a longer paste is cut") << "abcdefghijklmnopqrstuvwxyz" << true << "abcdefghijklmnopqrst";
    // clang-format on
}

void EditingTest::textBoxesRefuse()
{
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);

    FormFixture fixture;
    TestWindow &w = fixture.start();
    for (QLineEdit *text : {&w.Text1, &w.Text2}) {
        text->setFocus();
        if (pasted) {
            // Goes through the real clipboard and the paste shortcut, so whatever the clipboard
            // held before is replaced.
            QApplication::clipboard()->setText(input);
            QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(text, input);
        }
        QCOMPARE(text->text(), shown);
    }
}

void EditingTest::deleteSelectedPair_data()
{
    // clang-format off
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<int>("selectionAfter");

    // After a deletion the selection goes to row 0, whichever row was removed, or to -1 once no
    // row is left.
    QTest::newRow("row k of n") << 4 << 1 << QStringList{"uno|one|r", "tres|three|s", "cuatro|four|r"} << 0;
    QTest::newRow("row 0") << 4 << 0 << QStringList{"dos|two|c", "tres|three|s", "cuatro|four|r"} << 0;
    QTest::newRow("the last row") << 4 << 3 << QStringList{"uno|one|r", "dos|two|c", "tres|three|s"} << 0;
    QTest::newRow("the only row") << 1 << 0 << QStringList{} << -1;
    QTest::newRow("nothing selected") << 4 << -1 << QStringList{"uno|one|r", "dos|two|c", "tres|three|s", "cuatro|four|r"} << -1;
    // clang-format on
}

void EditingTest::deleteSelectedPair()
{
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(QStringList, rowsAfter);
    QFETCH(int, selectionAfter);

    FormFixture fixture;
    // The table uses only 1 and 4 as row counts; any other number would need a file of its own
    // here.
    fixture.writeDataFile(rows == 1 ? records({{"uno", "one", "r"}}) : kFourRecords);
    TestWindow &w = fixture.start();
    QCOMPARE(w.List1.count(), rows);
    // Selecting through List3 shows that the deletion does not depend on which list the row was
    // chosen in.
    w.List3.setSelectedIndex(selected);

    DeleteSelectedPair(w);
    QCOMPARE(fixture.rows(), rowsAfter);
    QCOMPARE(fixture.selection(), (QList<int>{selectionAfter, selectionAfter, selectionAfter}));
    // Deleting marks the window as modified; a call with nothing selected must leave it unmarked.
    QCOMPARE(fixture.form().isWindowModified(), selected != -1);
    fixture.checkInvariants();

    // A further "Eliminar" on an empty list does nothing.
    if (rowsAfter.isEmpty()) {
        DeleteSelectedPair(w);
        // On an empty list lastRow must stay at -1 and not drop to -2.
        QCOMPARE(int(w.values.lastRow), -1);
        fixture.checkInvariants();
    }
}

void EditingTest::deletingAfterAddingToAnEmptyListDoesNothing()
{
    FormFixture fixture;
    TestWindow &w = fixture.start();
    w.Text1.setText("sol");
    w.Text2.setText("luna");
    AddPair(w);
    QCOMPARE(int(w.values.lastRow), 0);
    // AddPair left the selection at -1, as it was, so this call finds no row to delete although
    // the list now has one.
    DeleteSelectedPair(w);
    QCOMPARE(fixture.rows(), QStringList{"sol|luna|r"});
    // Once the row is selected, in whichever list, the same call removes it.
    w.List2.setSelectedIndex(0);
    DeleteSelectedPair(w);
    QCOMPARE(fixture.rows(), QStringList{});
    QCOMPARE(int(w.values.lastRow), -1);
    fixture.checkInvariants();
}

// Creates a QApplication before the tests run, which the widgets and the clipboard need.
QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
