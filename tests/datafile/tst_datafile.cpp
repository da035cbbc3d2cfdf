#include "DataFileHelpers.h"
#include "OddFiles.h"
#include "datafile/DataFile.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(fs::perms)
Q_DECLARE_METATYPE(fs::file_type)

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

enum class SaveResult {
    Refused = 0,
    Replaced = 1
};

const Ids kRoot{};
const Ids kNobodyAlone{kNobody, kNobody, {}};
const Ids kNobodyInSharedGroup{kNobody, kNobody, {kSharedGroup}};

// Sets a file's or folder's append-only and immutable flags (chattr); false
// where the file system has none.
bool setFileFlags(const fs::path &path, int flags)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    return set;
}

} // namespace

Q_DECLARE_METATYPE(Ids)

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
    void onlyAFileHeldWholeIsReplaced_data();
    void onlyAFileHeldWholeIsReplaced();
    void theRestOfTheFileIsWrittenBack_data();
    void theRestOfTheFileIsWrittenBack();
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
    void aKilledSavesTemporaryIsTakenBack();
    void nothingIsNamedWhereTheRenameIsRefused_data();
    void nothingIsNamedWhereTheRenameIsRefused();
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
    // A failed test may leave read-only or append-only files or a mount behind.
    ::umount(directory().c_str());
    setFileFlags(directory(), 0);
    std::error_code error;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(directory(), error)) {
        setFileFlags(entry.path(), 0);
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, error);
    }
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
        QVERIFY(file.ReadRecord(record).whole());
        QVERIFY(record == Record(numbered(u"caminó", i), numbered(u"señal", i), u"m"));
    }
    QVERIFY(file.AtEndOfDataFile());
    QCOMPARE(file.ReadRecord(record).fieldsRead, 0);
    file.CloseDataFile();
    QCOMPARE(file.HeldOfDataFile(), DataFile::Held::WholeFile);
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
    QCOMPARE(file.HeldOfDataFile(), DataFile::Held::NoFile);
    file.CloseDataFile();
    QVERIFY(entriesOf(directory()).isEmpty());
}

void TestDataFile::nothingOpen()
{
    writeBytes(dataFile(), kPreviousBytes);
    DataFile file(directory());
    file.CloseDataFile();
    file.CloseDataFile();
    QVERIFY(file.AtEndOfDataFile());
    Record record{u"?", u"?", u"?"};
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.ReadRecord(record));
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.KeepRestOfDataFile());
    QVERIFY(record == Record(u"?", u"?", u"?"));
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.WriteRecord(Record(u"a", u"b", u"c")));
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.CommitSave());

    file.OpenDataFileForReading();
    file.CloseDataFile();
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
    const bool saved = loadAndSave(file, 1);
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
    file.CloseDataFile();
    QVERIFY(entriesOf(directory()).isEmpty());
}

enum class SaveEnd {
    UnencodableWord,
    ClosedUncommitted,
    OpenForReading,
    OpenForWriting,
    Destroyed
};

void TestDataFile::unfinishedSavesAreDiscarded_data()
{
    // clang-format off
    QTest::addColumn<SaveEnd>("end");

    QTest::newRow("a word that cannot be encoded fails the whole save") << SaveEnd::UnencodableWord;
    QTest::newRow("closing a save not committed discards it") << SaveEnd::ClosedUncommitted;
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
    QVERIFY(readToTheEnd(*file));
    file->OpenDataFileForWriting();
    file->WriteRecord({u"uno", u"dos", u"c"});
    // Until it takes the old file's place the new one has no name that
    // another user could swap for a link, nor one a kill could leave behind.
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
    switch (end) {
    case SaveEnd::UnencodableWord:
        QVERIFY_THROWS_EXCEPTION(StepFailed, file->WriteRecord(Record(u"中", u"dos", u"c")));
        QVERIFY_THROWS_EXCEPTION(StepFailed, file->WriteRecord(Record(u"tres", u"cuatro", u"c")));
        QVERIFY_THROWS_EXCEPTION(StepFailed, file->CommitSave());
        break;
    case SaveEnd::ClosedUncommitted:
        file->CloseDataFile();
        QVERIFY_THROWS_EXCEPTION(StepFailed, file->CommitSave());
        break;
    case SaveEnd::OpenForReading: {
        file->OpenDataFileForReading();
        Record record;
        file->ReadRecord(record);
        QVERIFY(record.word1 == u"viejo");
        file->CloseDataFile();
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

enum class ReadBeforeSave {
    Never,
    ToTheEnd,
    PartWay,
    ToTheEndThenForgotten,
    NoFile,
    NoFileThenOneAppeared,
    FifoThenAFile,
    FifoThenNothingThenASave
};

void TestDataFile::onlyAFileHeldWholeIsReplaced_data()
{
    // clang-format off
    QTest::addColumn<ReadBeforeSave>("read");
    QTest::addColumn<bool>("replaced");

    using enum ReadBeforeSave;
    QTest::newRow("a file never read is kept") << Never << false;
    QTest::newRow("a file read to its end is replaced") << ToTheEnd << true;
    QTest::newRow("a file read part-way is kept") << PartWay << false;
    QTest::newRow("a file whose read was forgotten is kept") << ToTheEndThenForgotten << false;
    QTest::newRow("no file before, none now: one is made") << NoFile << true;
    QTest::newRow("no file at the read: one made since is replaced, the last save wins") << NoFileThenOneAppeared << true;
    QTest::newRow("a file that could not be read at all is kept") << FifoThenAFile << false;
    QTest::newRow("after a failed read, a save that made the file may replace it again") << FifoThenNothingThenASave << true;
    // clang-format on
}

void TestDataFile::onlyAFileHeldWholeIsReplaced()
{
    QFETCH(ReadBeforeSave, read);
    QFETCH(bool, replaced);
    const std::string threeRecords = savedBytes(3);
    if (read != ReadBeforeSave::NoFile && read != ReadBeforeSave::NoFileThenOneAppeared)
        writeBytes(dataFile(), threeRecords);

    DataFile file(directory());
    Record record;
    switch (read) {
    case ReadBeforeSave::Never:
        break;
    case ReadBeforeSave::ToTheEnd:
        QVERIFY(readToTheEnd(file));
        break;
    case ReadBeforeSave::PartWay:
        file.OpenDataFileForReading();
        file.ReadRecord(record);
        file.CloseDataFile();
        break;
    case ReadBeforeSave::ToTheEndThenForgotten:
        QVERIFY(readToTheEnd(file));
        file.ForgetLastRead();
        break;
    case ReadBeforeSave::NoFile:
        QVERIFY(!readToTheEnd(file));
        break;
    case ReadBeforeSave::NoFileThenOneAppeared:
        QVERIFY(!readToTheEnd(file));
        writeBytes(dataFile(), threeRecords);
        break;
    case ReadBeforeSave::FifoThenAFile:
    case ReadBeforeSave::FifoThenNothingThenASave:
        fs::remove(dataFile());
        QVERIFY(makeFileOfKind(fs::file_type::fifo, dataFile()));
        QVERIFY(!readToTheEnd(file));
        fs::remove(dataFile());
        if (read == ReadBeforeSave::FifoThenAFile)
            writeBytes(dataFile(), threeRecords);
        else
            QVERIFY(saveRecords(file, 1));
        break;
    }

    bool saved = false;
    try {
        saved = saveRecords(file, 2);
    } catch (const StepFailed &) {
    }
    QCOMPARE(saved, replaced);
    QVERIFY(readBytes(dataFile()) == (replaced ? savedBytes(2) : threeRecords));
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

enum class ThenRead {
    Nothing,
    AFileToItsEnd,
    AFileThatFails
};

Q_DECLARE_METATYPE(ThenRead)

void TestDataFile::theRestOfTheFileIsWrittenBack_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("recordsRead");
    QTest::addColumn<ThenRead>("then");
    QTest::addColumn<QByteArray>("rest");

    const QByteArray five = QByteArray::fromStdString(savedBytes(5));
    const QByteArray lastThree = five.mid(QByteArray::fromStdString(savedBytes(2)).size());
    QTest::newRow("the records not read follow the records saved") << five << 2 << ThenRead::Nothing << lastThree;
    QTest::newRow("further fields of a line stay as they were")
        << QByteArray("\"a\",\"b\",\"c\",\"d\",\"e\"\r\n\"f\"\r\n") << 1 << ThenRead::Nothing << QByteArray("\"d\",\"e\"\r\n\"f\"\r\n");
    QTest::newRow("blank lines, lone line ends and any byte stay as they were")
        << QByteArray("a,b,c\r\n\r\n\n  x\x81\0y\rz", 18) << 1 << ThenRead::Nothing << QByteArray("\r\n\n  x\x81\0y\rz", 11);
    QTest::newRow("nothing past the records read writes nothing more") << five << 5 << ThenRead::Nothing << QByteArray();
    QTest::newRow("a later read to the end drops the rest") << five << 2 << ThenRead::AFileToItsEnd << QByteArray();
    // So that the rest goes only with a read that replaces it.
    QTest::newRow("a later read that fails keeps the rest") << five << 2 << ThenRead::AFileThatFails << lastThree;
    // clang-format on
}

void TestDataFile::theRestOfTheFileIsWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, recordsRead);
    QFETCH(ThenRead, then);
    QFETCH(QByteArray, rest);
    writeBytes(dataFile(), bytes.toStdString());

    DataFile file(directory());
    file.OpenDataFileForReading();
    Record record;
    for (int i = 0; i < recordsRead; ++i)
        QVERIFY(file.ReadRecord(record).whole());
    file.KeepRestOfDataFile();
    QVERIFY(file.AtEndOfDataFile());
    file.CloseDataFile();
    QCOMPARE(file.HeldOfDataFile(), DataFile::Held::WholeFile);
    switch (then) {
    case ThenRead::Nothing:
        break;
    case ThenRead::AFileToItsEnd:
        writeBytes(dataFile(), savedBytes(4));
        QVERIFY(readToTheEnd(file));
        break;
    case ThenRead::AFileThatFails:
        fs::remove(dataFile());
        QVERIFY(makeFileOfKind(fs::file_type::fifo, dataFile()));
        QVERIFY(!readToTheEnd(file));
        fs::remove(dataFile());
        break;
    }

    // The rest follows every save, not only the first.
    for (int save = 0; save < 2; ++save) {
        QVERIFY(saveRecords(file, 1));
        QCOMPARE(QByteArray::fromStdString(readBytes(dataFile())), QByteArray::fromStdString(savedBytes(1)) + rest);
    }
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
    readToTheEnd(file);
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForWriting());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.WriteRecord(Record(u"a", u"b", u"c")));
    file.CloseDataFile();

    QCOMPARE(fs::status(dataFile()).permissions(), permissions);
    // So that the test can read it without root.
    fs::permissions(dataFile(), fs::perms::owner_read, fs::perm_options::add);
    QVERIFY(readBytes(dataFile()) == kPreviousBytes);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::saveReplacesOnlyAFileThisUserMayWrite_data()
{
    // clang-format off
    QTest::addColumn<fs::perms>("permissions");
    QTest::addColumn<uid_t>("owner");
    QTest::addColumn<gid_t>("group");
    QTest::addColumn<Ids>("saver");
    QTest::addColumn<bool>("replaced");

    const auto addRow = [](const char *name, int permissions, uid_t owner, gid_t group, const Ids &saver, bool replaced) {
        QTest::newRow(name) << fs::perms(permissions) << owner << group << saver << replaced;
    };
    addRow("0640, root saves its own file", 0640, 0, 0, kRoot, true);
    addRow("0600, root saves its own file", 0600, 0, 0, kRoot, true);
    addRow("0777, root saves its own file", 0777, 0, 0, kRoot, true);
    addRow("0460, root may write with the group's bit", 0460, 0, 0, kRoot, true);
    addRow("0402, root may write with others' bit", 0402, 0, 0, kRoot, true);
    addRow("0200 write-only, root reads and saves it", 0200, 0, 0, kRoot, true);
    addRow("0640, a user saves its own file", 0640, kNobody, kNobody, kNobodyAlone, true);
    addRow("0600, a user saves its own file", 0600, kNobody, kNobody, kNobodyAlone, true);
    addRow("0200 write-only, a user cannot read its own file, so it is kept", 0200, kNobody, kNobody, kNobodyAlone, false);
    addRow("0460, only the group may write, not the owner", 0460, kNobody, kNobody, kNobodyAlone, false);
    addRow("0402, only others may write, not the owner", 0402, kNobody, kNobody, kNobodyAlone, false);
    addRow("0644 of root, a user may not write it", 0644, 0, 0, kNobodyAlone, false);
    addRow("0666 of root, a user could write it but cannot keep its owner", 0666, 0, 0, kNobodyAlone, false);
    addRow("0600 of a user, root keeps it that user's", 0600, kNobody, kNobody, kRoot, true);
    addRow("0640 of a user, root keeps it that user's", 0640, kNobody, kNobody, kRoot, true);
    addRow("0640 of a user in root's group, root keeps the user and the group", 0640, kNobody, 0, kRoot, true);
    addRow("0660 of a user in a group it shares, the user keeps the group", 0660, kNobody, kSharedGroup, kNobodyInSharedGroup, true);
    addRow("0660 in a group the user has left, the group cannot be kept", 0660, kNobody, kSharedGroup, kNobodyAlone, false);
    addRow("0664 of another user of the group, a member cannot keep its owner", 0664, kOtherUser, kSharedGroup, kNobodyInSharedGroup, false);
    // clang-format on
}

void TestDataFile::saveReplacesOnlyAFileThisUserMayWrite()
{
    QFETCH(fs::perms, permissions);
    QFETCH(uid_t, owner);
    QFETCH(gid_t, group);
    QFETCH(Ids, saver);
    QFETCH(bool, replaced);
    if (::geteuid() != 0)
        QSKIP("saving as another user needs root");

    // The folder belongs to the other user, so that only the file's own
    // permissions decide.
    QCOMPARE(::chown(directory().c_str(), kNobody, kNobody), 0);
    writeBytes(dataFile(), kPreviousBytes);
    QCOMPARE(::chown(dataFile().c_str(), owner, group), 0);
    fs::permissions(dataFile(), permissions);

    const int result = runAs(saver, [this] {
        DataFile file(directory());
        try {
            return int(loadAndSave(file, 3) ? SaveResult::Replaced : SaveResult::Refused);
        } catch (const StepFailed &) {
            return int(SaveResult::Refused);
        }
    });
    QCOMPARE(result, int(replaced ? SaveResult::Replaced : SaveResult::Refused));

    struct stat status = {};
    QCOMPARE(::stat(dataFile().c_str(), &status), 0);
    QCOMPARE(fs::perms(status.st_mode & 07777), permissions);
    QCOMPARE(status.st_uid, owner);
    QCOMPARE(status.st_gid, group);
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
    QVERIFY(makeFileOfKind(kind, node));
    if (throughALink)
        QVERIFY(makeFileOfKind(fs::file_type::symlink, dataFile(), "node"));
    const QStringList entries = entriesOf(directory());

    DataFile file(directory());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForReading());
    QVERIFY(file.AtEndOfDataFile());
    QVERIFY_THROWS_EXCEPTION(StepFailed, file.OpenDataFileForWriting());
    file.CloseDataFile();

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
    const bool read = readToTheEnd(file);
    bool writeFailed = false;
    try {
        file.OpenDataFileForWriting();
    } catch (const StepFailed &) {
        writeFailed = true;
    }
    file.CloseDataFile();
    fs::current_path(previousDirectory);

    QVERIFY(!read);
    QVERIFY(writeFailed);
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
    QCOMPARE(readToTheEnd(file), targetExists);
    QVERIFY(saveRecords(file, 2));

    QVERIFY(fs::is_symlink(dataFile()));
    QCOMPARE(QString::fromStdString(fs::read_symlink(dataFile()).string()), QString("store/real.txt"));
    QVERIFY(readBytes(store / "real.txt") == savedBytes(2));
    if (targetExists)
        QCOMPARE(fs::status(store / "real.txt").permissions(), fs::perms(0640));
    QCOMPARE(entriesOf(directory()), QStringList({"Datos.txt", "store"}));
    QCOMPARE(entriesOf(store), QStringList("real.txt"));
}

void TestDataFile::aKilledSavesTemporaryIsTakenBack()
{
    // What a save killed between naming its new file and the rename leaves.
    writeBytes(dataFile(), kPreviousBytes);
    writeBytes(directory() / ".Datos.txt.saving", savedBytes(7));
    fs::permissions(directory() / ".Datos.txt.saving", fs::perms(0600));

    DataFile file(directory());
    QVERIFY(loadAndSave(file, 2));
    QVERIFY(readBytes(dataFile()) == savedBytes(2));
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

void TestDataFile::nothingIsNamedWhereTheRenameIsRefused_data()
{
    // clang-format off
    QTest::addColumn<bool>("onTheFolder");
    QTest::addColumn<int>("flags");

    QTest::newRow("an append-only folder") << true << int(FS_APPEND_FL);
    QTest::newRow("an append-only data file") << false << int(FS_APPEND_FL);
    QTest::newRow("an immutable data file") << false << int(FS_IMMUTABLE_FL);
    // clang-format on
}

void TestDataFile::nothingIsNamedWhereTheRenameIsRefused()
{
    QFETCH(bool, onTheFolder);
    QFETCH(int, flags);
    if (::geteuid() != 0)
        QSKIP("marking a file append-only or immutable needs root");
    writeBytes(dataFile(), kPreviousBytes);
    DataFile file(directory());
    QVERIFY(readToTheEnd(file));
    if (!setFileFlags(onTheFolder ? directory() : dataFile(), flags))
        QSKIP("this file system has no append-only or immutable files");

    // However many saves are refused, no temporary piles up.
    for (int save = 0; save < 3; ++save) {
        QVERIFY_THROWS_EXCEPTION(StepFailed, saveRecords(file, 2));
        QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
    }
    QVERIFY(setFileFlags(onTheFolder ? directory() : dataFile(), 0));
    QVERIFY(readBytes(dataFile()) == kPreviousBytes);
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
    QVERIFY(!loadAndSave(file, records));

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

    const int result = runAs(Ids{::geteuid(), ::getegid(), {}}, [this, records] {
        const rlimit limit{kLimit, kLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
            return 100;
        DataFile file(directory());
        return int(loadAndSave(file, records) ? SaveResult::Replaced : SaveResult::Refused);
    });
    QCOMPARE(result, int(SaveResult::Refused));

    QVERIFY(readBytes(dataFile()) == previous);
    QCOMPARE(entriesOf(directory()), QStringList("Datos.txt"));
}

QTEST_APPLESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
