// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "InstanceNames.h"
#include "app/InstanceFolder.h"
#include "app/InstanceName.h"
#include "app/RunningInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

// Where the one-window machinery lives.
class InstanceFolderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function and every data row, and cleanup after each,
    // also when one fails or is skipped, so no row sees the files or variables of another.
    void init();
    void cleanup();

    void placeOfTheFolder_data();
    void placeOfTheFolder();
    void aLongHomeStillGivesOneWindow();

private:
    QString path(const QString &name) const { return directory_->filePath(name); }
    QString homeInstanceFolder() const { return path("home/.cache/pares"); }

    // Optional so that init can make a new folder for each run and cleanup can remove it.
    std::optional<QTemporaryDir> directory_;
    QByteArray savedRuntimeFolder_;
    QByteArray savedTemporaryFolder_;
    QByteArray savedHome_;
    QByteArray savedCacheFolder_;
    QString savedCurrentFolder_;
};

void InstanceFolderTest::init()
{
    // Saved before the first check that can return early, so that cleanup has the real values to
    // put back even when init fails.
    savedRuntimeFolder_ = qgetenv("XDG_RUNTIME_DIR");
    savedTemporaryFolder_ = qgetenv("TMPDIR");
    savedHome_ = qgetenv("HOME");
    savedCacheFolder_ = qgetenv("XDG_CACHE_HOME");
    savedCurrentFolder_ = QDir::currentPath();
    directory_.emplace();
    QVERIFY(directory_->isValid());
    QVERIFY(QDir().mkpath(path("tmp")));
    QVERIFY(QDir().mkpath(path("home")));
    // From here on the home and the temporary folder are inside the test's own folder, so the
    // user's real cache folder is not touched.
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));
    qputenv("HOME", QFile::encodeName(path("home")));
    // With this unset, the cache folder is the home's .cache, which homeInstanceFolder counts on;
    // one row sets it again.
    qunsetenv("XDG_CACHE_HOME");
}

void InstanceFolderTest::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", savedRuntimeFolder_);
    qputenv("TMPDIR", savedTemporaryFolder_);
    qputenv("HOME", savedHome_);
    // qgetenv gives a null array for a variable that was not set, which is not the same as one set
    // to nothing.
    if (savedCacheFolder_.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", savedCacheFolder_);
    // One row makes the test's folder the current one; the process has to leave it before it is
    // removed.
    QDir::setCurrent(savedCurrentFolder_);
    directory_.reset();
}

enum class RuntimeFolder {
    Private,
    TooLongForASocketAddress,
    Unset,
    OpenToGroup,
    Relative,
    LinkToAPrivateFolder,
};
// Lets addColumn and QFETCH carry the type through the data table.
Q_DECLARE_METATYPE(RuntimeFolder)

// What stands at the name of this user's folder in their cache folder, or,
// planted by another user, in the shared temporary folder.
enum class AtHomeName {
    Nothing,
    ThisUsersFolder,
    ThisUsersFolderOpenToOthers,
    LinkToAFolderOfThisUser,
    Fifo,
    File,
    AnotherUsersFolder,
    AnotherUsersFolderInTheTemporaryFolder,
    NothingButXdgCacheHomeSet,
};
Q_DECLARE_METATYPE(AtHomeName)

enum class Place {
    RuntimeFolder,
    HomeFolder,
    // InstanceFolder::open gives no folder at all.
    None,
};
Q_DECLARE_METATYPE(Place)

void InstanceFolderTest::placeOfTheFolder_data()
{
    // clang-format off
    QTest::addColumn<RuntimeFolder>("runtime");
    QTest::addColumn<AtHomeName>("atHomeName");
    QTest::addColumn<Place>("place");

    QTest::newRow("a private runtime folder holds it") << RuntimeFolder::Private << AtHomeName::Nothing << Place::RuntimeFolder;
    QTest::newRow("however long its path") << RuntimeFolder::TooLongForASocketAddress << AtHomeName::Nothing << Place::RuntimeFolder;
    QTest::newRow("no runtime folder: a new folder in the home") << RuntimeFolder::Unset << AtHomeName::Nothing << Place::HomeFolder;
    QTest::newRow("no runtime folder: the one an earlier start made") << RuntimeFolder::Unset << AtHomeName::ThisUsersFolder << Place::HomeFolder;
    QTest::newRow("no runtime folder: in XDG_CACHE_HOME") << RuntimeFolder::Unset << AtHomeName::NothingButXdgCacheHomeSet << Place::HomeFolder;
    QTest::newRow("another user's pares-UID in the temporary folder plays no part") << RuntimeFolder::Unset << AtHomeName::AnotherUsersFolderInTheTemporaryFolder << Place::HomeFolder;
    // An unfit runtime folder only sends the search on to the home, in this row and the next two.
    // An unfit thing at the home's name, in the rows after them, ends it without a folder.
    QTest::newRow("a runtime folder the group may enter is passed over") << RuntimeFolder::OpenToGroup << AtHomeName::Nothing << Place::HomeFolder;
    QTest::newRow("a relative runtime folder is passed over") << RuntimeFolder::Relative << AtHomeName::Nothing << Place::HomeFolder;
    QTest::newRow("a runtime folder that is a link is passed over") << RuntimeFolder::LinkToAPrivateFolder << AtHomeName::Nothing << Place::HomeFolder;
    QTest::newRow("a folder of this user open to others is left alone") << RuntimeFolder::Unset << AtHomeName::ThisUsersFolderOpenToOthers << Place::None;
    QTest::newRow("a link to a folder of this user is left alone") << RuntimeFolder::Unset << AtHomeName::LinkToAFolderOfThisUser << Place::None;
    QTest::newRow("a FIFO is left alone") << RuntimeFolder::Unset << AtHomeName::Fifo << Place::None;
    QTest::newRow("a file is left alone") << RuntimeFolder::Unset << AtHomeName::File << Place::None;
    QTest::newRow("another user's folder is left alone") << RuntimeFolder::Unset << AtHomeName::AnotherUsersFolder << Place::None;
    // clang-format on
}

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool makePrivateFolder(const QString &path)
{
    // mkpath leaves the mode to the umask, so the permissions are set afterwards, and on the last
    // folder only; mkpath also succeeds for a folder that is already there.
    return QDir().mkpath(path) && QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

// Each row sets up the runtime folder, then what stands at the home's name, and only then opens
// the instance folder. If none is expected, what stood there must be untouched; otherwise a start
// must be able to listen in the expected place.
void InstanceFolderTest::placeOfTheFolder()
{
    QFETCH(RuntimeFolder, runtime);
    QFETCH(AtHomeName, atHomeName);
    QFETCH(Place, place);
    // 120 letters in one name are more than the 108 bytes a Unix socket address has for its path
    // on Linux, so the full path cannot serve as an address.
    const QString runtimeFolder = runtime == RuntimeFolder::TooLongForASocketAddress ? path("runtime/" + QString(120, 'r')) : path("runtime");
    QVERIFY(makePrivateFolder(runtimeFolder));
    switch (runtime) {
    case RuntimeFolder::Unset:
        qunsetenv("XDG_RUNTIME_DIR");
        break;
    case RuntimeFolder::OpenToGroup:
        // Mode 0750: only the group's access sets this folder apart from a private one.
        QVERIFY(QFile::setPermissions(runtimeFolder, kOwnerOnly | QFile::ReadGroup | QFile::ExeGroup));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
        break;
    case RuntimeFolder::Relative:
        // From here "runtime" leads to a folder that exists and is private, so being relative is
        // the only reason to pass it over.
        QDir::setCurrent(directory_->path());
        qputenv("XDG_RUNTIME_DIR", "runtime");
        break;
    case RuntimeFolder::LinkToAPrivateFolder:
        // The link's target is private, so the link itself is the only reason to pass it over.
        QVERIFY(QFile::link(runtimeFolder, path("runtime-link")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("runtime-link")));
        break;
    default:
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
    }
    const QString homeName = atHomeName == AtHomeName::NothingButXdgCacheHomeSet ? path("cache/pares") : homeInstanceFolder();
    // Makes only the parent, so that something can be put at the name itself, or nothing.
    QVERIFY(QDir().mkpath(QFileInfo(homeName).path()));
    switch (atHomeName) {
    case AtHomeName::Nothing:
        break;
    case AtHomeName::NothingButXdgCacheHomeSet:
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path("cache")));
        break;
    case AtHomeName::AnotherUsersFolderInTheTemporaryFolder: {
        // Only root may give a folder away to another user, so without root the row is skipped,
        // not failed.
        if (::geteuid() != 0)
            QSKIP("a folder of another user needs root to make");
        const QString planted = path("tmp/pares-%1").arg(::geteuid());
        QVERIFY(QDir().mkpath(planted));
        // The test runs as user 0 here, so any other number makes the folder someone else's.
        QVERIFY(::chown(QFile::encodeName(planted).constData(), 65534, 65534) == 0);
        break;
    }
    case AtHomeName::ThisUsersFolder:
        QVERIFY(makePrivateFolder(homeName));
        break;
    case AtHomeName::ThisUsersFolderOpenToOthers:
        QVERIFY(makePrivateFolder(homeName));
        // Mode 0707: this user owns the folder, but everyone outside the group may enter and
        // write.
        QVERIFY(QFile::setPermissions(homeName, kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        break;
    case AtHomeName::LinkToAFolderOfThisUser:
        QVERIFY(makePrivateFolder(path("elsewhere")));
        QVERIFY(QFile::link(path("elsewhere"), homeName));
        break;
    case AtHomeName::Fifo:
        // A plain open of a FIFO for reading waits until someone writes, so a search that opened
        // it that way would hang here.
        QVERIFY(::mkfifo(QFile::encodeName(homeName).constData(), 0600) == 0);
        break;
    case AtHomeName::File: {
        QFile file(homeName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
    }
    case AtHomeName::AnotherUsersFolder:
        if (::geteuid() != 0)
            QSKIP("a folder of another user needs root to make");
        QVERIFY(makePrivateFolder(homeName));
        // The folder keeps mode 0700, and root could enter it all the same, so the owner is the
        // only thing that can rule it out.
        QVERIFY(::chown(QFile::encodeName(homeName).constData(), 65534, 65534) == 0);
        break;
    }
    // Taken before the open, to compare with afterwards in the rows that expect no folder.
    const struct stat before = statusOf(homeName);

    const std::optional<InstanceFolder> folder = InstanceFolder::open();
    QCOMPARE(folder.has_value(), place != Place::None);
    if (!folder) {
        const struct stat after = statusOf(homeName);
        // The same inode shows that it was not replaced, the same mode that its permissions were
        // not tightened, the same owner that it was not taken over.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        return;
    }
    // Where a start listens, and that it can.
    const QString name = instanceName(ProgramFolder::at(directory_->path().toStdString()));
    // Lives to the end of the test, so that the socket is still there for the checks below.
    RunningInstance start(folder->pathOf(name));
    QVERIFY(someoneListens(folder->pathOf(name)));
    const QString expectedFolder = place == Place::RuntimeFolder ? runtimeFolder : homeName;
    // A home may be shared by machines whose sockets cannot reach each other.
    const QString expectedName = place == Place::RuntimeFolder ? name : QSysInfo::machineUniqueId() + '-' + name;
    // The path is built here from the plain folder, apart from pathOf, so this shows where the
    // socket really is, also when the folder's path is too long for an address.
    QVERIFY2(S_ISSOCK(statusOf(expectedFolder + '/' + expectedName).st_mode), qPrintable(expectedFolder + '/' + expectedName));
    const struct stat folderStatus = statusOf(expectedFolder);
    QVERIFY(S_ISDIR(folderStatus.st_mode));
    // Holds for a folder the open had to make as well as for one that was there: the owner's
    // access and nobody else's.
    QCOMPARE(folderStatus.st_mode & 0777, mode_t(0700));
}

void InstanceFolderTest::aLongHomeStillGivesOneWindow()
{
    // Without a runtime folder the search goes on to the home, whose path is the long one here.
    qunsetenv("XDG_RUNTIME_DIR");
    // 150 letters alone pass the 108 bytes of a socket address on Linux, before the cache folder
    // and the instance's name are added.
    const QString longHome = path("home/" + QString(150, 'h'));
    QVERIFY(QDir().mkpath(longHome));
    qputenv("HOME", QFile::encodeName(longHome));
    const QString name = instanceName(ProgramFolder::at(directory_->path().toStdString()));

    const std::optional<InstanceFolder> firstFolder = InstanceFolder::open();
    QVERIFY(firstFolder);
    const FirstStart first(firstFolder->pathOf(name));
    // Opened anew, as a second start of the program would do it, while the first one still runs;
    // both must arrive at the same socket.
    const std::optional<InstanceFolder> secondFolder = InstanceFolder::open();
    QVERIFY(secondFolder);
    const RunningInstance second(secondFolder->pathOf(name));
    QVERIFY2(second.otherShown(), "the second start finds the first");
    // The first start was asked to show its window exactly once.
    QCOMPARE(first.showRequests.load(), 1);
}

QTEST_MAIN(InstanceFolderTest)
#include "tst_instancefolder.moc"
