#include "InstanceNames.h"
#include "app/InstanceFolder.h"
#include "app/InstanceName.h"
#include "app/RunningInstance.h"

#include <QDir>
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
    void init();
    void cleanup();

    void placeOfTheFolder_data();
    void placeOfTheFolder();
    void aLongTemporaryFolderStillGivesOneWindow();

private:
    QString path(const QString &name) const { return directory_->filePath(name); }
    QString temporaryInstanceFolder() const { return path("tmp/pares-%1").arg(::geteuid()); }

    std::optional<QTemporaryDir> directory_;
    QByteArray savedRuntimeFolder_;
    QByteArray savedTemporaryFolder_;
    QString savedCurrentFolder_;
};

void InstanceFolderTest::init()
{
    savedRuntimeFolder_ = qgetenv("XDG_RUNTIME_DIR");
    savedTemporaryFolder_ = qgetenv("TMPDIR");
    savedCurrentFolder_ = QDir::currentPath();
    directory_.emplace();
    QVERIFY(directory_->isValid());
    QVERIFY(QDir().mkpath(path("tmp")));
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));
}

void InstanceFolderTest::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", savedRuntimeFolder_);
    qputenv("TMPDIR", savedTemporaryFolder_);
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
Q_DECLARE_METATYPE(RuntimeFolder)

// What stands at the name of this user's folder in the temporary folder.
enum class AtTemporaryName {
    Nothing,
    ThisUsersFolder,
    ThisUsersFolderOpenToOthers,
    LinkToAFolderOfThisUser,
    Fifo,
    File,
    AnotherUsersFolder,
};
Q_DECLARE_METATYPE(AtTemporaryName)

enum class Place {
    RuntimeFolder,
    TemporaryFolder,
    None,
};
Q_DECLARE_METATYPE(Place)

void InstanceFolderTest::placeOfTheFolder_data()
{
    // clang-format off
    QTest::addColumn<RuntimeFolder>("runtime");
    QTest::addColumn<AtTemporaryName>("atTemporaryName");
    QTest::addColumn<Place>("place");

    QTest::newRow("a private runtime folder holds it") << RuntimeFolder::Private << AtTemporaryName::Nothing << Place::RuntimeFolder;
    QTest::newRow("however long its path") << RuntimeFolder::TooLongForASocketAddress << AtTemporaryName::Nothing << Place::RuntimeFolder;
    QTest::newRow("no runtime folder: a new folder in the temporary folder") << RuntimeFolder::Unset << AtTemporaryName::Nothing << Place::TemporaryFolder;
    QTest::newRow("no runtime folder: the one an earlier start made") << RuntimeFolder::Unset << AtTemporaryName::ThisUsersFolder << Place::TemporaryFolder;
    QTest::newRow("a runtime folder the group may enter is passed over") << RuntimeFolder::OpenToGroup << AtTemporaryName::Nothing << Place::TemporaryFolder;
    QTest::newRow("a relative runtime folder is passed over") << RuntimeFolder::Relative << AtTemporaryName::Nothing << Place::TemporaryFolder;
    QTest::newRow("a runtime folder that is a link is passed over") << RuntimeFolder::LinkToAPrivateFolder << AtTemporaryName::Nothing << Place::TemporaryFolder;
    QTest::newRow("a folder of this user open to others is left alone") << RuntimeFolder::Unset << AtTemporaryName::ThisUsersFolderOpenToOthers << Place::None;
    QTest::newRow("a link to a folder of this user is left alone") << RuntimeFolder::Unset << AtTemporaryName::LinkToAFolderOfThisUser << Place::None;
    QTest::newRow("a FIFO is left alone") << RuntimeFolder::Unset << AtTemporaryName::Fifo << Place::None;
    QTest::newRow("a file is left alone") << RuntimeFolder::Unset << AtTemporaryName::File << Place::None;
    QTest::newRow("another user's folder is left alone") << RuntimeFolder::Unset << AtTemporaryName::AnotherUsersFolder << Place::None;
    // clang-format on
}

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool makePrivateFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

void InstanceFolderTest::placeOfTheFolder()
{
    QFETCH(RuntimeFolder, runtime);
    QFETCH(AtTemporaryName, atTemporaryName);
    QFETCH(Place, place);
    const QString runtimeFolder = runtime == RuntimeFolder::TooLongForASocketAddress ? path("runtime/" + QString(120, 'r')) : path("runtime");
    QVERIFY(makePrivateFolder(runtimeFolder));
    switch (runtime) {
    case RuntimeFolder::Unset:
        qunsetenv("XDG_RUNTIME_DIR");
        break;
    case RuntimeFolder::OpenToGroup:
        QVERIFY(QFile::setPermissions(runtimeFolder, kOwnerOnly | QFile::ReadGroup | QFile::ExeGroup));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
        break;
    case RuntimeFolder::Relative:
        QDir::setCurrent(directory_->path());
        qputenv("XDG_RUNTIME_DIR", "runtime");
        break;
    case RuntimeFolder::LinkToAPrivateFolder:
        QVERIFY(QFile::link(runtimeFolder, path("runtime-link")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("runtime-link")));
        break;
    default:
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
    }
    const QString temporaryName = temporaryInstanceFolder();
    switch (atTemporaryName) {
    case AtTemporaryName::Nothing:
        break;
    case AtTemporaryName::ThisUsersFolder:
        QVERIFY(makePrivateFolder(temporaryName));
        break;
    case AtTemporaryName::ThisUsersFolderOpenToOthers:
        QVERIFY(makePrivateFolder(temporaryName));
        QVERIFY(QFile::setPermissions(temporaryName, kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        break;
    case AtTemporaryName::LinkToAFolderOfThisUser:
        QVERIFY(makePrivateFolder(path("elsewhere")));
        QVERIFY(QFile::link(path("elsewhere"), temporaryName));
        break;
    case AtTemporaryName::Fifo:
        QVERIFY(::mkfifo(QFile::encodeName(temporaryName).constData(), 0600) == 0);
        break;
    case AtTemporaryName::File: {
        QFile file(temporaryName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
    }
    case AtTemporaryName::AnotherUsersFolder:
        if (::geteuid() != 0)
            QSKIP("a folder of another user needs root to make");
        QVERIFY(makePrivateFolder(temporaryName));
        QVERIFY(::chown(QFile::encodeName(temporaryName).constData(), 65534, 65534) == 0);
        break;
    }
    const struct stat before = statusOf(temporaryName);

    const std::optional<InstanceFolder> folder = InstanceFolder::open();
    QCOMPARE(folder.has_value(), place != Place::None);
    if (!folder) {
        const struct stat after = statusOf(temporaryName);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        return;
    }
    // Where a start listens, and that it can.
    const QString name = instanceName(ProgramFolder::at(directory_->path().toStdString()));
    RunningInstance start(folder->pathOf(name));
    QVERIFY(someoneListens(folder->pathOf(name)));
    const QString expectedFolder = place == Place::RuntimeFolder ? runtimeFolder : temporaryName;
    QVERIFY2(S_ISSOCK(statusOf(expectedFolder + '/' + name).st_mode), qPrintable(expectedFolder));
    const struct stat folderStatus = statusOf(expectedFolder);
    QVERIFY(S_ISDIR(folderStatus.st_mode));
    QCOMPARE(folderStatus.st_mode & 0777, mode_t(0700));
}

void InstanceFolderTest::aLongTemporaryFolderStillGivesOneWindow()
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString longFolder = path("tmp/" + QString(150, 't'));
    QVERIFY(QDir().mkpath(longFolder));
    qputenv("TMPDIR", QFile::encodeName(longFolder));
    const QString name = instanceName(ProgramFolder::at(directory_->path().toStdString()));

    const std::optional<InstanceFolder> firstFolder = InstanceFolder::open();
    QVERIFY(firstFolder);
    const FirstStart first(firstFolder->pathOf(name));
    const std::optional<InstanceFolder> secondFolder = InstanceFolder::open();
    QVERIFY(secondFolder);
    const RunningInstance second(secondFolder->pathOf(name));
    QVERIFY2(second.otherShown(), "the second start finds the first");
    QCOMPARE(first.showRequests.load(), 1);
}

QTEST_MAIN(InstanceFolderTest)
#include "tst_instancefolder.moc"
