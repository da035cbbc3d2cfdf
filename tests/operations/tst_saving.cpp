#include "FormFixture.h"

#include "operations/Operations.h"

#include <QDir>
#include <QFileInfo>

#include <sys/mount.h>
#include <unistd.h>

// Saving to and reloading from the real data file.
class SavingTest : public QObject
{
    Q_OBJECT

private slots:
    void save_data();
    void save();
    void savingTwiceGivesTheSameFile();
    void saveThenReloadGivesBackTheCompleteRows();
    void aReadOnlyFileIsNeverReplaced();
    void aFullDiskLeavesTheFileWholeAndTheMarkerSet();

    void reload_data();
    void reload();
    void reloadKeepsTheButtonDisabledWhileItRuns();
    void reloadLeavesTextsAndTypeAlone();
};

namespace {

const QByteArray three = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});

void addPair(PairListWindow &w, const QString &word1, const QString &word2)
{
    w.Text1.setText(word1);
    w.Text2.setText(word2);
    AddPair(w);
}

} // namespace

void SavingTest::save_data()
{
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("an empty list, no file before") << false << QByteArray() << QByteArray();
    QTest::newRow("an empty list over a file") << true << QByteArray() << QByteArray();
    QTest::newRow("no file before is created") << false << QByteArray() << QByteArray();
    QTest::newRow("an empty word 1 is left out")
        << true << QByteArray("\"alto\",\"bajo\",\"c\"\r\n\"\",\"nada\",\"r\"\r\n") << records({{"alto", "bajo", "c"}});
    QTest::newRow("an empty word 2 is left out")
        << true << QByteArray("\"nada\",\"\",\"r\"\r\n\"alto\",\"bajo\",\"c\"\r\n") << records({{"alto", "bajo", "c"}});
    QTest::newRow("single blanks are written") << true << QByteArray("\" \",\" \",\"s\"\r\n") << QByteArray("\" \",\" \",\"s\"\r\n");
    QTest::newRow("an empty type is written") << true << QByteArray("\"sol\",\"luna\",\"\"\r\n") << QByteArray("\"sol\",\"luna\",\"\"\r\n");
    QTest::newRow("a hand-made file comes out as written")
        << true << QByteArray(" alto , bajo ,c\nmar,\"ola\"x,r") << records({{"alto", "bajo", "c"}, {"mar", "ola", "r"}});
    QTest::newRow("accented letters stay one byte")
        << true << QByteArray("\"\xF1" "and\xFA\",\"\xE1" "rbol\",\"r\"\r\n") << QByteArray("\"\xF1" "and\xFA\",\"\xE1" "rbol\",\"r\"\r\n");
}

void SavingTest::save()
{
    QFETCH(bool, fileBefore);
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, saved);

    FormFixture fixture;
    if (fileBefore || !loaded.isEmpty())
        fixture.writeDataFile(loaded);
    PairListWindow &w = fixture.start();
    const QStringList shown = fixture.rows();
    const QList<int> selection = fixture.selection();

    SavePairList(w);
    QVERIFY(fixture.dataFileExists());
    QCOMPARE(fixture.readDataFile(), saved);
    QCOMPARE(fixture.rows(), shown);
    QCOMPARE(fixture.selection(), selection);
    fixture.checkInvariants();
}

void SavingTest::savingTwiceGivesTheSameFile()
{
    FormFixture fixture;
    fixture.writeDataFile(three);
    PairListWindow &w = fixture.start();
    addPair(w, "sol", "luna");
    SavePairList(w);
    const QByteArray first = fixture.readDataFile();
    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), first);
    QCOMPARE(first, three + records({{"sol", "luna", "r"}}));
}

void SavingTest::saveThenReloadGivesBackTheCompleteRows()
{
    FormFixture fixture;
    fixture.writeDataFile("\"\",\"vacía\",\"r\"\r\n\"a,b\",\" c \",\"s\"\r\n\"x\",\"\",\"c\"\r\n");
    PairListWindow &w = fixture.start();
    addPair(w, QString::fromUtf8(" ñandú, "), QString::fromUtf8("€uro"));
    QVERIFY(fixture.form().isWindowModified());
    SavePairList(w);
    QVERIFY(!fixture.form().isWindowModified());
    QCOMPARE(fixture.rows().size(), 4);

    ReloadPairList(w);
    QCOMPARE(fixture.rows(), (QStringList{"a,b| c |s", QString::fromUtf8(" ñandú, |€uro|r")}));
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
    fixture.checkInvariants();
}

void SavingTest::aReadOnlyFileIsNeverReplaced()
{
    FormFixture fixture;
    fixture.writeDataFile(three);
    PairListWindow &w = fixture.start();
    QVERIFY(QFile::setPermissions(fixture.dataFilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    addPair(w, "sol", "luna");
    const QStringList shown = fixture.rows();

    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), three);
    QCOMPARE(fixture.rows(), shown);
    QVERIFY(fixture.form().isWindowModified());
    QCOMPARE(QFileInfo(fixture.dataFilePath()).dir().entryList(QDir::Files | QDir::Hidden), QStringList{"Datos.txt"});
}

void SavingTest::aFullDiskLeavesTheFileWholeAndTheMarkerSet()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir mountPoint;
    if (mount("tmpfs", mountPoint.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("this machine does not mount a tmpfs here");
    {
        FormFixture fixture(mountPoint.path());
        fixture.writeDataFile(three);
        PairListWindow &w = fixture.start();
        for (int i = 0; i < 4000; ++i)
            addPair(w, QString("palabra larga %1").arg(i), QString("otra palabra %1").arg(i));

        SavePairList(w);
        QCOMPARE(fixture.readDataFile(), three);
        QVERIFY(fixture.form().isWindowModified());
        QCOMPARE(fixture.rows().size(), 4003);
    }
    QCOMPARE(umount(mountPoint.path().toLocal8Bit().constData()), 0);
}

void SavingTest::reload_data()
{
    QTest::addColumn<QByteArray>("atStart");
    QTest::addColumn<int>("pairsAdded");
    QTest::addColumn<QString>("fileChange");
    QTest::addColumn<QByteArray>("newBytes");
    QTest::addColumn<QStringList>("rowsAfter");

    const QStringList threeRows{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"};
    QTest::newRow("unsaved rows are discarded") << three << 2 << "" << QByteArray() << threeRows;
    QTest::newRow("unsaved deletions are discarded") << three << -1 << "" << QByteArray() << threeRows;
    QTest::newRow("a changed file") << three << 0 << "write" << records({{"sol", "luna", "r"}}) << QStringList{"sol|luna|r"};
    QTest::newRow("a deleted file shows what the start read") << three << 2 << "delete" << QByteArray() << threeRows;
    QTest::newRow("still no file") << QByteArray("missing") << 2 << "" << QByteArray() << QStringList{};
    QTest::newRow("an emptied file") << three << 1 << "write" << QByteArray() << QStringList{};
    QTest::newRow("a file cut short shows what it holds")
        << records({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}}) << 0 << "write"
        << records({{"uno", "dos", "r"}, {"tres", "cuatro", "s"}}) + "\"cinco\",\"seis\""
        << QStringList{"uno|dos|r", "tres|cuatro|s", "cinco|seis|"};
    QTest::newRow("an empty line after the last record")
        << three << 0 << "write" << records({{"sol", "luna", "r"}}) + "\r\n" << QStringList{"sol|luna|r"};
}

void SavingTest::reload()
{
    QFETCH(QByteArray, atStart);
    QFETCH(int, pairsAdded);
    QFETCH(QString, fileChange);
    QFETCH(QByteArray, newBytes);
    QFETCH(QStringList, rowsAfter);

    FormFixture fixture;
    if (atStart != "missing")
        fixture.writeDataFile(atStart);
    PairListWindow &w = fixture.start();
    for (int i = 0; i < pairsAdded; ++i)
        addPair(w, QString("nueva %1").arg(i), "fila");
    if (pairsAdded < 0)
        DeleteSelectedPair(w);
    if (fileChange == "write")
        fixture.writeDataFile(newBytes);
    else if (fileChange == "delete")
        QVERIFY(QFile::remove(fixture.dataFilePath()));

    ReloadPairList(w);
    QCOMPARE(fixture.rows(), rowsAfter);
    const int selected = rowsAfter.isEmpty() ? -1 : 0;
    QCOMPARE(fixture.selection(), (QList<int>{selected, selected, selected}));
    QVERIFY(w.Command4.isEnabled());
    QVERIFY(!fixture.form().isWindowModified());
    fixture.checkInvariants();

    ReloadPairList(w);
    QCOMPARE(fixture.rows(), rowsAfter);
}

void SavingTest::reloadKeepsTheButtonDisabledWhileItRuns()
{
    FormFixture fixture;
    fixture.writeDataFile(three);
    PairListWindow &w = fixture.start();
    w.List1.setSelectedIndex(-1);
    QList<bool> enabledDuringEvents;
    QObject::connect(&w.List1, &ListBox::selectionEvent, &w.List1,
                     [&] { enabledDuringEvents << w.Command4.isEnabled(); });

    w.Command4.click();
    QCOMPARE(enabledDuringEvents, QList<bool>{false});
    QVERIFY(w.Command4.isEnabled());
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
}

void SavingTest::reloadLeavesTextsAndTypeAlone()
{
    FormFixture fixture;
    fixture.writeDataFile(three);
    PairListWindow &w = fixture.start();
    NextRelationType(w);
    w.Text1.setText("medio");
    ReloadPairList(w);
    QCOMPARE(w.Label4.text(), QString("c"));
    QCOMPARE(w.Text1.text(), QString("medio"));
}

QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
