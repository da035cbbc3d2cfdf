// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSize>
#include <QTest>
#include <QtEndian>

#include <algorithm>

namespace {

// Checks the pictures compiled in as Qt resources, first as raw bytes and then as Qt decodes them.
// The byte checks cover what decoding hides, such as the GIF version, the colour table flag and
// the icon's directory; the decoded images give sizes, colours and transparency. Qt Test runs a
// slot once for each row that its _data partner adds. A resource that cannot be opened reads as
// empty, so the size checks made before the bytes are indexed also catch a missing one.
QByteArray resourceBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Counts the colours that pixels really have, not the entries of the colour table: a table of 256
// entries can give 36 here.
QSet<QRgb> usedColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Does no bounds check, so callers must first make sure that offset + 1 lies inside the bytes.
quint16 le16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

} // namespace

// Keeps no state between slots; they read their resource afresh and do not depend on their order.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void gifHeaderAndColours_data();
    void gifHeaderAndColours();
    void backgroundGreysRunFromBlackToD5();
    void iconDirectoryHoldsTwoSixteenColourImages();
    void iconImagesLoadWithMask_data();
    void iconImagesLoadWithMask();
};

void TestPictures::gifHeaderAndColours_data()
{
    // clang-format off
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Distinct colours among the decoded pixels.
    QTest::addColumn<int>("colours");

    QTest::newRow("background") << QStringLiteral(":/background.gif") << 800 << 650 << 36;
    QTest::newRow("banner") << QStringLiteral(":/banner.gif") << 150 << 50 << 241;
    // clang-format on
}

void TestPictures::gifHeaderAndColours()
{
    QFETCH(QString, resource);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);

    const QByteArray bytes = resourceBytes(resource);
    // A GIF begins with a 6-byte signature and a 7-byte screen descriptor, then the colour table
    // of 256 three-byte entries. More than these 781 bytes must be there, which also keeps the
    // reads below in range.
    QVERIFY2(bytes.size() > 13 + 256 * 3, qPrintable(resource));
    QCOMPARE(bytes.left(6), QByteArray("GIF87a"));
    QCOMPARE(int(le16(bytes, 6)), width);
    QCOMPARE(int(le16(bytes, 8)), height);
    const auto packed = quint8(bytes.at(10));
    QVERIFY2(packed & 0x80, "no global colour table");
    // The low three bits n stand for 2^(n+1) table entries, so 7 means 256, the table size used in
    // the length check above.
    QCOMPARE(packed & 0x07, 7);

    QImage image;
    QVERIFY(image.loadFromData(bytes, "GIF"));
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(int(usedColours(image).size()), colours);
}

void TestPictures::backgroundGreysRunFromBlackToD5()
{
    const QImage image(QStringLiteral(":/background.gif"));
    QVERIFY(!image.isNull());

    const QSet<QRgb> colours = usedColours(image);
    // The alpha byte is masked off in the message, leaving the six digits of the colour.
    for (QRgb colour : colours)
        QVERIFY2(qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour),
                 qPrintable(QStringLiteral("not a grey: #%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    // Comparing red alone is enough, because the loop above has shown the three channels to be
    // equal. The image is not null, so the set has at least one colour and both iterators can be
    // read.
    const auto [darkest, lightest] = std::minmax_element(
        colours.cbegin(), colours.cend(),
        [](QRgb a, QRgb b) { return qRed(a) < qRed(b); });
    QCOMPARE(*darkest, qRgb(0x00, 0x00, 0x00));
    QCOMPARE(*lightest, qRgb(0xD5, 0xD5, 0xD5));
}

void TestPictures::iconDirectoryHoldsTwoSixteenColourImages()
{
    const QByteArray bytes = resourceBytes(QStringLiteral(":/pares.ico"));
    // A 6-byte header and two 16-byte directory entries, 38 bytes in all.
    QVERIFY(bytes.size() >= 6 + 2 * 16);
    QCOMPARE(le16(bytes, 0), quint16(0));
    // Type 1 is an icon, where 2 would be a cursor; the next field is the number of images.
    QCOMPARE(le16(bytes, 2), quint16(1));
    QCOMPARE(le16(bytes, 4), quint16(2));

    const int sides[] = {32, 16};
    for (int entry = 0; entry < 2; ++entry) {
        // Entry 0 starts at byte 6 and entry 1 at byte 22.
        const int at = 6 + 16 * entry;
        QCOMPARE(int(quint8(bytes.at(at))), sides[entry]);
        QCOMPARE(int(quint8(bytes.at(at + 1))), sides[entry]);
        QCOMPARE(int(quint8(bytes.at(at + 2))), 16);
        QCOMPARE(le16(bytes, at + 4), quint16(1));
        QCOMPARE(le16(bytes, at + 6), quint16(4));

        // A PNG entry would start with its signature instead of a 40-byte header.
        const quint32 offset = qFromLittleEndian<quint32>(bytes.constData() + at + 12);
        // Checked first, so that the header fields read below lie inside the file.
        QVERIFY(offset + 40 <= quint32(bytes.size()));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + offset), quint32(40));
        // The bit depth in the image's own header must agree with the one in its directory entry.
        QCOMPARE(le16(bytes, int(offset) + 14), quint16(4));
    }
}

void TestPictures::iconImagesLoadWithMask_data()
{
    // clang-format off
    QTest::addColumn<int>("side");

    QTest::newRow("32 x 32") << 32;
    QTest::newRow("16 x 16") << 16;
    // clang-format on
}

void TestPictures::iconImagesLoadWithMask()
{
    QFETCH(int, side);

    QImageReader reader(QStringLiteral(":/pares.ico"), "ico");
    QCOMPARE(reader.imageCount(), 2);
    QImage image;
    // Looks for the size instead of relying on the order of the images, and stops at the first
    // match.
    for (int i = 0; i < reader.imageCount() && image.isNull(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage candidate = reader.read();
        if (candidate.size() == QSize(side, side))
            image = candidate;
    }
    QVERIFY2(!image.isNull(), "no image of that size");

    image = image.convertToFormat(QImage::Format_ARGB32);
    int transparent = 0;
    // Transparent pixels are left out, so their colour does not count towards the 16 that 4 bits
    // allow.
    QSet<QRgb> opaque;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++transparent;
            else if (qAlpha(pixel) == 255)
                opaque.insert(pixel);
            else
                QFAIL("a 1-bit mask leaves no partly transparent pixels");
        }
    }
    // At least one clear pixel shows that the mask was applied on loading.
    QVERIFY(transparent > 0);
    QVERIFY(!opaque.isEmpty());
    QVERIFY(opaque.size() <= 16);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
