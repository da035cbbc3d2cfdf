#include "AllocationLimit.h"
#include "FormFixture.h"

#include "operations/Operations.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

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
    void aSaveStoppedPartWayReplacesNothing();
    void recordsPastTheCapacitySurviveASave();
    void aFileNotReadToItsEndIsNeverReplaced_data();
    void aFileNotReadToItsEndIsNeverReplaced();

    void reload_data();
    void reload();
    void reloadKeepsTheButtonDisabledWhileItRuns();
    void reloadLeavesTextsAndTypeAlone();
};

namespace {

enum class EditBeforeReload {
    NoEdit,
    AddOnePair,
    AddTwoPairs,
    DeleteSelected
};
enum class FileChange {
    Unchanged,
    Rewrite,
    Delete,
    MakeUnreadable
};

const QByteArray kThreeRecords = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});

void addPair(TestWindow &w, const QString &word1, const QString &word2)
{
    w.Text1.setText(word1);
    w.Text2.setText(word2);
    AddPair(w);
}

} // namespace

Q_DECLARE_METATYPE(EditBeforeReload)
Q_DECLARE_METATYPE(FileChange)

void SavingTest::save_data()
{
    // clang-format off
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("an empty list, no file before, creates an empty file") << false << QByteArray() << QByteArray();
    QTest::newRow("an empty list over a file") << true << QByteArray() << QByteArray();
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
    // clang-format on
}

void SavingTest::save()
{
    QFETCH(bool, fileBefore);
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, saved);

    FormFixture fixture;
    if (fileBefore || !loaded.isEmpty())
        fixture.writeDataFile(loaded);
    TestWindow &w = fixture.start();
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
    fixture.writeDataFile(kThreeRecords);
    TestWindow &w = fixture.start();
    addPair(w, "sol", "luna");
    SavePairList(w);
    const QByteArray first = fixture.readDataFile();
    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), first);
    QCOMPARE(first, kThreeRecords + records({{"sol", "luna", "r"}}));
}

void SavingTest::saveThenReloadGivesBackTheCompleteRows()
{
    FormFixture fixture;
    fixture.writeDataFile("\"\",\"vacía\",\"r\"\r\n\"a,b\",\" c \",\"s\"\r\n\"x\",\"\",\"c\"\r\n");
    TestWindow &w = fixture.start();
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
    fixture.writeDataFile(kThreeRecords);
    TestWindow &w = fixture.start();
    QVERIFY(QFile::setPermissions(fixture.dataFilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    addPair(w, "sol", "luna");
    const QStringList shown = fixture.rows();

    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), kThreeRecords);
    QCOMPARE(fixture.rows(), shown);
    QVERIFY(fixture.form().isWindowModified());
    QCOMPARE(QFileInfo(fixture.dataFilePath()).dir().entryList(QDir::Files | QDir::Hidden), QStringList{"Datos.txt"});
}

void SavingTest::aFullDiskLeavesTheFileWholeAndTheMarkerSet()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir mountPoint;
    const QByteArray mountPath = mountPoint.path().toLocal8Bit();
    if (mount("tmpfs", mountPath.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("this machine does not mount a tmpfs here");
    // A failing check returns at once; the small file system goes all the same.
    auto unmount = qScopeGuard([&] { umount(mountPath.constData()); });
    {
        FormFixture fixture(mountPoint.path());
        fixture.writeDataFile(kThreeRecords);
        TestWindow &w = fixture.start();
        for (int i = 0; i < 4000; ++i)
            addPair(w, QString("palabra larga %1").arg(i), QString("otra palabra %1").arg(i));

        SavePairList(w);
        QCOMPARE(fixture.readDataFile(), kThreeRecords);
        QVERIFY(fixture.form().isWindowModified());
        QCOMPARE(fixture.rows().size(), 4003);
    }
    unmount.dismiss();
    QCOMPARE(umount(mountPath.constData()), 0);
}

void SavingTest::aSaveStoppedPartWayReplacesNothing()
{
    FormFixture fixture;
    fixture.writeDataFile(kThreeRecords);
    TestWindow &w = fixture.start();
    addPair(w, "sol", "luna");
    // A list one row short makes the read of the last row fail after the
    // rows before it were written.
    w.List2.removeAt(0);

    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), kThreeRecords);
    QVERIFY(fixture.form().isWindowModified());
    QCOMPARE(QFileInfo(fixture.dataFilePath()).dir().entryList(QDir::Files | QDir::Hidden), QStringList{"Datos.txt"});
}

void SavingTest::recordsPastTheCapacitySurviveASave()
{
    // The list holds 32,768 rows; the file's further records were never shown.
    const QByteArray file = numberedRecords(40000);
    const QByteArray firstRecord = numberedRecords(1);
    FormFixture fixture;
    fixture.writeDataFile(file);
    TestWindow &w = fixture.start();
    QCOMPARE(w.List1.count(), 32768);
    DeleteSelectedPair(w);
    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), file.mid(firstRecord.size()));
    QVERIFY(!fixture.form().isWindowModified());

    // A reload reads them again: the first of them is now shown.
    ReloadPairList(w);
    QCOMPARE(w.List1.count(), 32768);
    QCOMPARE(fixture.rows().last(), QString("uno32768|dos32768|r"));
    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), file.mid(firstRecord.size()));

    // A file that the list holds whole has nothing more to write back.
    fixture.writeDataFile(kThreeRecords);
    ReloadPairList(w);
    SavePairList(w);
    QCOMPARE(fixture.readDataFile(), kThreeRecords);
}

void SavingTest::aFileNotReadToItsEndIsNeverReplaced_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failingFrom");

    // The field's bytes fit, its text (twice as large) does not: memory runs
    // out only once every byte has been read, which is no record cut short.
    QTest::newRow("memory runs out on the last field")
        << kThreeRecords + "\"sol\",\"luna\",\"" + QByteArray(1000000, 'c') << 1500000;
    // Reading takes no large allocation; each list's rows do.
    QTest::newRow("the lists cannot take the rows read") << numberedRecords(32768) << 400000;
    // clang-format on
}

void SavingTest::aFileNotReadToItsEndIsNeverReplaced()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, failingFrom);
    QTemporaryDir folder;
    QFile data(folder.filePath("Datos.txt"));
    QVERIFY(data.open(QIODevice::WriteOnly));
    QCOMPARE(data.write(bytes), bytes.size());
    data.close();

    Form1 form(ProgramFolder::at(folder.path().toStdU16String()));
    PairListWindow &w = form.pairListWindow();
    {
        const AllocationLimit limit(static_cast<std::size_t>(failingFrom));
        LoadPairList(w);
    }
    // The lists show nothing of the file, and the title says so.
    QCOMPARE(w.List1.count(), 0);
    QCOMPARE(int(w.values.lastRow), -1);
    QVERIFY(form.isWindowModified());

    w.Text1.setText(u"nueva");
    w.Text2.setText(u"fila");
    AddPair(w);
    SavePairList(w);
    QFile saved(folder.filePath("Datos.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == bytes);
    QVERIFY(form.isWindowModified());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Datos.txt"});

    // The way out: with the file readable again, "Iniciar datos" and a save.
    ReloadPairList(w);
    QVERIFY(!form.isWindowModified());
    QVERIFY(w.List1.count() > 0);
    SavePairList(w);
    QVERIFY(!form.isWindowModified());
}

void SavingTest::reload_data()
{
    // clang-format off
    QTest::addColumn<bool>("fileAtStart");
    QTest::addColumn<QByteArray>("atStart");
    QTest::addColumn<EditBeforeReload>("edit");
    QTest::addColumn<FileChange>("fileChange");
    QTest::addColumn<QByteArray>("newBytes");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<bool>("marked");

    using enum EditBeforeReload;
    using enum FileChange;
    const QStringList threeRows{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"};
    QTest::newRow("unsaved rows are discarded") << true << kThreeRecords << AddTwoPairs << Unchanged << QByteArray() << threeRows << false;
    QTest::newRow("unsaved deletions are discarded") << true << kThreeRecords << DeleteSelected << Unchanged << QByteArray() << threeRows << false;
    QTest::newRow("a changed file") << true << kThreeRecords << NoEdit << Rewrite << records({{"sol", "luna", "r"}}) << QStringList{"sol|luna|r"} << false;
    // The rows shown are in no file, so the asterisk stays, or comes.
    QTest::newRow("a deleted file shows what the start read") << true << kThreeRecords << AddTwoPairs << Delete << QByteArray() << threeRows << true;
    QTest::newRow("a deleted file, nothing changed") << true << kThreeRecords << NoEdit << Delete << QByteArray() << threeRows << true;
    // A read that fails is no end of the file: what the last whole read gave
    // stays, so that a save cannot drop the rows it did not read.
    QTest::newRow("a file that fails on read shows what the start read")
        << true << kThreeRecords << AddTwoPairs << MakeUnreadable << QByteArray() << threeRows << true;
    QTest::newRow("still no file") << false << QByteArray() << AddTwoPairs << Unchanged << QByteArray() << QStringList{} << false;
    QTest::newRow("an emptied file") << true << kThreeRecords << AddOnePair << Rewrite << QByteArray() << QStringList{} << false;
    QTest::newRow("a file cut short shows what it holds")
        << true << records({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}}) << NoEdit << Rewrite
        << records({{"uno", "dos", "r"}, {"tres", "cuatro", "s"}}) + "\"cinco\",\"seis\""
        << QStringList{"uno|dos|r", "tres|cuatro|s", "cinco|seis|"} << false;
    QTest::newRow("an empty line after the last record")
        << true << kThreeRecords << NoEdit << Rewrite << records({{"sol", "luna", "r"}}) + "\r\n" << QStringList{"sol|luna|r"} << false;
    // clang-format on
}

void SavingTest::reload()
{
    QFETCH(bool, fileAtStart);
    QFETCH(QByteArray, atStart);
    QFETCH(EditBeforeReload, edit);
    QFETCH(FileChange, fileChange);
    QFETCH(QByteArray, newBytes);
    QFETCH(QStringList, rowsAfter);
    QFETCH(bool, marked);

    FormFixture fixture;
    if (fileAtStart)
        fixture.writeDataFile(atStart);
    TestWindow &w = fixture.start();
    switch (edit) {
    case EditBeforeReload::NoEdit:
        break;
    case EditBeforeReload::AddOnePair:
        addPair(w, "nueva 0", "fila");
        break;
    case EditBeforeReload::AddTwoPairs:
        addPair(w, "nueva 0", "fila");
        addPair(w, "nueva 1", "fila");
        break;
    case EditBeforeReload::DeleteSelected:
        DeleteSelectedPair(w);
        break;
    }
    switch (fileChange) {
    case FileChange::Unchanged:
        break;
    case FileChange::Rewrite:
        fixture.writeDataFile(newBytes);
        break;
    case FileChange::Delete:
        QVERIFY(QFile::remove(fixture.dataFilePath()));
        break;
    case FileChange::MakeUnreadable:
        // Opening a process's own memory succeeds, but reading it from
        // offset 0, which is never mapped, fails.
        QVERIFY(QFile::remove(fixture.dataFilePath()));
        QVERIFY(QFile::link("/proc/self/mem", fixture.dataFilePath()));
        break;
    }

    ReloadPairList(w);
    QCOMPARE(fixture.rows(), rowsAfter);
    const int selected = rowsAfter.isEmpty() ? -1 : 0;
    QCOMPARE(fixture.selection(), (QList<int>{selected, selected, selected}));
    QVERIFY(w.Command4.isEnabled());
    QCOMPARE(fixture.form().isWindowModified(), marked);
    fixture.checkInvariants();

    ReloadPairList(w);
    QCOMPARE(fixture.rows(), rowsAfter);
}

void SavingTest::reloadKeepsTheButtonDisabledWhileItRuns()
{
    FormFixture fixture;
    fixture.writeDataFile(kThreeRecords);
    TestWindow &w = fixture.start();
    w.List1.setSelectedIndex(-1);
    QList<bool> enabledDuringEvents;
    w.List1.onSelectionEvent([&] {
        enabledDuringEvents << w.Command4.isEnabled();
        SyncSelection(w, w.List1);
    });

    w.Command4.click();
    QCOMPARE(enabledDuringEvents, QList<bool>{false});
    QVERIFY(w.Command4.isEnabled());
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
}

void SavingTest::reloadLeavesTextsAndTypeAlone()
{
    FormFixture fixture;
    fixture.writeDataFile(kThreeRecords);
    TestWindow &w = fixture.start();
    NextRelationType(w);
    w.Text1.setText("medio");
    ReloadPairList(w);
    QCOMPARE(w.Label4.text(), QString("c"));
    QCOMPARE(w.Text1.text(), QString("medio"));
}

QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
