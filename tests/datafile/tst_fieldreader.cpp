#include "OddFiles.h"
#include "datafile/FieldReader.h"
#include "datafile/StepFailed.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <fstream>
#include <limits>

using Records = QList<QStringList>;

namespace {

constexpr std::size_t kWholeInput = std::numeric_limits<std::size_t>::max();

QString toQString(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

class TestFieldReader : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void fillsCellsOneByOne();
    void readsTheRestAsItStands_data();
    void readsTheRestAsItStands();
    void onlyARegularFileOpens_data();
    void onlyARegularFileOpens();
    void reportsReadFailures();
    void aReadFailureKeepsTheFieldsReadWhole_data();
    void aReadFailureKeepsTheFieldsReadWhole();
};

// Each row gives a file's bytes, the records read from it, whether the end is
// then met, and what the next ReadRecord, which the end of the file always cuts
// short, reads into the cells {"?", "?", "?"}. Every row also runs with the
// bytes cut into chunks of 1, 2, 3 and 5 bytes, so that no rule depends on
// where a chunk ends: a quote, a comma or a CR, LF or both fall at a chunk's
// end or start in one or another.
void TestFieldReader::readsRecords_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::size_t>("chunkSize");
    QTest::addColumn<Records>("records");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QStringList>("cutRecord");

    const QStringList noField{"?", "?", "?"};
    const auto addRow = [](const char *name, const QByteArray &bytes, const Records &records,
                           bool atEnd, const QStringList &cutRecord) {
        QTest::newRow(name) << bytes << kWholeInput << records << atEnd << cutRecord;
        for (const std::size_t chunkSize : {1UL, 2UL, 3UL, 5UL})
            QTest::addRow("%s, %zu bytes at a time", name, chunkSize)
                    << bytes << chunkSize << records << atEnd << cutRecord;
    };

    addRow("a record's fields on several lines",
           "\"alto\"\r\n\"bajo\",\"c\"\r\n", {{"alto", "bajo", "c"}}, true, noField);
    addRow("further fields of a line go to the next record",
           "a,b,c,d,e\r\nf\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}, true, noField);
    addRow("spaces before fields are skipped",
           "  \"a\",   b,\"c\"\r\n", {{"a", "b", "c"}}, true, noField);
    addRow("a quoted field keeps commas and spaces",
           "\" a, b \",\"c\",\"d\"\r\n", {{" a, b ", "c", "d"}}, true, noField);
    addRow("an unquoted field drops trailing spaces",
           "a  ,b ,c   \r\n", {{"a", "b", "c"}}, true, noField);
    addRow("nothing before a comma or line end is an empty field",
           ",,\r\n", {{"", "", ""}}, true, noField);
    addRow("an empty line gives one empty field",
           "a\r\n\r\nb\r\n", {{"a", "", "b"}}, true, noField);
    addRow("a last record without a line end is read whole",
           "\"a\",\"b\",\"c\"", {{"a", "b", "c"}}, true, noField);
    addRow("length 0 is at end at once and has no field",
           "", {}, true, noField);
    addRow("a file ending in spaces is not at end, but holds no further record",
           "\"a\",\"b\",\"c\"\r\n  ", {{"a", "b", "c"}}, false, noField);
    addRow("a file as written reads back and is then at end",
           "\"alto\",\"bajo\",\"c\"\r\n\"sol\",\"luna\",\"\"\r\n\"ni\xF1o\",\"ni\xF1" "a\",\"g\"\r\n",
           Records({{"alto", "bajo", "c"}, {"sol", "luna", ""}, {"niño", "niña", "g"}}), true,
           noField);
    addRow("an empty type written as \"\" reads back empty",
           "\"a\",\"b\",\"\"\r\n", {{"a", "b", ""}}, true, noField);
    addRow("commas and outer blanks between quotes are kept",
           "\"  s\xED, no \",\" \t\",\",\"\r\n", {{"  sí, no ", " \t", ","}}, true, noField);
    addRow("an empty line after the last record holds no further record",
           "\"a\",\"b\",\"c\"\r\n\r\n", {{"a", "b", "c"}}, false, noField);
    addRow("blank lines between records are skipped",
           "\"a\",\"b\",\"c\"\r\n\r\n\r\n\"d\",\"e\",\"f\"\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}, true,
           noField);
    addRow("blank lines at the start are skipped",
           "\r\n\n\r\"a\",\"b\",\"c\"\r\n", {{"a", "b", "c"}}, true, noField);
    addRow("lines of blanks and tabs between records are skipped",
           "a,b,c\r\n \t \r\n\t\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}, true, noField);
    addRow("LF CR line ends give whole records",
           "\"a\",\"b\",\"c\"\n\r\"d\",\"e\",\"f\"\n\r", {{"a", "b", "c"}, {"d", "e", "f"}}, false, noField);
    addRow("an empty quoted word 1 is still a record",
           "\"\",\"b\",\"c\"\r\n\"d\",\"e\",\"f\"\r\n", {{"", "b", "c"}, {"d", "e", "f"}}, true, noField);
    addRow("an empty unquoted word 1 is still a record",
           ",b,c\r\n", {{"", "b", "c"}}, true, noField);
    addRow("an empty line inside a record is still an empty field",
           "\"a\"\r\n\r\n\"c\"\r\n\"d\",\"e\",\"f\"\r\n", {{"a", "", "c"}, {"d", "e", "f"}}, true, noField);
    addRow("a line of two fields takes its third from the next line",
           "\"a\",\"b\"\r\n\"c\",\"d\",\"e\"\r\n", {{"a", "b", "c"}}, false, {"d", "e", "?"});
    addRow("a hand-made line of unquoted fields with spaces around commas",
           "alto , bajo ,  c\r\n", {{"alto", "bajo", "c"}}, true, noField);
    addRow("n tilde and a acute are one byte each",
           "\"a\xF1o\",\"m\xE1s\",\"c\"\r\n", {{"año", "más", "c"}}, true, noField);
    addRow("LF-only line ends",
           "\"a\"\n\"b\"\n\"c\"\n", {{"a", "b", "c"}}, true, noField);
    addRow("CR-only line ends",
           "\"a\"\r\"b\"\r\"c\"\r", {{"a", "b", "c"}}, true, noField);
    addRow("CR LF is one line end but LF CR is two inside a record",
           "a\r\nb\n\rc\r\n", {{"a", "b", ""}}, false, {"c", "?", "?"});
    addRow("tabs and spaces around unquoted fields and before quoted ones",
           "\t a \t,\tb\t\t, \t\"c\"\r\n", {{"a", "b", "c"}}, true, noField);
    addRow("a missing closing quote ends at the line end",
           "\"abc\r\n\"d\",\"e\"\r\n", {{"abc", "d", "e"}}, true, noField);
    addRow("a missing closing quote ends at the end of the file",
           "\"a\",\"b\",\"c, d", {{"a", "b", "c, d"}}, true, noField);
    addRow("text after a closing quote is skipped",
           "\"a\"xyz,\"b\" ,\"c\"\"junk\"\r\n", {{"a", "b", "c"}}, true, noField);
    addRow("a double quote inside an unquoted field reads as an apostrophe",
           "O\"Neil,b\"\",c\r\n", {{"O'Neil", "b''", "c"}}, true, noField);
    addRow("a NUL byte is an ordinary character",
           QByteArray("a\0b,c,d\r\n", 9), {{QString::fromLatin1("a\0b", 3), "c", "d"}}, true, noField);
    // clang-format on
}

void TestFieldReader::readsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::size_t, chunkSize);
    QFETCH(Records, records);
    QFETCH(bool, atEnd);
    QFETCH(QStringList, cutRecord);

    MemoryByteSource source(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), chunkSize);
    FieldReader reader(source);
    Records read;
    for (qsizetype i = 0; i < records.size(); ++i) {
        QVERIFY(!reader.atEnd());
        Record record;
        QVERIFY(reader.readRecord(record).whole());
        read.append({toQString(record.word1), toQString(record.word2), toQString(record.type)});
    }
    QCOMPARE(read, records);
    QCOMPARE(reader.atEnd(), atEnd);

    Record cells{u"?", u"?", u"?"};
    const RecordRead cut = reader.readRecord(cells);
    QCOMPARE(cut.fieldsRead, int(cutRecord.count() - cutRecord.count("?")));
    QCOMPARE(QStringList({toQString(cells.word1), toQString(cells.word2), toQString(cells.type)}), cutRecord);
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readRecord(cells).fieldsRead, 0);
}

void TestFieldReader::fillsCellsOneByOne()
{
    MemoryByteSource source("uno,dos\r\n");
    FieldReader reader(source);
    std::u16string field = u"old";
    reader.readField(field);
    QCOMPARE(toQString(field), QString("uno"));
    reader.readField(field);
    QCOMPARE(toQString(field), QString("dos"));
    QVERIFY(reader.atEnd());
    QVERIFY_THROWS_EXCEPTION(StepFailed, reader.readField(field));
    QCOMPARE(toQString(field), QString("dos"));
}

void TestFieldReader::readsTheRestAsItStands_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("recordsRead");
    QTest::addColumn<QByteArray>("rest");

    QTest::newRow("the records after those read") << QByteArray("a,b,c\r\nd,e,f\r\n\"g\",\"h\",\"i\"\r\n") << 1
        << QByteArray("d,e,f\r\n\"g\",\"h\",\"i\"\r\n");
    QTest::newRow("the further fields of a line") << QByteArray("a,b,c,d\r\n") << 1 << QByteArray("d\r\n");
    QTest::newRow("from the start") << QByteArray("\r\n  a,\x81") << 0 << QByteArray("\r\n  a,\x81");
    QTest::newRow("nothing left") << QByteArray("a,b,c\r\n") << 1 << QByteArray();
    // clang-format on
}

void TestFieldReader::readsTheRestAsItStands()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, recordsRead);
    QFETCH(QByteArray, rest);

    for (const std::size_t chunkSize : {kWholeInput, std::size_t(1)}) {
        MemoryByteSource source(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), chunkSize);
        FieldReader reader(source);
        Record record;
        for (int i = 0; i < recordsRead; ++i)
            QVERIFY(reader.readRecord(record).whole());
        std::string read = "kept";
        reader.appendRest(read);
        QCOMPARE(QByteArray::fromStdString(read), "kept" + rest);
        QVERIFY(reader.atEnd());
    }
}

enum class FileKind {
    Missing,
    Folder,
    Fifo,
    Socket,
    Device,
    LinkToAFile
};

void TestFieldReader::onlyARegularFileOpens_data()
{
    // clang-format off
    QTest::addColumn<FileKind>("kind");

    QTest::newRow("a missing file") << FileKind::Missing;
    QTest::newRow("a folder") << FileKind::Folder;
    QTest::newRow("a FIFO, which would wait for a writer") << FileKind::Fifo;
    QTest::newRow("a socket") << FileKind::Socket;
    QTest::newRow("a device") << FileKind::Device;
    // Links are followed before, each by the rule for links.
    QTest::newRow("a link, even to a regular file") << FileKind::LinkToAFile;
    // clang-format on
}

void TestFieldReader::onlyARegularFileOpens()
{
    QFETCH(FileKind, kind);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const std::filesystem::path folder = directory.path().toStdString();
    const std::filesystem::path path = folder / "Datos.txt";
    FileDescriptor opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string name = "Datos.txt";
    switch (kind) {
    case FileKind::Missing:
        break;
    case FileKind::Folder:
        QVERIFY(makeFileOfKind(std::filesystem::file_type::directory, path));
        break;
    case FileKind::Fifo:
        QVERIFY(makeFileOfKind(std::filesystem::file_type::fifo, path));
        break;
    case FileKind::Socket:
        QVERIFY(makeFileOfKind(std::filesystem::file_type::socket, path));
        break;
    case FileKind::Device:
        opened = FileDescriptor(::open("/dev", O_PATH | O_DIRECTORY | O_CLOEXEC));
        name = "zero";
        break;
    case FileKind::LinkToAFile:
        QVERIFY(makeFileOfKind(std::filesystem::file_type::symlink, path, "real.txt"));
        std::ofstream(folder / "real.txt") << "a,b,c\r\n";
        break;
    }
    QVERIFY(opened);
    QVERIFY(!openRegularFileAt(opened.get(), name));
}

void TestFieldReader::reportsReadFailures()
{
    // Opening a process's own memory succeeds, but reading it from offset 0,
    // which is never mapped, fails.
    FileByteSource memory(FileDescriptor(::open("/proc/self/mem", O_RDONLY | O_CLOEXEC)));
    FieldReader reader(memory);
    QVERIFY(!reader.atEnd());
    std::u16string field = u"old";
    QVERIFY_THROWS_EXCEPTION(StepFailed, reader.readField(field));
    QCOMPARE(toQString(field), QString("old"));
}

namespace {

// Hands out its bytes, then fails instead of reporting the end.
class FailingByteSource final : public ByteSource
{
public:
    explicit FailingByteSource(std::string_view bytes)
        : bytes_(bytes)
    {}
    std::span<const unsigned char> nextChunk() override
    {
        if (handedOut_)
            throw StepFailed("the disk broke");
        handedOut_ = true;
        return {reinterpret_cast<const unsigned char *>(bytes_.data()), bytes_.size()};
    }

private:
    std::string_view bytes_;
    bool handedOut_ = false;
};

} // namespace

void TestFieldReader::aReadFailureKeepsTheFieldsReadWhole_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("before word 1") << QByteArray("\r\n\"un") << QStringList{"?", "?", "?"};
    QTest::newRow("in word 2") << QByteArray("\"uno\",\"do") << QStringList{"uno", "?", "?"};
    QTest::newRow("in the type") << QByteArray("\"uno\",\"dos\",") << QStringList{"uno", "dos", "?"};
    QTest::newRow("after an empty word 2") << QByteArray("uno,,") << QStringList{"uno", "", "?"};
    // clang-format on
}

void TestFieldReader::aReadFailureKeepsTheFieldsReadWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cells);

    // A failure to read is no end of the file: no record cut short, but a throw.
    FailingByteSource source(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    FieldReader reader(source);
    Record record{u"?", u"?", u"?"};
    QVERIFY_THROWS_EXCEPTION(StepFailed, reader.readRecord(record));
    QCOMPARE(QStringList({toQString(record.word1), toQString(record.word2), toQString(record.type)}), cells);
}

QTEST_APPLESS_MAIN(TestFieldReader)
#include "tst_fieldreader.moc"
