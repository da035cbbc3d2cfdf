#include "datafile/FieldReader.h"
#include "datafile/RecordFormat.h"
#include "datafile/StepFailed.h"
#include "datafile/Windows1252Table.h"

#include <QTest>

namespace {

std::u16string everyWritableCharacter()
{
    std::u16string text;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '"' && byte != '\r' && byte != '\n')
            text.push_back(windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)]);
    }
    return text;
}

} // namespace

class TestRecordFormat : public QObject
{
    Q_OBJECT

private slots:
    void writesTheExactBytes_data();
    void writesTheExactBytes();
    void wordsReadBackUnchanged_data();
    void wordsReadBackUnchanged();
    void refusesUnencodableCharacters_data();
    void refusesUnencodableCharacters();
};

void TestRecordFormat::writesTheExactBytes_data()
{
    // clang-format off
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain words")
            << "alto" << "bajo" << "c"
            << QByteArray::fromHex("22616c746f222c2262616a6f222c2263220d0a");
    QTest::newRow("empty fields are quoted too") << "" << "" << "" << QByteArray("\"\",\"\",\"\"\r\n");
    QTest::newRow("one byte per accented letter and the euro sign")
            << "año" << "más €" << "" << QByteArray("\"a\xF1o\",\"m\xE1s \x80\",\"\"\r\n");
    QTest::newRow("no escaping and no trimming")
            << " a, b " << "\t" << "x,y" << QByteArray("\" a, b \",\"\t\",\"x,y\"\r\n");
    // clang-format on
}

void TestRecordFormat::writesTheExactBytes()
{
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);

    std::string written = "previous";
    appendRecord(written, {word1.toStdU16String(), word2.toStdU16String(), type.toStdU16String()});
    QCOMPARE(QByteArray::fromStdString(written), "previous" + bytes);
}

void TestRecordFormat::wordsReadBackUnchanged_data()
{
    // clang-format off
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    QTest::addColumn<QString>("type");

    QTest::newRow("commas") << "," << "uno, dos,tres" << ",,";
    QTest::newRow("leading and trailing blanks") << "  alto" << "bajo \t" << " ";
    QTest::newRow("accented letters") << "camión" << "pingüino" << "ÁÉÍÓÚÑáéíóúñ¿¡";
    QTest::newRow("empty fields") << "" << "" << "";
    QTest::newRow("every Windows-1252 character but the double quote and line ends")
            << QString::fromStdU16String(everyWritableCharacter()) << "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"
            << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D);
    // clang-format on
}

void TestRecordFormat::wordsReadBackUnchanged()
{
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    QFETCH(QString, type);

    constexpr int kRecords = 3;
    std::string bytes;
    for (int i = 0; i < kRecords; ++i)
        appendRecord(bytes, {word1.toStdU16String(), word2.toStdU16String(), type.toStdU16String()});

    MemoryByteSource source(bytes);
    FieldReader reader(source);
    for (int i = 0; i < kRecords; ++i) {
        QVERIFY(!reader.atEnd());
        Record record;
        reader.readRecord(record);
        QCOMPARE(QString::fromStdU16String(record.word1), word1);
        QCOMPARE(QString::fromStdU16String(record.word2), word2);
        QCOMPARE(QString::fromStdU16String(record.type), type);
    }
    QVERIFY(reader.atEnd());
}

void TestRecordFormat::refusesUnencodableCharacters_data()
{
    // clang-format off
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    QTest::addColumn<QString>("type");

    const QString ideograph(QChar(0x4E2D));
    QTest::newRow("in the first word") << "a" + ideograph << "b" << "c";
    QTest::newRow("in the second word") << "a" << ideograph << "c";
    QTest::newRow("in the type") << "a" << "b" << ideograph;
    QTest::newRow("U+0080, whose byte holds the euro sign") << "a" << "b" << QString(QChar(0x80));
    // clang-format on
}

void TestRecordFormat::refusesUnencodableCharacters()
{
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    QFETCH(QString, type);

    std::string bytes = "kept";
    const Record record{word1.toStdU16String(), word2.toStdU16String(), type.toStdU16String()};
    QVERIFY_THROWS_EXCEPTION(StepFailed, appendRecord(bytes, record));
    QCOMPARE(bytes, std::string("kept"));
}

QTEST_APPLESS_MAIN(TestRecordFormat)
#include "tst_recordformat.moc"
