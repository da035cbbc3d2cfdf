#include "datafile/Windows1252.h"

#include <QTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteEncodesBackToItself();
    void notableBytes_data();
    void notableBytes();
    void unencodableCharacters_data();
    void unencodableCharacters();
    void decodesByteStrings();
};

void TestWindows1252::everyByteEncodesBackToItself()
{
    QSet<char16_t> characters;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = windows1252::decode(static_cast<unsigned char>(byte));
        characters.insert(character);
        QVERIFY2(windows1252::canEncode(character), qPrintable(QString::number(byte, 16)));
        QCOMPARE(windows1252::encode(character), std::optional<unsigned char>(byte));
    }
    QCOMPARE(characters.size(), 256);
}

void TestWindows1252::notableBytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");

    QTest::newRow("0x00 stays NUL") << 0x00 << 0x0000;
    QTest::newRow("0x22 double quote") << 0x22 << 0x0022;
    QTest::newRow("0x80 euro sign") << 0x80 << 0x20AC;
    QTest::newRow("0x81 unassigned keeps its C1 control") << 0x81 << 0x0081;
    QTest::newRow("0x8D unassigned keeps its C1 control") << 0x8D << 0x008D;
    QTest::newRow("0x8F unassigned keeps its C1 control") << 0x8F << 0x008F;
    QTest::newRow("0x90 unassigned keeps its C1 control") << 0x90 << 0x0090;
    QTest::newRow("0x9D unassigned keeps its C1 control") << 0x9D << 0x009D;
    QTest::newRow("0x9F capital Y with diaeresis") << 0x9F << 0x0178;
    QTest::newRow("0xA0 first of the upper Latin-1 half") << 0xA0 << 0x00A0;
    QTest::newRow("0xE1 a acute") << 0xE1 << 0x00E1;
    QTest::newRow("0xF1 n tilde") << 0xF1 << 0x00F1;
    QTest::newRow("0xFF y diaeresis") << 0xFF << 0x00FF;
}

void TestWindows1252::notableBytes()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(windows1252::decode(static_cast<unsigned char>(byte))), character);
    QCOMPARE(windows1252::encode(char16_t(character)), std::optional<unsigned char>(byte));
}

void TestWindows1252::unencodableCharacters_data()
{
    QTest::addColumn<int>("character");

    QTest::newRow("U+0080, whose byte holds the euro sign") << 0x0080;
    QTest::newRow("U+009F, whose byte holds Y diaeresis") << 0x009F;
    QTest::newRow("U+0100 just past Latin-1") << 0x0100;
    QTest::newRow("U+4E2D CJK ideograph") << 0x4E2D;
    QTest::newRow("U+D800 lone surrogate") << 0xD800;
    QTest::newRow("U+FFFD replacement character") << 0xFFFD;
}

void TestWindows1252::unencodableCharacters()
{
    QFETCH(int, character);
    QVERIFY(!windows1252::canEncode(char16_t(character)));
    QVERIFY(!windows1252::encode(char16_t(character)).has_value());
}

void TestWindows1252::decodesByteStrings()
{
    QCOMPARE(windows1252::decode(std::string_view("a\xF1o \x80\x81", 6)), std::u16string(u"año €\u0081"));
    QCOMPARE(windows1252::decode(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
    QCOMPARE(windows1252::decode(std::string_view()), std::u16string());
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
