// Joining pictures into one: extent, density and size limits, drawing at
// page places and angles, carried image-map regions and their new order
// numbers, and the failures, on picture files the test writes.

#include "imagemap/JoinImages.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using vq::ImageMapRegion;
using vq::JoinImageSource;

namespace {

// Paints small pictures in memory, saves them as PNG files and passes them to vq::joinImages as a
// list of JoinImageSource pointers. Results come back as the returned image and through reference
// parameters for message, page rectangle, regions and final size; the ordMap of a source is filled
// in too. The helper here builds a region with one cycle holding one point, so a test can follow a
// single coordinate through scaling, turning and renumbering. initTestCase runs first and checks
// the temporary directory that the other tests write to.
ImageMapRegion joinTestRegion(int ord, const QPoint &point)
{
    ImageMapRegion region;
    region.setOrd(ord);
    region.cycles.append(vq::ImageMapCycle(-1, 0, QList<QPoint>{point}));
    return region;
}

} // namespace

class TstJoinImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onePictureUnchanged();
    void turnedPictureBesideAnother_data();
    void turnedPictureBesideAnother();
    void sizeLimits_data();
    void sizeLimits();
    void failures_data();
    void failures();

private:
    QString write(const QString &name, const QImage &image);
    // Shared by the tests and removed with its contents when the test object goes. Data rows reuse
    // names such as limit.png, so a later row overwrites the file of an earlier one.
    QTemporaryDir dir;
};

// PNG keeps pixels exactly, which the colour comparisons rely on. A failed save gives an empty
// path instead of stopping the test here.
QString TstJoinImages::write(const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}

void TstJoinImages::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TstJoinImages::onePictureUnchanged()
{
    QImage picture(800, 600, QImage::Format_ARGB32);
    // Red and green repeat after 256 pixels and blue follows the product, so a shift, flip or
    // resampling changes pixels. Alpha is 255 throughout, so a premultiplied format on the way
    // loses nothing.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            picture.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
    JoinImageSource source;
    source.left = 100;
    source.top = 50;
    source.width = 400;
    source.path = write(QStringLiteral("one.png"), picture);
    // The message and the region list start out filled, to show that a successful join clears what
    // the caller left in them.
    QString message = QStringLiteral("old");
    QRect pageRect;
    QList<ImageMapRegion> regions{joinTestRegion(1, QPoint(0, 0))};
    QSize finalSize;
    const QImage joined = vq::joinImages(message, pageRect, regions, finalSize, QSize(2147483647, 2147483647),
                                         {&source});
    QVERIFY(message.isEmpty());
    // 800 pixels shown 400 wide give 2 pixels per page unit, so the height on the page is 600 / 2
    // = 300.
    QCOMPARE(pageRect, QRect(100, 50, 400, 300));
    QCOMPARE(joined.size(), QSize(800, 600));
    QCOMPARE(finalSize, QSize(800, 600));
    QVERIFY(regions.isEmpty());
    // QImage equality also depends on the format, so the result is brought to the format of the
    // original before comparing.
    QCOMPARE(joined.convertToFormat(QImage::Format_ARGB32), picture);
}

void TstJoinImages::turnedPictureBesideAnother_data()
{
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("finalSize");
    QTest::addColumn<QList<QPoint>>("regionPoints");
    // Region point (10, 10) lies 35 below the page rectangle's top of -25; at 2 pixels per unit it
    // becomes (20, 70). The last one starts as (100, 100) on the 400 x 200 base, which is (25, 25)
    // on the 100 x 50 page picture, 25 left of its centre. The turn moves it 25 above the centre,
    // to page (350, 0), so it ends at (700, 50).
    const QList<QPoint> full = {QPoint(20, 70), QPoint(30, 90), QPoint(0, 50), QPoint(700, 50)};
    QTest::newRow("no limit") << QSize(2147483647, 2147483647) << QSize(750, 250) << full;
    QList<QPoint> half;
    for (const QPoint &p : full)
        half.append(p / 2);
    // The width of 750 has to fit into 375, so the factor is one half, and the height of 125 is
    // then within 400. The final size and the region points shrink; the returned image stays 750 x
    // 250.
    QTest::newRow("half the size") << QSize(375, 400) << QSize(375, 125) << half;
}

void TstJoinImages::turnedPictureBesideAnother()
{
    QFETCH(QSize, limit);
    QFETCH(QSize, finalSize);
    QFETCH(QList<QPoint>, regionPoints);
    // Green, 200 x 100 pixels shown 200 wide at (0, 0): density 1.
    QImage green(200, 100, QImage::Format_ARGB32);
    green.fill(QColor(0, 200, 0));
    // Red left half, blue right half, 200 x 100 shown 100 wide at (300, 0)
    // (density 2) and turned by 90 degrees: red comes on top.
    QImage halves(200, 100, QImage::Format_ARGB32);
    halves.fill(QColor(0, 0, 220));
    // The temporary painter ends with this statement, so painting is finished before the image is
    // saved.
    QPainter(&halves).fillRect(0, 0, 100, 100, QColor(220, 0, 0));
    JoinImageSource a;
    a.width = 200;
    a.path = write(QStringLiteral("green.png"), green);
    a.layer = 2;
    // Number 3 also occurs in the other picture, 7 comes after a gap, and 0 is expected to stay 0.
    a.regions = {joinTestRegion(3, QPoint(10, 10)), joinTestRegion(7, QPoint(15, 20)),
                 joinTestRegion(0, QPoint(0, 0))};
    JoinImageSource b;
    b.left = 300;
    b.width = 100;
    b.angle = 90;
    b.path = write(QStringLiteral("halves.png"), halves);
    // The layers run against the order of the source list, so drawing in list order would give a
    // different region order.
    b.layer = 1;
    // Regions drawn on a copy twice the size.
    b.regionBase = QSize(400, 200);
    b.regions = {joinTestRegion(3, QPoint(100, 100))};

    QString message;
    QRect pageRect;
    QList<ImageMapRegion> regions;
    QSize size;
    const QImage joined = vq::joinImages(message, pageRect, regions, size, limit, {&a, &b});
    QVERIFY2(message.isEmpty(), qPrintable(message));
    // The turned picture's box: 50 narrower and 50 higher on each side.
    QCOMPARE(pageRect, QRect(0, -25, 375, 125));
    // The denser picture sets the scale: 2 pixels per page unit.
    QCOMPARE(joined.size(), QSize(750, 250));
    QCOMPARE(size, finalSize);
    // A pixel maps to the page as x / 2 and y / 2 - 25. So (100, 150) is page (50, 50) inside the
    // green picture, (700, 40) is (350, -5) in the upper half of the turned one, and (500, 10) is
    // (250, -20), where nothing is drawn.
    QCOMPARE(QColor(joined.pixel(100, 150)), QColor(0, 200, 0));
    QCOMPARE(QColor(joined.pixel(700, 40)), QColor(220, 0, 0));
    QCOMPARE(QColor(joined.pixel(700, 160)), QColor(0, 0, 220));
    QCOMPARE(qAlpha(joined.pixel(500, 10)), 0);
    QCOMPARE(qAlpha(joined.pixel(100, 20)), 0);

    QCOMPARE(regions.size(), 4);
    QList<int> ords;
    QList<QPoint> points;
    for (const ImageMapRegion &region : regions) {
        ords.append(region.ord());
        // value(0) gives a default for an empty list, so a lost cycle or point fails the
        // comparison below instead of asserting.
        points.append(region.cycles.value(0).points.value(0));
    }
    // Drawn by layer: the turned picture first. The upper-left picture's
    // numbers come first: 3 and 7 become 1 and 2, the other's 3 becomes 3.
    QCOMPARE(ords, QList<int>({3, 1, 2, 0}));
    QCOMPARE(points, QList<QPoint>({regionPoints.at(3), regionPoints.at(0), regionPoints.at(1),
                                    regionPoints.at(2)}));
    // The source keeps the mapping from its old numbers to the new ones, so 3 means different
    // things in a.ordMap and b.ordMap.
    QCOMPARE(b.ordMap.value(3), 3);
    QCOMPARE(a.ordMap.value(7), 2);
}

void TstJoinImages::sizeLimits_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("output");
    // In proportion the height would be 10 * 6400 / 7000, about 9.14; 10 is expected, not 9.
    QTest::newRow("wider than 6400 at full density") << QSize(7000, 10) << 7000 << QSize(6400, 10);
    QTest::newRow("more than 4800 times as high as wide") << QSize(1, 5000) << 1 << QSize(1, 4800);
    // Height 9600 is twice 4800, so the width halves along with it.
    QTest::newRow("too high: narrowed until it fits") << QSize(100, 9600) << 100 << QSize(50, 4800);
}

void TstJoinImages::sizeLimits()
{
    QFETCH(QSize, pixels);
    QFETCH(int, width);
    QFETCH(QSize, output);
    QImage picture(pixels, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    JoinImageSource source;
    source.width = width;
    source.path = write(QStringLiteral("limit.png"), picture);
    QString message;
    QRect pageRect;
    QList<ImageMapRegion> regions;
    QSize size;
    const QImage joined = vq::joinImages(message, pageRect, regions, size, QSize(2147483647, 2147483647), {&source});
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(joined.size(), output);
    // The limits act on pixels only: the page rectangle keeps the full shown size, for example 100
    // x 9600 for an output of 50 x 4800.
    QCOMPARE(pageRect.size(), QSize(width, pixels.height() * width / pixels.width()));
}

void TstJoinImages::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty list") << "none" << "Prázdný seznam";
    QTest::newRow("missing file") << "missing" << "Nepodařilo se zjistit velikost obrázku %1";
    QTest::newRow("width 0") << "zero" << "Šířka obrázku nemůže být 0";
    QTest::newRow("header only") << "broken" << "Nepodařilo se načíst obrázek %1";
}

void TstJoinImages::failures()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    JoinImageSource good;
    good.width = 40;
    good.path = write(QStringLiteral("good.png"), picture);
    good.regions = {joinTestRegion(1, QPoint(1, 1))};
    JoinImageSource bad;
    bad.width = 40;
    // Puts the bad picture after the good one in drawing order, which the region count at the end
    // depends on.
    bad.layer = 5;
    bad.path = good.path;
    if (kind == QLatin1String("missing")) {
        bad.path = dir.filePath(QStringLiteral("nowhere.png"));
    } else if (kind == QLatin1String("zero")) {
        bad.width = 0;
    } else if (kind == QLatin1String("broken")) {
        // A valid header and nothing after it: a size, but no picture.
        QFile whole(good.path);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile cut(dir.filePath(QStringLiteral("cut.png")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The PNG signature takes 8 bytes and the IHDR chunk 25, together 33, so the width and
        // height can be read but no image data follows.
        cut.write(whole.read(33));
        cut.close();
        bad.path = cut.fileName();
    }
    QList<JoinImageSource *> sources;
    if (kind != QLatin1String("none"))
        sources = {&good, &bad};
    QString message;
    // An arbitrary rectangle that has to survive each failure untouched.
    QRect pageRect(1, 2, 3, 4);
    QList<ImageMapRegion> regions;
    QSize size;
    const QImage joined = vq::joinImages(message, pageRect, regions, size, QSize(1000, 1000), sources);
    QVERIFY(joined.isNull());
    QCOMPARE(message, expected.contains(QLatin1String("%1")) ? expected.arg(bad.path) : expected);
    QCOMPARE(pageRect, QRect(1, 2, 3, 4));
    // A picture that fails to load stops after the size and the regions of
    // the pictures already drawn were set.
    QCOMPARE(regions.size(), kind == QLatin1String("broken") ? 1 : 0);
}

QTEST_MAIN(TstJoinImages)
#include "tst_joinimages.moc"
