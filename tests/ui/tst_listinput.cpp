// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FormFixture.h"

#include "operations/Operations.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

#include <memory>

// What the keyboard and the mouse do in the lists and the text boxes, and
// how the lists scroll; the operations themselves are tested without Qt
// (tests/operations).
class ListInputTest : public QObject
{
    Q_OBJECT

private slots:
    void keyboardMovesAllThree_data();
    void keyboardMovesAllThree();
    void theOperationsScrollTheSelectedRowIntoView_data();
    void theOperationsScrollTheSelectedRowIntoView();
    void eachListScrollsOnItsOwn();
    void aDoubleClickActsAsOneClick();

    void textBoxesRefuse_data();
    void textBoxesRefuse();
};

namespace {

// Where a key takes the selection: to a given row, or a page away.
enum class KeyMove {
    // The row reached is known beforehand, so the test compares it with the "expected" column.
    ToRow,
    // The row reached is not fixed, so the test asks only that the selection moved and still
    // exists; "expected" is not read.
    ByAPage
};

const QByteArray kFourRecords = records({{"uno", "one", "r"}, {"dos", "two", "c"}, {"tres", "three", "s"}, {"cuatro", "four", "r"}});

// A name other than "List1" or "List2" gives List3, so a misspelt name in a data row would test
// the third list without a word.
ListBox &listNamed(TestWindow &w, const QString &name)
{
    return name == "List1" ? w.List1 : name == "List2" ? w.List2
                                                       : w.List3;
}

// Key presses that carry their text, as a keyboard layout with these letters sends them.
void type(QWidget *widget, const QString &text)
{
    // One event for each character, so the box accepts or refuses them one by one, unlike a paste,
    // which comes as one piece. sendEvent delivers at once, and the caller can read the box's text
    // straight after.
    for (QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
    }
}

// The point is in the viewport's coordinates, so a click at it has to be sent to list.viewport(),
// not to the list itself.
QPoint centreOfRow(ListView &list, int row)
{
    return list.visualRect(list.model()->index(row, 0)).center();
}

// The three lists show the row whole, so the pair on screen is the selected one.
void checkRowShown(TestWindow &w, int row)
{
    for (ListView *list : {&w.view1, &w.view2, &w.view3}) {
        // A row scrolled out of sight still has a rectangle, only outside the viewport's. A row
        // cut by the edge fails as well, because contains() wants the whole of it.
        const QRect shown = list->visualRect(list->model()->index(row, 0));
        QVERIFY2(list->viewport()->rect().contains(shown),
                 qPrintable(QString("%1 shows row %2 at %3 of %4 px").arg(list->objectName()).arg(row).arg(shown.top()).arg(list->viewport()->height())));
    }
}

} // namespace

// The macro specialises a Qt template, so it stands at global scope, after the unnamed namespace
// that defines the enum has closed.
Q_DECLARE_METATYPE(KeyMove)

void ListInputTest::keyboardMovesAllThree_data()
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
    // The test writes 40 records, so the last row is 39.
    QTest::newRow("End in List3") << "List3" << int(Qt::Key_End) << 0 << ToRow << 39;
    QTest::newRow("Home in List2") << "List2" << int(Qt::Key_Home) << 20 << ToRow << 0;
    // How far a page reaches depends on the font's height.
    QTest::newRow("Page Down in List1") << "List1" << int(Qt::Key_PageDown) << 0 << ByAPage << 0;
    // The last 0 only fills the column: a row that moves by a page never has it compared.
    QTest::newRow("Page Up in List3") << "List3" << int(Qt::Key_PageUp) << 39 << ByAPage << 0;
    // clang-format on
}

void ListInputTest::keyboardMovesAllThree()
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
    // Moves the selection of the other two lists too, so the key starts from the same row in the
    // three of them.
    list.setSelectedIndex(from);
    w.viewOf(list).setFocus();
    QTest::keyClick(&w.viewOf(list), Qt::Key(key));
    const int now = list.selectedIndex();
    if (move == KeyMove::ByAPage)
        QVERIFY2(now != from && now != -1, "a page moves the selection");
    else
        QCOMPARE(now, expected);
    // The key went to one list only; the other two must have followed it to the same row.
    QCOMPARE(fixture.selection(), (QList<int>{now, now, now}));
    checkRowShown(w, now);
}

void ListInputTest::theOperationsScrollTheSelectedRowIntoView_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::newRow("Iniciar datos selects the first row") << "Command4";
    QTest::newRow("Eliminar selects the first row") << "Command2";
    // clang-format on
}

// Both buttons end with row 0 selected, Command2 after deleting row 39 and Command4 after reading
// the file again. Selecting is not enough: a list scrolled to its end has to scroll back to show
// that row.
void ListInputTest::theOperationsScrollTheSelectedRowIntoView()
{
    QFETCH(QString, button);

    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(40));
    TestWindow &w = fixture.start();
    // End in one list takes the three of them to the bottom. Without this the lists would still be
    // at the top, and row 0 would be in view whatever the button did.
    w.view3.setFocus();
    QTest::keyClick(&w.view3, Qt::Key_End);
    checkRowShown(w, 39);
    QTest::mouseClick(fixture.form().findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
    checkRowShown(w, 0);
}

void ListInputTest::eachListScrollsOnItsOwn()
{
    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(40));
    TestWindow &w = fixture.start();
    for (ListView *scrolled : {&w.view1, &w.view2, &w.view3}) {
        QScrollBar *bar = scrolled->verticalScrollBar();
        // With nothing to scroll the maximum is 0, and the comparisons below would hold without
        // proving anything.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        for (ListView *other : {&w.view1, &w.view2, &w.view3}) {
            if (other != scrolled)
                QCOMPARE(other->verticalScrollBar()->value(), 0);
        }
        // Back to the top, since the next pass expects this list at 0 while another one scrolls.
        bar->setValue(0);
    }
    // Scrolling moves what is seen, not what is selected: row 0 stays selected though it went out
    // of sight.
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
}

void ListInputTest::aDoubleClickActsAsOneClick()
{
    FormFixture fixture;
    fixture.writeDataFile(kFourRecords);
    TestWindow &w = fixture.start();
    const QStringList rows = fixture.rows();
    QList<QString> events;
    // The loop variable is a copy, made from the literal, and the lambda copies it again, because
    // the handlers run after the loop has ended. The list is captured by reference, which is sound
    // because it belongs to the window.
    for (const QString name : {"List1", "List2", "List3"}) {
        ListBox &list = listNamed(w, name);
        // The handler notes its list and then runs SyncSelection, through which the other two
        // lists follow and note their own names.
        list.onSelectionEvent([&events, &w, &list, name] {
            events << name;
            SyncSelection(w, list);
        });
    }

    // Row 2 is not the row selected at the start, so the first press changes the selection; the
    // second press of the double click finds it already there.
    QTest::mouseDClick(w.view2.viewport(), Qt::LeftButton, {}, centreOfRow(w.view2, 2));
    QCOMPARE(fixture.selection(), (QList<int>{2, 2, 2}));
    // One selection event from each list, as one click raises them.
    events.sort();
    QCOMPARE(events, (QList<QString>{"List1", "List2", "List3"}));
    QCOMPARE(fixture.rows(), rows);
    // The double click neither opened a row for editing nor marked the pairs as changed.
    QVERIFY(!fixture.form().isWindowModified());
}

void ListInputTest::textBoxesRefuse_data()
{
    // clang-format off
    QTest::addColumn<QString>("input");
    // True sends the input through the clipboard and Ctrl+V, false sends it one character at a
    // time with type().
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");

    // Only the quote is dropped: the four letters around it arrive in events of their own and give
    // "digo".
    QTest::newRow("typed quote") << "di\"go" << false << "digo";
    // The same text pasted is refused whole, so the box stays empty instead of keeping "digo".
    QTest::newRow("pasted quote") << "di\"go" << true << "";
    QTest::newRow("pasted line break") << "uno\ndos" << true << "";
    QTest::newRow("pasted character outside the code page") << QString::fromUtf8("中文") << true << "";
    QTest::newRow("typed accents") << QString::fromUtf8("ñandú") << false << QString::fromUtf8("ñandú");
    QTest::newRow("pasted euro sign and accents") << QString::fromUtf8("€ árbol") << true << QString::fromUtf8("€ árbol");
    // The letters a to u are 21; the box holds 20, so the "u" is lost.
    QTest::newRow("a 21st typed character") << "abcdefghijklmnopqrstu" << false << "abcdefghijklmnopqrst";
    // Too long a paste is shortened, not refused: of 26 letters the first 20, a to t, stay.
    QTest::newRow("a longer paste is cut") << "abcdefghijklmnopqrstuvwxyz" << true << "abcdefghijklmnopqrst";
    // clang-format on
}

void ListInputTest::textBoxesRefuse()
{
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);

    FormFixture fixture;
    TestWindow &w = fixture.start();
    // Both boxes go through the same input in one window, and each is empty when its turn comes.
    for (QLineEdit *text : {&w.Text1, &w.Text2}) {
        text->setFocus();
        if (pasted) {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(text, input);
        }
        QCOMPARE(text->text(), shown);
    }
}

QTEST_MAIN(ListInputTest)
#include "tst_listinput.moc"
