#include "FormFixture.h"

#include "operations/Operations.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Loading at startup: what each kind of data file shows.
class LoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void startupOutcome_data();
    void startupOutcome();
    void aWindowNotYetPaintedHoldsTheWholeFileClosed();
    void loadBufferKeepsCellThreeEmpty();
    void theCurrentDirectoryPlaysNoPart();
};

void LoadingTest::startupOutcome_data()
{
    // clang-format off
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("recordCountEmpty");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<QStringList>("firstRows");
    QTest::addColumn<int>("rowCount");

    const QStringList three{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"};
    const QByteArray threeRecords = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});

    QTest::newRow("missing file") << false << QByteArray() << true << 0 << QStringList{} << 0;
    QTest::newRow("length 0") << true << QByteArray() << false << 0 << QStringList{} << 0;
    QTest::newRow("one record") << true << records({{"alto", "bajo", "c"}}) << false << 1 << QStringList{"alto|bajo|c"} << 1;
    QTest::newRow("three records") << true << threeRecords << false << 3 << three << 3;
    QTest::newRow("three fields on three lines")
        << true << QByteArray("\"alto\"\r\n\"bajo\"\r\n\"c\"\r\n\"casa\"\r\n\"hogar\"\r\n\"s\"\r\n\"mar\"\r\n\"ola\"\r\n\"r\"\r\n")
        << false << 3 << three << 3;
    QTest::newRow("a record with empty fields")
        << true << QByteArray("\"\",\"\",\"\"\r\n\"a\",\"\",\"r\"\r\n") << false << 2 << QStringList{"||", "a||r"} << 2;
    QTest::newRow("last record without its line end")
        << true << threeRecords.chopped(2) << false << 3 << three << 3;
    // A file that ends in an empty line, or in a record cut short, keeps
    // every whole record before it.
    QTest::newRow("an empty line after the last record") << true << threeRecords + "\r\n" << false << 3 << three << 3;
    QTest::newRow("a last record of two fields")
        << true << threeRecords + "\"sol\",\"luna\"\r\n" << false << 4 << three + QStringList{"sol|luna|"} << 4;
    QTest::newRow("a last record of one field")
        << true << threeRecords + "\"sol\"" << false << 4 << three + QStringList{"sol||"} << 4;
    QTest::newRow("a last record cut short after an empty word 1")
        << true << threeRecords + "\"\",\"luna\"" << false << 4 << three + QStringList{"|luna|"} << 4;
    QTest::newRow("a last record of one empty field") << true << threeRecords + "\"\"" << false << 3 << three << 3;
    QTest::newRow("only spaces after the last record") << true << threeRecords + "   " << false << 3 << three << 3;
    QTest::newRow("exactly 5001 records")
        << true << numberedRecords(5001) << false << 5001 << QStringList{"uno0|dos0|r", "uno1|dos1|r"} << 5001;
    QTest::newRow("exactly 32768 records")
        << true << numberedRecords(32768) << false << 32768 << QStringList{"uno0|dos0|r"} << 32768;
    QTest::newRow("more than 32768 records load the first 32768")
        << true << numberedRecords(40000) << false << 32768 << QStringList{"uno0|dos0|r"} << 32768;
    // clang-format on
}

namespace {

// Whether this process holds the file open.
bool isOpenHere(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfoList descriptors = QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System);
    return !canonical.isEmpty() && std::any_of(descriptors.begin(), descriptors.end(), [&](const QFileInfo &descriptor) {
        return descriptor.symLinkTarget() == canonical;
    });
}

// What the row of startupOutcome_data gives, after the whole load.
void checkStartupOutcome(FormFixture &fixture)
{
    QFETCH(bool, fileExists);
    QFETCH(bool, recordCountEmpty);
    QFETCH(int, recordCount);
    QFETCH(QStringList, firstRows);
    QFETCH(int, rowCount);
    TestWindow &w = fixture.window();

    QCOMPARE(w.values.recordCount.isEmpty(), recordCountEmpty);
    QCOMPARE(w.values.recordCount.value(), recordCount);
    QCOMPARE(w.List1.count(), rowCount);
    QCOMPARE(fixture.rows().mid(0, firstRows.size()), firstRows);
    const int expectedSelection = rowCount > 0 ? 0 : -1;
    QCOMPARE(fixture.selection(), (QList<int>{expectedSelection, expectedSelection, expectedSelection}));
    fixture.checkInvariants();
    if (rowCount > firstRows.size())
        QCOMPARE(fixture.rows().last(), QString("uno%1|dos%1|r").arg(rowCount - 1));
    QCOMPARE(fixture.dataFileExists(), fileExists);
    QVERIFY(!fixture.form().isWindowModified());
    QVERIFY2(!isOpenHere(fixture.dataFilePath()), "the load closes the data file");
}

} // namespace

void LoadingTest::startupOutcome()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, bytes);

    FormFixture fixture;
    if (fileExists)
        fixture.writeDataFile(bytes);
    fixture.start();
    checkStartupOutcome(fixture);
}

// A window shown but not yet painted (sent to another desktop, say) has read
// the file to its end and closed it: nothing is left to read later, when
// the file may hold something else.
void LoadingTest::aWindowNotYetPaintedHoldsTheWholeFileClosed()
{
    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(kMostRows));
    fixture.create();
    QVERIFY2(!isOpenHere(fixture.dataFilePath()), "the window's creation leaves the data file closed");
    fixture.form().show();
    QVERIFY2(!isOpenHere(fixture.dataFilePath()), "the load closes the data file before the window shows");
    QCOMPARE(fixture.window().List1.count(), kMostRows);
    fixture.checkInvariants();
    fixture.writeDataFile(records({{"otro", "archivo", "r"}}));
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form()));
    QCOMPARE(fixture.window().List1.count(), kMostRows);
    QCOMPARE(fixture.rows().last(), QString("uno%1|dos%1|r").arg(kMostRows - 1));
}

void LoadingTest::loadBufferKeepsCellThreeEmpty()
{
    FormFixture fixture;
    fixture.writeDataFile("\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"\r\n");
    fixture.start();
    const LoadBuffer &buffer = fixture.window().values.loadBuffer;
    QCOMPARE(fixture.rows(), (QStringList{"a|b|c", "d|e|f"}));
    QVERIFY(buffer.cell(0, 3).empty());
    QVERIFY(buffer.cell(1, 3).empty());
}

void LoadingTest::theCurrentDirectoryPlaysNoPart()
{
    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}}));
    QTemporaryDir elsewhere;
    QFile decoy(elsewhere.filePath("Datos.txt"));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write(records({{"otro", "sitio", "r"}}));
    decoy.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    fixture.start();
    QDir::setCurrent(previous);
    QCOMPARE(fixture.rows(), QStringList{"alto|bajo|c"});
}

QTEST_MAIN(LoadingTest)
#include "tst_loading.moc"
