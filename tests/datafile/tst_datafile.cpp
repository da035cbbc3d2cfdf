#include "datafile/DataFile.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(fs::perms)
Q_DECLARE_METATYPE(fs::file_type)

namespace {

std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

QStringList entriesOf(const fs::path &directory)
{
    QStringList names;
    for (const fs::directory_entry &entry : fs::directory_iterator(directory))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

std::u16string numbered(std::u16string_view stem, int number)
{
    std::u16string text(stem);
    for (char digit : std::to_string(number))
        text.push_back(char16_t(digit));
    return text;
}

// Writes count records, stopping at the first failed write; the result is what
// CloseDataFile says.
bool saveRecords(DataFile &file, int count)
{
    file.OpenDataFileForWriting();
    try {
        for (int i = 0; i < count; ++i)
            file.WriteRecord({numbered(u"caminó", i), numbered(u"señal", i), u"m"});
    } catch (const StepFailed &) {
    }
    return file.CloseDataFile();
}

// The bytes saveRecords writes, built without the code under test.
std::string savedBytes(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\"camin\xF3" + std::to_string(i) + "\",\"se\361al" + std::to_string(i) + "\",\"m\"\r\n";
    return bytes;
}

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

constexpr uid_t kNobody = 65534;

enum class User {
    Root,
    Nobody
};
enum class SaveResult {
    Refused = 0,
    Replaced = 1,
    SaverBroke = 2
};

// Runs save in a child process with the user's ids, as the program would run.
SaveResult saveAs(User user, const std::function<bool()> &save)
{
    const pid_t child = ::fork();
    if (child < 0)
        return SaveResult::SaverBroke;
    if (child == 0) {
        if (user == User::Nobody
            && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                || ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(int(SaveResult::SaverBroke));
        try {
            ::_exit(int(save() ? SaveResult::Replaced : SaveResult::Refused));
        } catch (const StepFailed &) {
            ::_exit(int(SaveResult::Refused));
        } catch (...) {
            ::_exit(int(SaveResult::SaverBroke));
        }
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return SaveResult::SaverBroke;
    return SaveResult(WEXITSTATUS(status));
}

} // namespace

Q_DECLARE_METATYPE(User)

class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathIsDatosTxtInTheGivenDirectory();
    void savesAndLoadsManyRecords();
    void saveCreatesAMissingFile_data();
    void saveCreatesAMissingFile();
    void readingAMissingFileFails();
    void nothingOpen();
    void usesTheGivenDirectoryNotTheCurrentOne();
    void aFolderNamedLikeTheDataFileIsRefused();
    void savingIntoAMissingDirectoryFails();
    void unfinishedSavesAreDiscarded_data();
    void unfinishedSavesAreDiscarded();
    void readOnlyFileIsNeverReplaced_data();
    void readOnlyFileIsNeverReplaced();
    void saveReplacesOnlyAFileThisUserMayWrite_data();
    void saveReplacesOnlyAFileThisUserMayWrite();
    void onlyARegularFileIsReadOrReplaced_data();
    void onlyARegularFileIsReadOrReplaced();
    void anUnknownFolderIsNoFolder_data();
    void anUnknownFolderIsNoFolder();
    void saveThroughALinkReplacesItsTarget_data();
    void saveThroughALinkReplacesItsTarget();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
    void fileSizeLimitKeepsThePreviousFile_data();
    void fileSizeLimitKeepsThePreviousFile();

private:
    fs::path directory() const { return fs::path(temporary_->path().toStdString()); }
    fs::path dataFile() const { return directory() / "Datos.txt"; }

    std::unique_ptr<QTemporaryDir> temporary_;
};

void TestDataFile::init()
{
    temporary_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporary_->isValid());
}

void TestDataFile::cleanup()
{
    // A failed test may leave read-only files or a mount behind.
    ::umount(directory().c_str());
    std::error_code error;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(directory(), error))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, error);
    temporary_.reset();
}

void TestDataFile::pathIsDatosTxtInTheGivenDirectory()
{
    QCOMPARE(QString::fromStdString(DataFilePath("/some/where").string()), QString("/some/where/Datos.txt"));
    QCOMPARE(QString::fromStdString(DataFilePath("rel").string()), QString("rel/Datos.txt"));
}

void TestDataFile::savesAndLoadsManyRecords()
{
    constexpr int kRecords = 32768;
    DataFile file(directory());
    QVERIFY(saveRecords(file, kRecords));
    QVERIFY(readBytes(dataFile()) == savedBytes(kRecords));
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));

    file.OpenDataFileForReading();
    Record record;
    for (int i = 0; i < kRecords; ++i) {
        QVERIFY(!file.AtEndOfDataFile());
        file.ReadRecord(record);
        QVERIFY(record == Record(numbered(u"caminó", i), numbered(u"señal", i), u"m"));
    }
    QVERIFY(file.AtEndOfDataFile());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.ReadRecord(record));
    QVERIFY(file.CloseDataFile());
}

void TestDataFile::saveCreatesAMissingFile_data()
{
    // clang-format off
    QTest::addColumn<int>("records");

    QTest::newRow("no records give an empty file") << 0;
    QTest::newRow("two records") << 2;
    // clang-format on
}

void TestDataFile::saveCreatesAMissingFile()
{
    QFETCH(int, records);

    const mode_t previousMask = ::umask(027);
    DataFile file(directory());
    const bool saved = saveRecords(file, records);
    ::umask(previousMask);

    QVERIFY(saved);
    QVERIFY(readBytes(dataFile()) == savedBytes(records));
    QCOMPARE(fs::file_size(dataFile()), savedBytes(records).size());
    QCOMPARE(fs::status(dataFile()).permissions(), fs::perms(0640));
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::readingAMissingFileFails()
{
    DataFile file(directory());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForReading());
    QVERIFY(file.AtEndOfDataFile());
    QVERIFY(file.CloseDataFile());
}

void TestDataFile::nothingOpen()
{
    writeBytes(dataFile(), kPreviousBytes);
    DataFile file(directory());
    QVERIFY(file.CloseDataFile());
    QVERIFY(file.CloseDataFile());
    QVERIFY(file.AtEndOfDataFile());
    Record record{u"?", u"?", u"?"};
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.ReadRecord(record));
    QVERIFY(record == Record(u"?", u"?", u"?"));
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.WriteRecord(Record(u"a", u"b", u"c")));

    file.OpenDataFileForReading();
    QVERIFY(file.CloseDataFile());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.ReadRecord(record));
    QVERIFY(readBytes(dataFile()) == kPreviousBytes);
}

void TestDataFile::usesTheGivenDirectoryNotTheCurrentOne()
{
    const fs::path elsewhere = directory() / "elsewhere";
    const fs::path home = directory() / "home";
    fs::create_directories(elsewhere);
    fs::create_directories(home);
    writeBytes(elsewhere / "Datos.txt", "\"wrong\",\"file\",\"x\"\r\n");
    writeBytes(home / "Datos.txt", kPreviousBytes);

    const fs::path previousDirectory = fs::current_path();
    fs::current_path(elsewhere);
    DataFile file(home);
    Record record;
    file.OpenDataFileForReading();
    file.ReadRecord(record);
    file.CloseDataFile();
    const bool saved = saveRecords(file, 1);
    fs::current_path(previousDirectory);

    QVERIFY(record.word1 == u"viejo");
    QVERIFY(saved);
    QVERIFY(readBytes(home / "Datos.txt") == savedBytes(1));
    QVERIFY(readBytes(elsewhere / "Datos.txt") == "\"wrong\",\"file\",\"x\"\r\n");
    QCOMPARE(entriesOf(elsewhere), QStringList("Datos.txt"));
}

void TestDataFile::aFolderNamedLikeTheDataFileIsRefused()
{
    fs::create_directory(dataFile());
    DataFile file(directory());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForReading());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForWriting());
    QVERIFY(fs::is_directory(dataFile()));
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::savingIntoAMissingDirectoryFails()
{
    DataFile file(directory() / "missing");
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForWriting());
    QVERIFY(file.CloseDataFile());
    QVERIFY(entriesOf(directory()).isEmpty());
}

enum class SaveEnd {
    UnencodableWord,
    Abandoned,
    OpenForReading,
    OpenForWriting,
    Destroyed
};

void TestDataFile::unfinishedSavesAreDiscarded_data()
{
    // clang-format off
    QTest::addColumn<SaveEnd>("end");

    QTest::newRow("a word that cannot be encoded fails the whole save") << SaveEnd::UnencodableWord;
    QTest::newRow("an abandoned save replaces nothing") << SaveEnd::Abandoned;
    QTest::newRow("opening for reading discards the save") << SaveEnd::OpenForReading;
    QTest::newRow("opening for writing discards the save") << SaveEnd::OpenForWriting;
    QTest::newRow("destroying the file object discards the save") << SaveEnd::Destroyed;
    // clang-format on
}

void TestDataFile::unfinishedSavesAreDiscarded()
{
    QFETCH(SaveEnd, end);
    writeBytes(dataFile(), kPreviousBytes);

    auto file = std::make_unique<DataFile>(directory());
    file->OpenDataFileForWriting();
    file->WriteRecord({u"uno", u"dos", u"c"});
    // Until it takes the old file's place the new one has no name that
    // another user could swap for a link, nor one a kill could leave behind.
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
    switch (end) {
    case SaveEnd::UnencodableWord:
        QVERIFY_THROWS_EXCEPTION(StepFailed, file->WriteRecord(Record(u"中", u"dos", u"c")));
        QVERIFY_THROWS_EXCEPTION(StepFailed, file->WriteRecord(Record(u"tres", u"cuatro", u"c")));
        QVERIFY(!file->CloseDataFile());
        break;
    case SaveEnd::Abandoned:
        file->AbandonSave();
        QVERIFY(file->CloseDataFile());
        break;
    case SaveEnd::OpenForReading: {
        file->OpenDataFileForReading();
        Record record;
        file->ReadRecord(record);
        QVERIFY(record.word1 == u"viejo");
        QVERIFY(file->CloseDataFile());
        break;
    }
    case SaveEnd::OpenForWriting:
        file->OpenDataFileForWriting();
        break;
    case SaveEnd::Destroyed:
        file.reset();
        break;
    }
    file.reset();

    QVERIFY(readBytes(dataFile()) == kPreviousBytes);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::readOnlyFileIsNeverReplaced_data()
{
    // clang-format off
    QTest::addColumn<fs::perms>("permissions");

    QTest::newRow("0444 read-only for all") << fs::perms(0444);
    QTest::newRow("0400 read-only for the owner") << fs::perms(0400);
    QTest::newRow("0555 read and execute") << fs::perms(0555);
    QTest::newRow("0000 no permission at all") << fs::perms(0000);
    // clang-format on
}

void TestDataFile::readOnlyFileIsNeverReplaced()
{
    QFETCH(fs::perms, permissions);
    writeBytes(dataFile(), kPreviousBytes);
    fs::permissions(dataFile(), permissions);

    DataFile file(directory());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForWriting());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.WriteRecord(Record(u"a", u"b", u"c")));
    QVERIFY(file.CloseDataFile());

    QCOMPARE(fs::status(dataFile()).permissions(), permissions);
    QVERIFY(readBytes(dataFile()) == kPreviousBytes);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::saveReplacesOnlyAFileThisUserMayWrite_data()
{
    // clang-format off
    QTest::addColumn<fs::perms>("permissions");
    QTest::addColumn<User>("owner");
    QTest::addColumn<User>("saver");
    QTest::addColumn<bool>("replaced");

    const auto addRow = [](const char *name, int permissions, User owner, User saver, bool replaced) {
        QTest::newRow(name) << fs::perms(permissions) << owner << saver << replaced;
    };
    addRow("0640, root saves its own file", 0640, User::Root, User::Root, true);
    addRow("0600, root saves its own file", 0600, User::Root, User::Root, true);
    addRow("0777, root saves its own file", 0777, User::Root, User::Root, true);
    addRow("0460, root may write with the group's bit", 0460, User::Root, User::Root, true);
    addRow("0402, root may write with others' bit", 0402, User::Root, User::Root, true);
    addRow("0200 write-only, root", 0200, User::Root, User::Root, true);
    addRow("0640, a user saves its own file", 0640, User::Nobody, User::Nobody, true);
    addRow("0600, a user saves its own file", 0600, User::Nobody, User::Nobody, true);
    addRow("0200 write-only, a user saves its own file", 0200, User::Nobody, User::Nobody, true);
    addRow("0460, only the group may write, not the owner", 0460, User::Nobody, User::Nobody, false);
    addRow("0402, only others may write, not the owner", 0402, User::Nobody, User::Nobody, false);
    addRow("0644 of root, a user may not write it", 0644, User::Root, User::Nobody, false);
    addRow("0666 of root, a user could write it but cannot keep its owner", 0666, User::Root, User::Nobody, false);
    addRow("0600 of a user, root keeps it that user's", 0600, User::Nobody, User::Root, true);
    addRow("0640 of a user, root keeps it that user's", 0640, User::Nobody, User::Root, true);
    // clang-format on
}

void TestDataFile::saveReplacesOnlyAFileThisUserMayWrite()
{
    QFETCH(fs::perms, permissions);
    QFETCH(User, owner);
    QFETCH(User, saver);
    QFETCH(bool, replaced);
    if (::geteuid() != 0)
        QSKIP("saving as another user needs root");

    // The folder belongs to the other user, so that only the file's own
    // permissions decide.
    QCOMPARE(::chown(directory().c_str(), kNobody, kNobody), 0);
    writeBytes(dataFile(), kPreviousBytes);
    const uid_t ownerId = owner == User::Nobody ? kNobody : 0;
    QCOMPARE(::chown(dataFile().c_str(), ownerId, ownerId), 0);
    fs::permissions(dataFile(), permissions);

    const SaveResult result = saveAs(saver, [this] {
        DataFile file(directory());
        return saveRecords(file, 3);
    });
    QCOMPARE(result, replaced ? SaveResult::Replaced : SaveResult::Refused);

    struct stat status = {};
    QCOMPARE(::stat(dataFile().c_str(), &status), 0);
    QCOMPARE(fs::perms(status.st_mode & 07777), permissions);
    QCOMPARE(status.st_uid, ownerId);
    QCOMPARE(status.st_gid, gid_t(ownerId));
    QVERIFY(readBytes(dataFile()) == (replaced ? savedBytes(3) : kPreviousBytes));
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::onlyARegularFileIsReadOrReplaced_data()
{
    // clang-format off
    QTest::addColumn<fs::file_type>("kind");
    QTest::addColumn<bool>("throughALink");

    for (const bool link : {false, true}) {
        const char *how = link ? "a link to " : "";
        QTest::addRow("%sa FIFO", how) << fs::file_type::fifo << link;
        QTest::addRow("%sa device", how) << fs::file_type::character << link;
        QTest::addRow("%sa socket", how) << fs::file_type::socket << link;
        QTest::addRow("%sa folder", how) << fs::file_type::directory << link;
    }
    // clang-format on
}

void TestDataFile::onlyARegularFileIsReadOrReplaced()
{
    QFETCH(fs::file_type, kind);
    QFETCH(bool, throughALink);
    if (kind == fs::file_type::character && ::geteuid() != 0)
        QSKIP("making a device node needs root");

    const fs::path node = throughALink ? directory() / "node" : dataFile();
    int socketHandle = -1;
    switch (kind) {
    case fs::file_type::fifo:
        QCOMPARE(::mkfifo(node.c_str(), 0666), 0);
        break;
    case fs::file_type::character:
        // The null device, made here so that a faulty save replaces this copy.
        QCOMPARE(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        break;
    case fs::file_type::socket: {
        socketHandle = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(node.native().size() < sizeof address.sun_path);
        node.native().copy(address.sun_path, node.native().size());
        QCOMPARE(::bind(socketHandle, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        break;
    }
    default:
        fs::create_directory(node);
        break;
    }
    if (throughALink)
        fs::create_symlink("node", dataFile());
    const QStringList entries = entriesOf(directory());

    DataFile file(directory());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForReading());
    QVERIFY(file.AtEndOfDataFile());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForWriting());
    QVERIFY(file.CloseDataFile());
    if (socketHandle >= 0)
        ::close(socketHandle);

    QCOMPARE(fs::symlink_status(node).type(), kind);
    QCOMPARE(fs::is_symlink(dataFile()), throughALink);
    QCOMPARE(entriesOf(directory()), entries);
}

void TestDataFile::anUnknownFolderIsNoFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("folder");

    QTest::newRow("the program's folder was not found") << QString();
    QTest::newRow("a folder relative to the current one") << QString(".");
    // clang-format on
}

void TestDataFile::anUnknownFolderIsNoFolder()
{
    QFETCH(QString, folder);
    writeBytes(dataFile(), kPreviousBytes);

    const fs::path previousDirectory = fs::current_path();
    fs::current_path(directory());
    DataFile file(folder.toStdString());
    bool readFailed = false;
    try {
        file.OpenDataFileForReading();
    } catch (const StepFailed &) {
        readFailed = true;
    }
    bool writeFailed = false;
    try {
        file.OpenDataFileForWriting();
    } catch (const StepFailed &) {
        writeFailed = true;
    }
    const bool closed = file.CloseDataFile();
    fs::current_path(previousDirectory);

    QVERIFY(readFailed);
    QVERIFY(writeFailed);
    QVERIFY(closed);
    QVERIFY(readBytes(dataFile()) == kPreviousBytes);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::saveThroughALinkReplacesItsTarget_data()
{
    // clang-format off
    QTest::addColumn<bool>("targetExists");

    QTest::newRow("link to a file") << true;
    QTest::newRow("link to a missing file") << false;
    // clang-format on
}

void TestDataFile::saveThroughALinkReplacesItsTarget()
{
    QFETCH(bool, targetExists);
    const fs::path store = directory() / "store";
    fs::create_directory(store);
    if (targetExists) {
        writeBytes(store / "real.txt", kPreviousBytes);
        fs::permissions(store / "real.txt", fs::perms(0640));
    }
    fs::create_symlink("store/real.txt", dataFile());

    DataFile file(directory());
    QVERIFY(saveRecords(file, 2));

    QVERIFY(fs::is_symlink(dataFile()));
    QCOMPARE(QString::fromStdString(fs::read_symlink(dataFile()).string()), QString("store/real.txt"));
    QVERIFY(readBytes(store / "real.txt") == savedBytes(2));
    if (targetExists)
        QCOMPARE(fs::status(store / "real.txt").permissions(), fs::perms(0640));
    QCOMPARE(entriesOf(directory()), QStringList({"Datos.txt", "store"}));
    QCOMPARE(entriesOf(store), QStringList("real.txt"));
}

void TestDataFile::fullDiskKeepsThePreviousFile_data()
{
    // clang-format off
    QTest::addColumn<int>("records");

    // The disk holds 64 KiB and the previous file takes 16 of them.
    QTest::newRow("the disk fills while writing") << 10000;
    QTest::newRow("the disk fills on the last flush") << 1800;
    // clang-format on
}

void TestDataFile::fullDiskKeepsThePreviousFile()
{
    QFETCH(int, records);
    if (::geteuid() != 0)
        QSKIP("mounting a small disk needs root");
    if (::mount("tmpfs", directory().c_str(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a small disk here");

    const std::string previous = savedBytes(500);
    QVERIFY(previous.size() > 12 * 1024 && previous.size() <= 16 * 1024);
    QVERIFY(savedBytes(1800).size() > 48 * 1024);
    writeBytes(dataFile(), previous);
    QVERIFY(readBytes(dataFile()) == previous);

    DataFile file(directory());
    QVERIFY(!saveRecords(file, records));

    QVERIFY(readBytes(dataFile()) == previous);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
    QCOMPARE(::umount(directory().c_str()), 0);
}

void TestDataFile::fileSizeLimitKeepsThePreviousFile_data()
{
    // clang-format off
    QTest::addColumn<int>("records");

    QTest::newRow("the limit is met while writing") << 10000;
    QTest::newRow("the limit is met on the last flush") << 500;
    // clang-format on
}

void TestDataFile::fileSizeLimitKeepsThePreviousFile()
{
    QFETCH(int, records);
    constexpr rlim_t kLimit = 8 * 1024;
    QVERIFY(savedBytes(records).size() > kLimit);
    const std::string previous = savedBytes(1000);
    writeBytes(dataFile(), previous);

    enum ChildResult {
        SaveFailed = 0,
        SaveReplacedTheFile = 1,
        ChildBroke = 2
    };
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlimit limit{kLimit, kLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
            ::_exit(ChildBroke);
        try {
            DataFile file(directory());
            ::_exit(saveRecords(file, records) ? SaveReplacedTheFile : SaveFailed);
        } catch (...) {
            ::_exit(ChildBroke);
        }
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), int(SaveFailed));

    QVERIFY(readBytes(dataFile()) == previous);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

QTEST_APPLESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
