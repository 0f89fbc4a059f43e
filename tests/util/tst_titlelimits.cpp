// Sizes and pictures read from a title stay within the program's limits:
// size columns, pixel sizes of pictures to be made, pictures decoded only
// after their header, and picture sizes read without decoding.
#include "CraftedPictures.h"
#include "TempTitleDir.h"

#include "util/FileFacts.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QTemporaryFile>
#include <QtTest>

#include <limits>

using vqtest::colourPng;
using vqtest::monoPng;
using vqtest::pngHeaderClaiming;

class TestTitleLimits : public QObject
{
    Q_OBJECT

private slots:
    void sizeColumns_data();
    void sizeColumns();
    void pixelSizes_data();
    void pixelSizes();
    void limitedPictures_data();
    void limitedPictures();
    void headerSizes_data();
    void headerSizes();
    void limitedFiles_data();
    void limitedFiles();
};

void TestTitleLimits::sizeColumns_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected");
    const int item = vq::maxItemExtent;
    const int page = vq::maxPageSide;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("plain width") << QVariant(640) << item << 640;
    QTest::newRow("negative line extent") << QVariant(-250) << item << -250;
    QTest::newRow("width 2000000000") << QVariant(2000000000) << item << item;
    QTest::newRow("width -2000000000") << QVariant(-2000000000) << item << -item;
    QTest::newRow("64-bit number") << QVariant(qlonglong(9000000000000000000LL)) << item << item;
    QTest::newRow("real number rounds") << QVariant(12.6) << item << 13;
    QTest::newRow("real 1e300") << QVariant(1e300) << item << item;
    QTest::newRow("real -1e300") << QVariant(-1e300) << item << -item;
    QTest::newRow("real NaN") << QVariant(nan) << item << 0;
    QTest::newRow("real infinity") << QVariant(inf) << item << 0;
    QTest::newRow("text NaN") << QVariant(QStringLiteral("NaN")) << item << 0;
    QTest::newRow("text number") << QVariant(QStringLiteral("2000000000")) << item << item;
    QTest::newRow("text with letters") << QVariant(QStringLiteral("12abc")) << item << 0;
    QTest::newRow("null") << QVariant() << item << 0;
    QTest::newRow("page side") << QVariant(1024) << page << 1024;
    QTest::newRow("huge page side") << QVariant(2000000000) << page << page;
    QTest::newRow("page side 0 stays 0") << QVariant(0) << page << 0;
}

void TestTitleLimits::sizeColumns()
{
    QFETCH(QVariant, value);
    QFETCH(int, limit);
    QFETCH(int, expected);
    QCOMPARE(vq::boundedSizeColumn(value, limit), expected);
}

void TestTitleLimits::pixelSizes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSize>("expected");   // (-1, -1): only the bounds are checked
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("sane size kept") << 300.0 << 200.0 << QSize(300, 200);
    QTest::newRow("the picture limit itself") << 6400.0 << 4800.0 << QSize(6400, 4800);
    QTest::newRow("below 1") << 0.2 << -40.0 << QSize(1, 1);
    QTest::newRow("not a number") << nan << nan << QSize(1, 1);
    QTest::newRow("2000000000 square") << 2e9 << 2e9 << QSize(-1, -1);
    QTest::newRow("thin and tall") << 1000.0 << 500000.0 << QSize(-1, -1);
    QTest::newRow("one pixel wide, 2e9 high") << 1.0 << 2e9 << QSize(-1, -1);
}

void TestTitleLimits::pixelSizes()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QSize, expected);
    const QSize size = vq::boundedPixelSize(width, height, vq::maxPicturePixels());
    QVERIFY2(size.width() >= 1 && size.height() >= 1 && size.width() <= 32767 && size.height() <= 32767,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QVERIFY(qint64(size.width()) * size.height() <= vq::maxPicturePixels());
    if (expected.isValid())
        QCOMPARE(size, expected);
    else if (width > 1 && height > 1)
        // Proportions kept while scaled down (within a pixel's rounding).
        QVERIFY(qAbs(double(size.width()) / size.height() - width / height) <= width / height * 0.01 + 1.0 / size.height());
}

void TestTitleLimits::limitedPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QSize>("expected");   // null picture: invalid size
    const qint64 pictures = vq::maxPicturePixels();
    QTest::newRow("small picture") << colourPng(100, 80) << pictures << QSize(100, 80);
    QTest::newRow("picture at the limit") << monoPng(6400, 4800) << pictures << QSize(6400, 4800);
    QTest::newRow("real picture above the limit") << monoPng(6400, 4801) << pictures << QSize();
    QTest::newRow("header claims 60000 x 60000") << pngHeaderClaiming(60000, 60000) << pictures << QSize();
    QTest::newRow("header claims 23000 x 23000") << pngHeaderClaiming(23000, 23000) << pictures << QSize();
    QTest::newRow("icon above the icon limit") << monoPng(2000, 2000) << vq::maxIconPixels << QSize();
    QTest::newRow("icon") << colourPng(64, 64) << vq::maxIconPixels << QSize(64, 64);
    QTest::newRow("no picture") << QByteArray("no picture here") << pictures << QSize();
    QTest::newRow("nothing") << QByteArray() << pictures << QSize();
}

void TestTitleLimits::limitedPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(QSize, expected);
    const QImage fromBytes = vq::readLimitedImage(bytes, limit);
    QCOMPARE(fromBytes.isNull() ? QSize() : fromBytes.size(), expected);
    const QImage asPng = vq::readLimitedImage(bytes, limit, "PNG");
    QCOMPARE(asPng.isNull() ? QSize() : asPng.size(), expected);

    vqtest::TempTitleDir dir;
    const QString path = dir.writeFile(QStringLiteral("images/p.png"), bytes);
    const QImage fromFile = vq::readLimitedImage(path, limit);
    QCOMPARE(fromFile.isNull() ? QSize() : fromFile.size(), expected);
}

void TestTitleLimits::headerSizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");
    // A portable pixmap's size is in its header too; decoding this one
    // would allocate 1.6 GB before finding the data missing.
    QTest::newRow("PPM claiming 20000 x 20000") << QByteArray("P6\n20000 20000\n255\n\x01\x02\x03") << QSize(20000, 20000);
    QTest::newRow("PPM 3 x 2") << QByteArray("P6\n3 2\n255\n").append(QByteArray(18, '\x7f')) << QSize(3, 2);
    QTest::newRow("PNG header claims 60000 x 60000") << pngHeaderClaiming(60000, 60000) << QSize(60000, 60000);
    QTest::newRow("text") << QByteArray("just some text, no picture") << QSize(0, 0);
}

void TestTitleLimits::headerSizes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    vqtest::TempTitleDir dir;
    const QString path = dir.writeFile(QStringLiteral("images/p.bin"), bytes);
    QCOMPARE(vq::imageFileSize(path), expected);
}

// Text files of a title are read whole only up to the limit.
void TestTitleLimits::limitedFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << 0 << 10 << true;
    QTest::newRow("below the limit") << 9 << 10 << true;
    QTest::newRow("at the limit") << 10 << 10 << true;
    QTest::newRow("one byte over") << 11 << 10 << false;
    QTest::newRow("far over") << 100000 << 10 << false;
}

void TestTitleLimits::limitedFiles()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, read);
    QTemporaryFile file;
    QVERIFY(file.open());
    const QByteArray content(size, 'x');
    QCOMPARE(file.write(content), qint64(size));
    QVERIFY(file.flush());
    QVERIFY(file.seek(0));
    QByteArray bytes("old");
    QCOMPARE(vq::readLimitedFile(file, limit, &bytes), read);
    QCOMPARE(bytes, read ? content : QByteArray());
}

QTEST_MAIN(TestTitleLimits)
#include "tst_titlelimits.moc"
