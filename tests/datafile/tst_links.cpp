#include "DataFileHelpers.h"
#include "OddFiles.h"
#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <QTest>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

// What a load and a save through the links did, as one child's result.
enum Outcome {
    ReadNothing = 0,
    ReadToTheEnd = 1,
    Replaced = 2
};

int loadAndSaveOutcome(const fs::path &folder)
{
    DataFile file(folder);
    const int read = readToTheEnd(file) ? ReadToTheEnd : ReadNothing;
    try {
        return read | (saveRecords(file, 2) ? Replaced : 0);
    } catch (const StepFailed &) {
        return read;
    }
}

} // namespace

// Links in the way of the data file: which are followed, and that following
// them ends.
class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void aLinkIsFollowedOnlyWhereNoOtherUserPlantedIt_data();
    void aLinkIsFollowedOnlyWhereNoOtherUserPlantedIt();
    void linksThatGoRoundFailAtOnce_data();
    void linksThatGoRoundFailAtOnce();
};

void TestLinks::aLinkIsFollowedOnlyWhereNoOtherUserPlantedIt_data()
{
    // clang-format off
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("onTheWay");
    QTest::addColumn<bool>("followed");

    // The user who loads and saves is nobody; the links stand in the program's folder.
    const auto addRow = [](const char *name, uid_t linkOwner, uid_t folderOwner, int folderMode, bool onTheWay, bool followed) {
        QTest::newRow(name) << linkOwner << folderOwner << folderMode << onTheWay << followed;
    };
    addRow("the user's own link in a shared folder", kNobody, 0, 01777, false, true);
    addRow("another user's link in a shared folder with the sticky bit", kOtherUser, 0, 01777, false, false);
    addRow("another user's link in a folder anyone may write", kOtherUser, 0, 0777, false, false);
    addRow("another user's link in a folder its group may write", kOtherUser, 0, 0775, false, false);
    addRow("another user's link in a folder only its owner may write", kOtherUser, 0, 0755, false, true);
    addRow("another user's link in a shared folder of that user's", kOtherUser, kOtherUser, 01777, false, true);
    addRow("root's link in root's shared folder", 0, 0, 01777, false, true);
    addRow("another user's link to a folder, on the way to the file", kOtherUser, 0, 01777, true, false);
    addRow("another user's link to a folder, in a folder only its owner may write", kOtherUser, 0, 0755, true, true);
    // clang-format on
}

void TestLinks::aLinkIsFollowedOnlyWhereNoOtherUserPlantedIt()
{
    QFETCH(uid_t, linkOwner);
    QFETCH(uid_t, folderOwner);
    QFETCH(int, folderMode);
    QFETCH(bool, onTheWay);
    QFETCH(bool, followed);
    if (::geteuid() != 0)
        QSKIP("links and folders of other users need root");

    // The target is nobody's own file in nobody's own folder.
    const TestFolder folder;
    fs::permissions(folder.path(), fs::perms(0755));
    const fs::path store = folder.path() / "store";
    const fs::path program = folder.path() / "program";
    fs::create_directory(store);
    fs::create_directory(program);
    writeBytes(store / "real.txt", kPreviousBytes);
    QCOMPARE(::chown(store.c_str(), kNobody, kNobody), 0);
    QCOMPARE(::chown((store / "real.txt").c_str(), kNobody, kNobody), 0);
    const fs::path dataFile = program / "Datos.txt";
    if (onTheWay) {
        QVERIFY(makeFileOfKind(fs::file_type::symlink, dataFile, "way/real.txt"));
        QCOMPARE(::lchown(dataFile.c_str(), kNobody, kNobody), 0);
        QVERIFY(makeFileOfKind(fs::file_type::symlink, program / "way", "../store"));
        QCOMPARE(::lchown((program / "way").c_str(), linkOwner, linkOwner), 0);
    } else {
        QVERIFY(makeFileOfKind(fs::file_type::symlink, dataFile, "../store/real.txt"));
        QCOMPARE(::lchown(dataFile.c_str(), linkOwner, linkOwner), 0);
    }
    QCOMPARE(::chown(program.c_str(), folderOwner, folderOwner), 0);
    QCOMPARE(::chmod(program.c_str(), mode_t(folderMode)), 0);

    const int outcome = runAs({kNobody, kNobody, {}}, [&program] { return loadAndSaveOutcome(program); });
    QCOMPARE(outcome, followed ? ReadToTheEnd | Replaced : ReadNothing);
    QVERIFY(readBytes(store / "real.txt") == (followed ? savedBytes(2) : kPreviousBytes));
    QVERIFY(fs::is_symlink(dataFile));
    QCOMPARE(entriesOf(store), QStringList("real.txt"));
}

void TestLinks::linksThatGoRoundFailAtOnce_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("followed");

    // Each link named "Datos.txt" or "link N" points to the next one of the list.
    QStringList fortyInARow{"Datos.txt"};
    for (int i = 1; i < 40; ++i)
        fortyInARow << QString("link %1").arg(i);
    QTest::newRow("a link to itself") << QStringList{"Datos.txt", "Datos.txt"} << false;
    QTest::newRow("two links to each other") << QStringList{"Datos.txt", "link 1", "Datos.txt"} << false;
    QTest::newRow("forty links in a row reach the file") << fortyInARow + QStringList{"real.txt"} << true;
    QTest::newRow("forty-one are too many") << fortyInARow + QStringList{"link 40", "real.txt"} << false;
    // clang-format on
}

void TestLinks::linksThatGoRoundFailAtOnce()
{
    QFETCH(QStringList, links);
    QFETCH(bool, followed);
    const TestFolder folder;
    writeBytes(folder.path() / "real.txt", kPreviousBytes);
    for (qsizetype i = 0; i + 1 < links.size(); ++i) {
        const fs::path link = folder.path() / links[i].toStdString();
        if (!fs::is_symlink(link))
            QVERIFY(makeFileOfKind(fs::file_type::symlink, link, links[i + 1].toStdString()));
    }

    // A loop that never ended would meet the alarm.
    const int outcome = runAs({::geteuid(), ::getegid(), {}}, [&folder] {
        ::alarm(10);
        return loadAndSaveOutcome(folder.path());
    });
    QCOMPARE(outcome, followed ? ReadToTheEnd | Replaced : ReadNothing);
    QVERIFY(readBytes(folder.path() / "real.txt") == (followed ? savedBytes(2) : kPreviousBytes));
}

QTEST_APPLESS_MAIN(TestLinks)
#include "tst_links.moc"
