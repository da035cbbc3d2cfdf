#include "datafile/Windows1252.h"
#include "datafile/Windows1252Table.h"

#include <QTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteEncodesBackToItself();
    void bytesOutsideTheUpperControlsAreLatin1();
    void notableBytes_data();
    void notableBytes();
    void unencodableCharacters_data();
    void unencodableCharacters();
};

void TestWindows1252::everyByteEncodesBackToItself()
{
    QSet<char16_t> characters;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)];
        characters.insert(character);
        QVERIFY2(windows1252::canEncode(character), qPrintable(QString::number(byte, 16)));
        QCOMPARE(windows1252::encode(character), std::optional<unsigned char>(byte));
    }
    QCOMPARE(characters.size(), 256);
}

void TestWindows1252::bytesOutsideTheUpperControlsAreLatin1()
{
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80 || byte > 0x9F)
            QCOMPARE(int(windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)]), byte);
    }
}

void TestWindows1252::notableBytes_data()
{
    // clang-format off
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");

    QTest::newRow("0x00 stays NUL") << 0x00 << 0x0000;
    QTest::newRow("0x22 double quote") << 0x22 << 0x0022;
    QTest::newRow("0x7F DELETE, the last of ASCII") << 0x7F << 0x007F;
    // 0x80 to 0x9F as the code page publishes them, every byte; the five it
    // leaves unassigned keep their C1 control.
    QTest::newRow("0x80 EURO SIGN") << 0x80 << 0x20AC;
    QTest::newRow("0x81 unassigned") << 0x81 << 0x0081;
    QTest::newRow("0x82 SINGLE LOW-9 QUOTATION MARK") << 0x82 << 0x201A;
    QTest::newRow("0x83 LATIN SMALL LETTER F WITH HOOK") << 0x83 << 0x0192;
    QTest::newRow("0x84 DOUBLE LOW-9 QUOTATION MARK") << 0x84 << 0x201E;
    QTest::newRow("0x85 HORIZONTAL ELLIPSIS") << 0x85 << 0x2026;
    QTest::newRow("0x86 DAGGER") << 0x86 << 0x2020;
    QTest::newRow("0x87 DOUBLE DAGGER") << 0x87 << 0x2021;
    QTest::newRow("0x88 MODIFIER LETTER CIRCUMFLEX ACCENT") << 0x88 << 0x02C6;
    QTest::newRow("0x89 PER MILLE SIGN") << 0x89 << 0x2030;
    QTest::newRow("0x8A LATIN CAPITAL LETTER S WITH CARON") << 0x8A << 0x0160;
    QTest::newRow("0x8B SINGLE LEFT-POINTING ANGLE QUOTATION MARK") << 0x8B << 0x2039;
    QTest::newRow("0x8C LATIN CAPITAL LIGATURE OE") << 0x8C << 0x0152;
    QTest::newRow("0x8D unassigned") << 0x8D << 0x008D;
    QTest::newRow("0x8E LATIN CAPITAL LETTER Z WITH CARON") << 0x8E << 0x017D;
    QTest::newRow("0x8F unassigned") << 0x8F << 0x008F;
    QTest::newRow("0x90 unassigned") << 0x90 << 0x0090;
    QTest::newRow("0x91 LEFT SINGLE QUOTATION MARK") << 0x91 << 0x2018;
    QTest::newRow("0x92 RIGHT SINGLE QUOTATION MARK") << 0x92 << 0x2019;
    QTest::newRow("0x93 LEFT DOUBLE QUOTATION MARK") << 0x93 << 0x201C;
    QTest::newRow("0x94 RIGHT DOUBLE QUOTATION MARK") << 0x94 << 0x201D;
    QTest::newRow("0x95 BULLET") << 0x95 << 0x2022;
    QTest::newRow("0x96 EN DASH") << 0x96 << 0x2013;
    QTest::newRow("0x97 EM DASH") << 0x97 << 0x2014;
    QTest::newRow("0x98 SMALL TILDE") << 0x98 << 0x02DC;
    QTest::newRow("0x99 TRADE MARK SIGN") << 0x99 << 0x2122;
    QTest::newRow("0x9A LATIN SMALL LETTER S WITH CARON") << 0x9A << 0x0161;
    QTest::newRow("0x9B SINGLE RIGHT-POINTING ANGLE QUOTATION MARK") << 0x9B << 0x203A;
    QTest::newRow("0x9C LATIN SMALL LIGATURE OE") << 0x9C << 0x0153;
    QTest::newRow("0x9D unassigned") << 0x9D << 0x009D;
    QTest::newRow("0x9E LATIN SMALL LETTER Z WITH CARON") << 0x9E << 0x017E;
    QTest::newRow("0x9F LATIN CAPITAL LETTER Y WITH DIAERESIS") << 0x9F << 0x0178;
    QTest::newRow("0xA0 first of the upper Latin-1 half") << 0xA0 << 0x00A0;
    QTest::newRow("0xE1 a acute") << 0xE1 << 0x00E1;
    QTest::newRow("0xF1 n tilde") << 0xF1 << 0x00F1;
    QTest::newRow("0xFF y diaeresis") << 0xFF << 0x00FF;
    // clang-format on
}

void TestWindows1252::notableBytes()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(windows1252::kCharacterOfByte[static_cast<std::size_t>(byte)]), character);
    QCOMPARE(windows1252::encode(char16_t(character)), std::optional<unsigned char>(byte));
}

void TestWindows1252::unencodableCharacters_data()
{
    // clang-format off
    QTest::addColumn<int>("character");

    QTest::newRow("U+0080, whose byte holds the euro sign") << 0x0080;
    QTest::newRow("U+009F, whose byte holds Y diaeresis") << 0x009F;
    QTest::newRow("U+0100 just past Latin-1") << 0x0100;
    QTest::newRow("U+4E2D CJK ideograph") << 0x4E2D;
    QTest::newRow("U+D800 lone surrogate") << 0xD800;
    QTest::newRow("U+FFFD replacement character") << 0xFFFD;
    // clang-format on
}

void TestWindows1252::unencodableCharacters()
{
    QFETCH(int, character);
    QVERIFY(!windows1252::canEncode(char16_t(character)));
    QVERIFY(!windows1252::encode(char16_t(character)).has_value());
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
