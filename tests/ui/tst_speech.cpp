// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "AccessibleEvents.h"
#include "FormFixture.h"

#include "operations/Operations.h"
#include "ui/QtTranslations.h"
#include "ui/SpokenNotice.h"
#include "window/ControlTable.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

// What a blind user hears of the window: what a sighted user sees change.
class SpeechTest : public QObject
{
    Q_OBJECT

private slots:
    void itemsTellTheirWholePair_data();
    void itemsTellTheirWholePair();
    void enteringAListTellsItsSelectedItem_data();
    void enteringAListTellsItsSelectedItem();
    void eachButtonSaysWhatItChanged_data();
    void eachButtonSaysWhatItChanged();
    void windowNameTellsOfUnsavedChanges();

    // Last: the translations stay installed.
    void qtsOwnTextsInSpanish();
};

void SpeechTest::itemsTellTheirWholePair_data()
{
    // clang-format off
    QTest::addColumn<QString>("list");
    // The list's own column of the data file, from the top row down.
    QTest::addColumn<QStringList>("shown");

    // The empty word and the one of 300 letters are both in the first list, where they are the
    // start of what is told.
    QTest::newRow("List1") << "List1" << QStringList{"alto", "", QString(300, u'x')};
    QTest::newRow("List2") << "List2" << QStringList{"bajo", "hogar", "mar"};
    QTest::newRow("List3") << "List3" << QStringList{"c", "q", "r"};
    // clang-format on
}

void SpeechTest::itemsTellTheirWholePair()
{
    QFETCH(QString, list);
    QFETCH(QStringList, shown);

    FormFixture fixture;
    // Written out by hand, in the file's form of quoted fields and CRLF, to hold an empty first
    // word, a word longer than a list shows and "q", a type with no name of its own.
    fixture.writeDataFile("\"alto\",\"bajo\",\"c\"\r\n\"\",\"hogar\",\"q\"\r\n\"" + QByteArray(300, 'x') + "\",\"mar\",\"r\"\r\n");
    fixture.start();
    auto *listBox = fixture.form().findChild<ListView *>(list);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(listBox);
    QCOMPARE(accessible->childCount(), 3);
    // A long word is told as far as the list shows it.
    const QStringList told{"alto, bajo, lo contrario", QString::fromUtf8("vacía, hogar, q"),
                           QString(kMostCharactersShown, u'x') + ", mar, relacionado"};
    for (int row = 0; row < 3; ++row) {
        // The told pair is the same whichever list is asked, while the text shown is that list's
        // own column. Types c and r are told in words and "q" as it stands; an empty word is told
        // as "vacía".
        QCOMPARE(accessible->child(row)->text(QAccessible::Name), told[row]);
        QCOMPARE(listBox->model()->index(row, 0).data().toString(), shown[row].left(kMostCharactersShown));
    }
}

void SpeechTest::enteringAListTellsItsSelectedItem_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("tabs");
    // The children named by the focus events of that list, in the order they came; -1 is the list
    // itself, not an item.
    QTest::addColumn<QList<int>>("list2Focus");
    QTest::addColumn<QList<int>>("list3Focus");

    const QByteArray three = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});
    // Qt tells the current item first and then the list, which a screen
    // reader then speaks; the window tells the item again once the list has the focus.
    QTest::newRow("a list with a selected row") << three << 1 << QList<int>{1, -1, 1} << QList<int>{};
    // With no item to tell, the list itself is the only one to report the focus, and it does so
    // once.
    QTest::newRow("an empty list") << QByteArray() << 1 << QList<int>{-1} << QList<int>{};
    // Two Tabs with no turn of the event loop between them: List2 has lost the focus before its
    // item would be told again, so that repeat is absent, and List3 gets the full sequence.
    QTest::newRow("a list left before the next turn") << three << 2 << QList<int>{1, -1} << QList<int>{1, -1, 1};
    // clang-format on
}

void SpeechTest::enteringAListTellsItsSelectedItem()
{
    QFETCH(QByteArray, file);
    QFETCH(int, tabs);
    QFETCH(QList<int>, list2Focus);
    QFETCH(QList<int>, list3Focus);

    FormFixture fixture;
    fixture.writeDataFile(file);
    TestWindow &w = fixture.start();
    // The window gets its focus some time after it is shown, and the keys below go to whichever
    // widget has it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.view1));
    // Moves the selection to row 1, so that the expected 1 cannot be mistaken for a first row told
    // by default.
    if (w.List1.count() > 1)
        QTest::keyClick(&w.view1, Qt::Key_Down);
    AccessibleEvents events;
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Lets the waiting events run once. The repeated telling is left for the next turn of the
    // event loop and would otherwise not have come yet.
    QTest::qWait(0);
    QCOMPARE(events.children(&w.view2, QAccessible::Focus), list2Focus);
    QCOMPARE(events.children(&w.view3, QAccessible::Focus), list3Focus);
}

void SpeechTest::eachButtonSaysWhatItChanged_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    // True adds "sol, luna" before the press and does not save it: the three pairs of the file
    // become four, with a change pending.
    QTest::addColumn<bool>("pairAddedBefore");
    // The row selected at the press; -1 leaves none.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("Añadir adds the typed pair") << "Command1" << false << 0 << "sol" << "luna" << false << QString::fromUtf8("Añadido el par sol, luna. 4 pares.");
    QTest::newRow("Añadir with a word missing") << "Command1" << false << 0 << "sol" << "" << false << QString::fromUtf8("No se añadió ningún par, falta una palabra.");
    // Row 1 is "casa, hogar"; three pairs less one leaves the two that are spoken.
    QTest::newRow("Eliminar deletes the selected pair") << "Command2" << false << 1 << "" << "" << false << "Eliminado el par casa, hogar. 2 pares.";
    QTest::newRow("Eliminar with nothing selected") << "Command2" << false << -1 << "" << "" << false << QString::fromUtf8("No se eliminó ningún par, no hay ninguno seleccionado.");
    QTest::newRow("Salvar datos saves") << "Command3" << true << 0 << "" << "" << false << "Lista salvada, 4 pares.";
    QTest::newRow("Salvar datos refused") << "Command3" << true << 0 << "" << "" << true << "No se pudo salvar la lista, quedan cambios sin salvar.";
    // The reload drops the pair that was added and not saved, so the count falls from four back to
    // three.
    QTest::newRow("Iniciar datos reloads") << "Command4" << true << 0 << "" << "" << false << "Lista recargada, 3 pares.";
    // clang-format on
}

void SpeechTest::eachButtonSaysWhatItChanged()
{
    QFETCH(QString, button);
    QFETCH(bool, pairAddedBefore);
    QFETCH(int, selected);
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    QFETCH(bool, readOnlyFile);
    QFETCH(QString, spoken);

    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}}));
    // Done before the window starts, so the file can be read, while saving to it later is refused.
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(fixture.dataFilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TestWindow &w = fixture.start();
    if (pairAddedBefore) {
        w.Text1.setText("sol");
        w.Text2.setText("luna");
        AddPair(w);
    }
    // The selection and the two words are set after AddPair, so the press finds exactly what the
    // data row asks for and nothing left over from adding.
    w.List1.setSelectedIndex(selected);
    w.Text1.setText(word1);
    w.Text2.setText(word2);

    // Made after the setup, since AddPair speaks too and its notice would be counted with the
    // button's.
    AccessibleEvents events;
    fixture.form().findChild<QPushButton *>(button)->click();
    auto *notice = fixture.form().findChild<SpokenNotice *>();
    // One press shows the notice once; a second showing would make a screen reader say the
    // sentence twice.
    QCOMPARE(events.count(notice, QAccessible::ObjectShow), 1);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    // Beside the window, not in it: a screen reader would say the whole dialog first.
    QCOMPARE(accessible->parent()->role(), QAccessible::Application);
}

void SpeechTest::windowNameTellsOfUnsavedChanges()
{
    FormFixture fixture;
    TestWindow &w = fixture.start();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&fixture.form());
    // With nothing changed yet, the name is the bare title, without the "[*]" that the window
    // title carries.
    QCOMPARE(window->text(QAccessible::Name), QString("Pares de palabras"));

    AccessibleEvents events;
    w.Text1.setText("sol");
    w.Text2.setText("luna");
    AddPair(w);
    QCOMPARE(window->text(QAccessible::Name), QString("Pares de palabras, cambios sin salvar"));
    // The new name reaches a screen reader, which would otherwise keep the old one.
    QCOMPARE(events.count(&fixture.form(), QAccessible::NameChanged), 1);
    // Saving takes the mark away again, and that is a change of name too: the count goes from one
    // to two.
    SavePairList(w);
    QCOMPARE(window->text(QAccessible::Name), QString("Pares de palabras"));
    QCOMPARE(events.count(&fixture.form(), QAccessible::NameChanged), 2);
}

namespace {

// The texts of a text box's context menu, without their shortcuts.
QStringList contextMenuTexts()
{
    QLineEdit box;
    // The caller owns the menu that Qt makes here, so the unique_ptr deletes it; the menu goes
    // before the box it acts on.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Separators carry no text. For the others Qt puts the shortcut after a tab, so the part
        // before the tab is the caption alone.
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

} // namespace

void SpeechTest::qtsOwnTextsInSpanish()
{
    const QTemporaryDir empty;
    // A folder without translations gives false and changes nothing. This half has to come first,
    // because the English texts are gone once the Spanish ones are installed.
    QVERIFY(!installQtTranslations(empty.path()));
    QCOMPARE(contextMenuTexts(), (QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));

    QVERIFY2(installQtTranslations(qtTranslationsFolder()), qPrintable(qtTranslationsFolder()));
    // Asked of a new text box: the texts are looked up when the menu is made. The "&" marks the
    // letter that works as its key.
    QCOMPARE(contextMenuTexts(), (QStringList{"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar", "Borrar", "Seleccionar todo"}));
    // A role name that Qt gives a screen reader.
    QCOMPARE(QCoreApplication::translate("QSpiAccessibleBridge", "push button"), QString::fromUtf8("botón pulsable"));
}

QTEST_MAIN(SpeechTest)
#include "tst_speech.moc"
