// Sizes and pictures read from a title stay within the program's limits:
// size columns, pixel sizes of pictures to be made, pictures decoded only
// after their header, and picture sizes read without decoding.
#include "CraftedPictures.h"
#include "TempTitleDir.h"

#include "util/FileFacts.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QTemporaryFile>
#include <QtTest>

#include <limits>

using vqtest::colourPng;
using vqtest::monoPng;
using vqtest::pngHeaderClaiming;

// Checks the functions that keep sizes, pictures and file contents within the program's limits. Qt
// Test runs each checking slot once per row of the table built by the slot of the same name ending
// in _data, and the row's columns are fetched by name, so a column's name and type must agree in
// both. The numeric, byte count and HTML slots hand values straight to one function. The picture
// and file slots put the row's bytes on disk first, in a new temporary place for each row, so no
// row sees another's files.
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
    void byteCounts_data();
    void byteCounts();
    void limitedFiles_data();
    void limitedFiles();
    void titleFiles_data();
    void titleFiles();
    void titleXmlFiles_data();
    void titleXmlFiles();
    void htmlNesting_data();
    void htmlNesting();
};

void TestTitleLimits::sizeColumns_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected");
    // The limit is a column of its own, so one slot covers both item extents and page sides.
    const int item = vq::maxItemExtent;
    const int page = vq::maxPageSide;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("plain width") << QVariant(640) << item << 640;
    // The bound is symmetric: a negative extent is kept, and is held at minus the limit rather
    // than at 0.
    QTest::newRow("negative line extent") << QVariant(-250) << item << -250;
    QTest::newRow("width 2000000000") << QVariant(2000000000) << item << item;
    QTest::newRow("width -2000000000") << QVariant(-2000000000) << item << -item;
    // Fits 64 bits but not an int, so the value has to be bounded before it is narrowed; narrowing
    // first could give an arbitrary small number.
    QTest::newRow("64-bit number") << QVariant(qlonglong(9000000000000000000LL)) << item << item;
    // Real numbers round to the nearest integer; cutting off the fraction would give 12.
    QTest::newRow("real number rounds") << QVariant(12.6) << item << 13;
    // Finite but beyond every integer type. Converting such a double to an integer is undefined in
    // C++, so the bound has to be applied while it is still a double.
    QTest::newRow("real 1e300") << QVariant(1e300) << item << item;
    QTest::newRow("real -1e300") << QVariant(-1e300) << item << -item;
    // NaN compares false with everything and slips through a plain min/max, so it has its own
    // result, 0. Infinity gives 0 as well, unlike the finite 1e300, which is held at the limit.
    QTest::newRow("real NaN") << QVariant(nan) << item << 0;
    QTest::newRow("real infinity") << QVariant(inf) << item << 0;
    // Qt's text to double conversion accepts "nan", so text can bring in a NaN just as a real
    // column can.
    QTest::newRow("text NaN") << QVariant(QStringLiteral("NaN")) << item << 0;
    QTest::newRow("text number") << QVariant(QStringLiteral("2000000000")) << item << item;
    // Text counts only when all of it is a number: the leading 12 is not used.
    QTest::newRow("text with letters") << QVariant(QStringLiteral("12abc")) << item << 0;
    QTest::newRow("null") << QVariant() << item << 0;
    QTest::newRow("page side") << QVariant(1024) << page << 1024;
    QTest::newRow("huge page side") << QVariant(2000000000) << page << page;
    // There is no lower bound of 1 here, so a caller still sees 0 and has to deal with it.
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
    // 6400 x 4800 is 30,720,000 pixels. The limit is inclusive, so nothing is scaled.
    QTest::newRow("the picture limit itself") << 6400.0 << 4800.0 << QSize(6400, 4800);
    // Each side is raised to 1 on its own, so a fraction below 1 and a negative number both end as
    // one pixel.
    QTest::newRow("below 1") << 0.2 << -40.0 << QSize(1, 1);
    QTest::newRow("not a number") << nan << nan << QSize(1, 1);
    QTest::newRow("2000000000 square") << 2e9 << 2e9 << QSize(-1, -1);
    // Needs both bounds. Scaling for the pixel count alone gives about 248 x 123,900, still far
    // higher than the 32767 allowed for a side.
    QTest::newRow("thin and tall") << 1000.0 << 500000.0 << QSize(-1, -1);
    // The width cannot shrink below 1, so the proportions cannot be kept; the width > 1 condition
    // in the check leaves this row out of that comparison.
    QTest::newRow("one pixel wide, 2e9 high") << 1.0 << 2e9 << QSize(-1, -1);
}

void TestTitleLimits::pixelSizes()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QSize, expected);
    const QSize size = vq::boundedPixelSize(width, height, vq::maxPicturePixels());
    // These bounds hold for every row, whatever it expects. The text after the condition prints
    // the size when the check fails.
    QVERIFY2(size.width() >= 1 && size.height() >= 1 && size.width() <= 32767 && size.height() <= 32767,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QVERIFY(qint64(size.width()) * size.height() <= vq::maxPicturePixels());
    // QSize(-1, -1) is invalid and so leads to the proportion check. The tolerance is 1 % of the
    // ratio plus one pixel of width: for 1000 x 500000 the ratio is 0.002, and a result of 66 x
    // 32767 gives 0.002014, inside the allowed 0.00005.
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
    // One row of 6400 pixels too many. The picture is complete and could be decoded, so only its
    // size can be the reason for the null result.
    QTest::newRow("real picture above the limit") << monoPng(6400, 4801) << pictures << QSize();
    // 60000 x 60000 is 3,600,000,000, more than a signed 32-bit int holds, so the pixel count has
    // to be formed in 64 bits to be compared properly.
    QTest::newRow("header claims 60000 x 60000") << pngHeaderClaiming(60000, 60000) << pictures << QSize();
    // 529,000,000 pixels fit an int, so this row is refused by the limit itself, with no overflow
    // involved.
    QTest::newRow("header claims 23000 x 23000") << pngHeaderClaiming(23000, 23000) << pictures << QSize();
    // 4,000,000 pixels would pass the picture limit; the result depends on the limit handed in.
    QTest::newRow("icon above the icon limit") << monoPng(2000, 2000) << vq::maxIconPixels << QSize();
    QTest::newRow("icon") << colourPng(64, 64) << vq::maxIconPixels << QSize(64, 64);
    // Bytes that are no picture give a null image, the same result as a picture that is too large.
    QTest::newRow("no picture") << QByteArray("no picture here") << pictures << QSize();
    QTest::newRow("nothing") << QByteArray() << pictures << QSize();
}

void TestTitleLimits::limitedPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(QSize, expected);
    // The same bytes go in three ways: alone, with "PNG" named, and from a file. All three have to
    // agree. A null QImage reports its size as 0 x 0 while QSize() is -1 x -1, so null is mapped
    // to QSize() before comparing.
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
    // Complete data: 3 x 2 pixels of 3 bytes each make the 18 bytes appended.
    QTest::newRow("PPM 3 x 2") << QByteArray("P6\n3 2\n255\n").append(QByteArray(18, '\x7f')) << QSize(3, 2);
    QTest::newRow("PNG header claims 60000 x 60000") << pngHeaderClaiming(60000, 60000) << QSize(60000, 60000);
    // An unreadable size comes back as 0 x 0, which is not the invalid QSize() used in the picture
    // table.
    QTest::newRow("text") << QByteArray("just some text, no picture") << QSize(0, 0);
}

void TestTitleLimits::headerSizes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    vqtest::TempTitleDir dir;
    // The suffix .bin names no picture format, so the size has to be found from the content.
    const QString path = dir.writeFile(QStringLiteral("images/p.bin"), bytes);
    QCOMPARE(vq::imageFileSize(path), expected);
}

// Text files of a title are read whole only up to the limit.
void TestTitleLimits::byteCounts_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("sum");
    // Adding 1 to this value would overflow, which is undefined for signed numbers, so the sum is
    // held here instead.
    const qint64 largest = std::numeric_limits<qint64>::max();
    QTest::newRow("plain") << qint64(5) << qint64(7) << qint64(12);
    QTest::newRow("held at the largest") << largest << qint64(1) << largest;
    QTest::newRow("largest on the right") << qint64(1) << largest << largest;
    // A negative count stands for an unknown size and is taken as 0, so -1 and 0 make 0, not -1.
    QTest::newRow("unknown size beside nothing") << qint64(-1) << qint64(0) << qint64(0);
    QTest::newRow("unknown size beside the largest") << qint64(-1) << largest << largest;
    // Gives 5, not 2: the negative count is dropped rather than subtracted.
    QTest::newRow("unknown size on the right") << qint64(5) << qint64(-3) << qint64(5);
    QTest::newRow("smallest number") << std::numeric_limits<qint64>::min() << qint64(9) << qint64(9);
    QTest::newRow("two unknown sizes") << qint64(-1) << qint64(-1) << qint64(0);
}

void TestTitleLimits::byteCounts()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, sum);
    QCOMPARE(vq::addByteCounts(a, b), sum);
}

void TestTitleLimits::limitedFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("read");
    // An empty file is read successfully. Only the returned bool tells it from a refused one,
    // since the bytes are empty in both cases.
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
    // Writing leaves the position at the end of the file; without going back, the read would start
    // there and find nothing.
    QVERIFY(file.seek(0));
    // Filled beforehand to show that a read replaces old content and that a refusal clears it.
    QByteArray bytes("old");
    QCOMPARE(vq::readLimitedFile(file, limit, &bytes), read);
    QCOMPARE(bytes, read ? content : QByteArray());
}

// A title's file is taken only up to the size of a title's text files, as
// it stands on disk (line ends untouched); the larger one is not opened.
void TestTitleLimits::titleFiles_data()
{
    QTest::addColumn<qint64>("size");   // -1: no file, -2: a folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << qint64(0) << QByteArray() << true;
    // The seven bytes mix all three line ends. Opening in text mode would turn \r\n into \n on
    // reading and shorten the content.
    QTest::newRow("line ends kept") << qint64(7) << QByteArray("a\r\nb\rc\n") << true;
    QTest::newRow("at the limit") << vq::maxTitleTextBytes << QByteArray() << true;
    QTest::newRow("one byte over") << vq::maxTitleTextBytes + 1 << QByteArray() << false;
    QTest::newRow("200 MB") << qint64(200) * 1024 * 1024 << QByteArray() << false;
    QTest::newRow("missing") << qint64(-1) << QByteArray() << false;
    QTest::newRow("a folder") << qint64(-2) << QByteArray() << false;
}

void TestTitleLimits::titleFiles()
{
    QFETCH(qint64, size);
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    vqtest::TempTitleDir dir;
    const QString path = dir.filePath(QStringLiteral("swf/file.xml"));
    // The folder is made at the file's own path, so the path exists but is no file. With -1
    // neither branch runs and the path stays missing.
    if (size == -2) {
        QVERIFY(QDir().mkpath(path));
    } else if (size >= 0) {
        // Sparse: the file has its size without being written.
        QVERIFY(!vqtest::writeFileAt(path, content).isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Lengthens the file to the row's size, the added part reading as zero bytes; the larger
        // of the two numbers keeps content from being cut. The block's end closes this handle
        // before the path is opened again.
        QVERIFY(file.resize(qMax<qint64>(size, content.size())));
    }
    QFile file(path);
    QCOMPARE(vq::openTitleFile(file), read);
    // On success the caller gets the file open; on refusal it must be left closed.
    QCOMPARE(file.isOpen(), read);
    QByteArray bytes("old");
    QCOMPARE(vq::readTitleFile(path, &bytes), read);
    QCOMPARE(bytes.size(), read ? qMax<qint64>(size, content.size()) : 0);
    // Only the start is compared, as the rest is filling. Refused rows have empty content, which
    // any array starts with.
    QVERIFY(bytes.startsWith(content));
}

void TestTitleLimits::titleXmlFiles_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("read");
    // Start tags are 6 bytes and end tags 7, so the first 70 bytes of nested(10) are ten start
    // tags, one end tag and "</g". The "<<" put after them breaks the document there, and the 300
    // levels behind it do not count.
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray("<game>").repeated(depth) + QByteArray("</game>").repeated(depth);
    };
    QTest::newRow("ordinary") << QByteArray("<game><level a=\"1\"/></game>") << true;
    // 256 levels are still allowed; the next row is one too many.
    QTest::newRow("256 deep") << nested(256) << true;
    QTest::newRow("257 deep") << nested(257) << false;
    // Measured up to the fault, where its reader stops as well.
    QTest::newRow("broken after 10 levels") << nested(10).left(70) + "<<" + nested(300) << true;
}

void TestTitleLimits::titleXmlFiles()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, read);
    vqtest::TempTitleDir dir;
    const QString path = dir.writeFile(QStringLiteral("swf/game_config.xml"), document);
    QByteArray bytes("old");
    QCOMPARE(vq::readTitleXmlFile(path, &bytes), read);
    // An accepted document comes back byte for byte, the broken one included.
    QCOMPARE(bytes, read ? document : QByteArray());
}

// The text of a text item nests as a browser reads it.
void TestTitleLimits::htmlNesting_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("within");
    const auto times = [](const char *text, int count) -> QString { return QString::fromLatin1(text).repeated(count); };
    QTest::newRow("plain text") << "slovo a slovo" << true;
    QTest::newRow("256 deep") << times("<div>", 256) + "x" + times("</div>", 256) << true;
    QTest::newRow("257 deep") << times("<div>", 257) + "x" + times("</div>", 257) << false;
    QTest::newRow("100,000 deep") << times("<div>", 100000) + "x" + times("</div>", 100000) << false;
    // Depth is what counts, not the number of elements: 10,000 elements here, never more than two
    // deep.
    QTest::newRow("siblings") << times("<div><span>a</span></div>", 5000) << true;
    // Elements left open keep adding to the depth, so end tags are not needed to exceed the limit.
    QTest::newRow("unclosed elements") << times("<span>", 257) << false;
    // These elements never have content, so they open no level even without a slash.
    QTest::newRow("void elements") << times("<br>", 1000) + times("<img src=\"a.png\">", 1000) + times("<hr/>", 9)
                                   << true;
    QTest::newRow("self-closed tags") << times("<span/>", 1000) << true;
    // A new p ends the open one, so the depth stays at 2, body and p. Without that rule it would
    // reach 1001.
    QTest::newRow("paragraphs close their kind") << "<body>" + times("<p>a", 1000) + "</body>" << true;
    QTest::newRow("list items close their kind") << "<ul>" + times("<li>a", 1000) + "</ul>" << true;
    // The end tag for b also closes the i inside it. If i stayed open, each repeat would leave one
    // more level behind.
    QTest::newRow("end tag closes what it matches") << times("<b><i>x</b>", 1000) << true;
    QTest::newRow("stray end tags") << times("</div>", 1000) + times("<div>", 10) << true;
    // Names match regardless of case; otherwise the 1000 DIV elements would all stay open.
    QTest::newRow("letter case") << times("<DIV>x</div>", 1000) << true;
    QTest::newRow("comment is no markup") << "<!--" + times("<div>", 1000) + "-->" << true;
    // Tags inside a script are text until its end tag, which is found in capitals too.
    QTest::newRow("script is no markup") << "<script>" + times("<div>", 1000) + "</SCRIPT><p>x</p>" << true;
    QTest::newRow("quoted > in an attribute") << times("<div title=\"a>b\">", 257) << false;
    // A "<" followed by a blank or a hyphen starts no tag, and the doctype opens no level.
    QTest::newRow("text < and doctype") << "<!DOCTYPE html><html><body>1 < 2 <- 3</body></html>" << true;
    // The last tag never reaches its ">", so it is not counted and the depth stays at 256 instead
    // of 257.
    QTest::newRow("unfinished tag") << times("<div>", 256) + "<div" << true;
}

void TestTitleLimits::htmlNesting()
{
    QFETCH(QString, html);
    QFETCH(bool, within);
    QCOMPARE(vq::htmlNestingWithinLimit(html), within);
}

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file has to be included after it;
// it holds the meta-object code through which Qt Test finds the slots.
QTEST_MAIN(TestTitleLimits)
#include "tst_titlelimits.moc"
