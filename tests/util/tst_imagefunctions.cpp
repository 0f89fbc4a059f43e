/*
 * Checks the picture helpers of vq pixel by pixel on small images built in the tests, so that the
 * expected values can be worked out by hand. The scaling tests cover the estimate of the pixel
 * count, the change from smooth to fast scaling above a limit, and the null results for empty
 * input. The checkerboard tests first pin down the shared tile and then use it as the reference
 * for the drawing and the images made from it. The rest cover graying, alpha limits, resizing of
 * pixmaps, blending over white and filled rectangles. Image and pixmap variants are tested side by
 * side where both exist.
 */
#include "util/ImageFunctions.h"

#include <QPainter>
#include <QtTest>

class TestImageFunctions : public QObject
{
    Q_OBJECT

private slots:
    void pixelCount_data();
    void pixelCount();
    void scaleSwitchesToFastAboveLimit_data();
    void scaleSwitchesToFastAboveLimit();
    void scaleOfNothingGivesNull();
    void tileHasRisingStripes();
    void drawCheckerboardAnchorsAtCorner_data();
    void drawCheckerboardAnchorsAtCorner();
    void checkerboardImage();
    void grayedImage();
    void capImageAlpha();
    void capImageAlphaConvertsOtherFormats();
    void capPixmapAlpha();
    void extendPixmap();
    void blendOverWhite_data();
    void blendOverWhite();
    void fillRectWithColor();
};

void TestImageFunctions::pixelCount_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("count");

    // The width is the tighter side: 3000 * 4000 / 5000 = 2400 rows, and 4000 * 2400 = 9600000.
    QTest::newRow("keep, width decides") << QSize(5000, 3000) << 4000 << 4000 << int(Qt::KeepAspectRatio) << 9600000.0;
    QTest::newRow("keep, bigger target") << QSize(5000, 3000) << 5000 << 5000 << int(Qt::KeepAspectRatio) << 15000000.0;
    QTest::newRow("keep, height decides") << QSize(3000, 5000) << 4000 << 4000 << int(Qt::KeepAspectRatio) << 2400.0 * 4000;
    // 2 * 10 / 3 = 6.67 is rounded up to 7 rows, so the count is 10 * 7 = 70.
    QTest::newRow("keep, ceil") << QSize(3, 2) << 10 << 10 << int(Qt::KeepAspectRatio) << 70.0;
    QTest::newRow("ignore counts target") << QSize(1, 1) << 4000 << 3000 << int(Qt::IgnoreAspectRatio) << 12000000.0;
    // With the ratio ignored the source does not matter, so even an empty one gives 7 * 3 = 21.
    QTest::newRow("ignore, empty source") << QSize(0, 0) << 7 << 3 << int(Qt::IgnoreAspectRatio) << 21.0;
    // Expanding fills the height and lets the width run over: 5000 * 4000 / 3000 = 6666.7, rounded
    // up to 6667.
    QTest::newRow("expanding, height decides") << QSize(5000, 3000) << 4000 << 4000 << int(Qt::KeepAspectRatioByExpanding) << 6667.0 * 4000;
    QTest::newRow("expanding, width decides") << QSize(3000, 5000) << 4000 << 4000 << int(Qt::KeepAspectRatioByExpanding) << 4000.0 * 6667;
    // The ratio cannot be formed from a side of zero; the count is then 0 and no division may take
    // place.
    QTest::newRow("keep, zero height source") << QSize(100, 0) << 50 << 50 << int(Qt::KeepAspectRatio) << 0.0;
    QTest::newRow("keep, zero width source") << QSize(0, 100) << 50 << 50 << int(Qt::KeepAspectRatio) << 0.0;
    QTest::newRow("keep, empty source") << QSize(0, 0) << 50 << 50 << int(Qt::KeepAspectRatio) << 0.0;
    QTest::newRow("expanding, empty source") << QSize(0, 0) << 50 << 50 << int(Qt::KeepAspectRatioByExpanding) << 0.0;
}

void TestImageFunctions::pixelCount()
{
    QFETCH(QSize, source);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, mode);
    QFETCH(double, count);
    QCOMPARE(vq::scaledPixelCount(source, w, h, Qt::AspectRatioMode(mode)), count);
}

namespace {

// A 2 x 2 picture: black on the left column, white on the right.
QImage twoColumns()
{
    // Only pure black and white go in, so any gray in a scaled copy comes from interpolation.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

// Whether any pixel of the row lies strictly between black and white, that
// is whether the scaling interpolated.
bool rowHasBlend(const QImage &image, int y)
{
    // Red alone is enough, since the pictures tested here are gray.
    for (int x = 0; x < image.width(); ++x) {
        const int v = qRed(image.pixel(x, y));
        if (v != 0 && v != 255)
            return true;
    }
    return false;
}

} // namespace

void TestImageFunctions::scaleSwitchesToFastAboveLimit_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("fast");
    // The limit is 10000000 target pixels and itself still smooth: 4000 * 2500 meets it exactly,
    // 4000 * 2501 = 10004000 and 3163 * 3163 = 10004569 are above.
    QTest::newRow("below the limit") << 3000 << 3000 << false;
    QTest::newRow("exactly the limit") << 4000 << 2500 << false;
    QTest::newRow("one row above") << 4000 << 2501 << true;
    QTest::newRow("well above") << 3163 << 3163 << true;
}

void TestImageFunctions::scaleSwitchesToFastAboveLimit()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, fast);
    // Smooth scaling is asked for in each row of the table, so a result without grays shows that
    // the function changed the mode itself.
    const QImage image = vq::scaleImage(twoColumns(), w, h, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QCOMPARE(image.size(), QSize(w, h));
    // A row in the middle crosses the border between the two columns, where smooth scaling leaves
    // grays.
    QCOMPARE(rowHasBlend(image, h / 2), !fast);
    QCOMPARE(qRed(image.pixel(0, 0)), 0);
    QCOMPARE(qRed(image.pixel(w - 1, h - 1)), 255);

    // The pixmap variant must change over at the same limit.
    const QPixmap pixmap = vq::scalePixmap(QPixmap::fromImage(twoColumns()), QSize(w, h),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(pixmap.size(), QSize(w, h));
    QCOMPARE(rowHasBlend(pixmap.toImage(), h / 2), !fast);
}

void TestImageFunctions::scaleOfNothingGivesNull()
{
    // Null comes back for a null source as well as for a target side that is zero or negative, in
    // either aspect mode.
    QVERIFY(vq::scaleImage(QImage(), 10, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
    QVERIFY(vq::scaleImage(twoColumns(), 0, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
    QVERIFY(vq::scaleImage(twoColumns(), QSize(10, -1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).isNull());
    QVERIFY(vq::scalePixmap(QPixmap(), 10, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull());
    QVERIFY(vq::scalePixmap(QPixmap::fromImage(twoColumns()), 0, 0, Qt::KeepAspectRatio,
                            Qt::SmoothTransformation).isNull());
    const QImage kept = vq::scaleImage(twoColumns(), 10, 4, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The square source is held by the height: 10 x 4 leaves room for 4 x 4.
    QCOMPARE(kept.size(), QSize(4, 4));
}

void TestImageFunctions::tileHasRisingStripes()
{
    const QImage &tile = vq::checkerboardTile();
    QCOMPARE(tile.size(), QSize(8, 8));
    QCOMPARE(tile.format(), QImage::Format_ARGB32_Premultiplied);
    // The same address both times: the tile is one shared object and not made anew for each call.
    QCOMPARE(&tile, &vq::checkerboardTile());
    int opaque = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb p = tile.pixel(x, y);
            // Drawn without antialiasing: black ink or nothing.
            QVERIFY2(p == qRgba(0, 0, 0, 255) || p == 0u,
                     qPrintable(QStringLiteral("pixel %1,%2 = %3").arg(x).arg(y).arg(p, 8, 16)));
            if (qAlpha(p))
                ++opaque;
        }
    }
    // Loose bounds out of 64 pixels: more than a single thin line, but well short of a filled
    // tile.
    QVERIFY(opaque > 8 && opaque < 40);
    // On the lines x + y = 4 and x + y = 12, clear far from them.
    QCOMPARE(qAlpha(tile.pixel(2, 2)), 255);
    // 4 + 0 = 4 and 2 + 2 = 4 lie on the first line, 6 + 6 = 12 and 7 + 5 = 12 on the second; 4 +
    // 4 = 8 falls between them.
    QCOMPARE(qAlpha(tile.pixel(4, 0)), 255);
    QCOMPARE(qAlpha(tile.pixel(6, 6)), 255);
    QCOMPARE(qAlpha(tile.pixel(7, 5)), 255);
    QCOMPARE(qAlpha(tile.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(tile.pixel(4, 4)), 0);
    QCOMPARE(qAlpha(tile.pixel(7, 0)), 0);
    // Tiles side by side continue the stripes: the pattern repeats along
    // the diagonal x + y = const.
    for (int y = 1; y < 8; ++y) {
        // x stops at 6 and y starts at 1, so that the neighbour up and to the right is still
        // inside the tile.
        for (int x = 0; x < 7; ++x)
            QCOMPARE(qAlpha(tile.pixel(x, y)), qAlpha(tile.pixel(x + 1, y - 1)));
    }
}

void TestImageFunctions::drawCheckerboardAnchorsAtCorner_data()
{
    QTest::addColumn<QRect>("rect");
    // The sizes cut the tile in different ways: 10 x 10 needs a second, partial tile each way, 16
    // x 8 fits exactly, and 5 x 2 takes just a piece of one.
    QTest::newRow("10 x 10 at 3,5") << QRect(3, 5, 10, 10);
    QTest::newRow("whole tiles") << QRect(0, 0, 16, 8);
    QTest::newRow("narrow strip") << QRect(1, 2, 3, 21);
    QTest::newRow("smaller than a tile") << QRect(7, 7, 5, 2);
}

void TestImageFunctions::drawCheckerboardAnchorsAtCorner()
{
    QFETCH(QRect, rect);
    QImage canvas(30, 30, QImage::Format_ARGB32);
    // White ground, so that the clear pixels of the tile show as white and the inked ones as
    // black.
    canvas.fill(qRgb(255, 255, 255));
    QPainter painter(&canvas);
    vq::drawCheckerboard(&painter, rect.x(), rect.y(), rect.width(), rect.height());
    painter.end();
    const QImage &tile = vq::checkerboardTile();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            QRgb expected = qRgb(255, 255, 255);
            // The pattern starts at the corner of the rectangle: for the one at 3,5 the canvas
            // pixel 11,5 takes tile pixel 0,0. contains() must come first, since left of or above
            // the corner the remainder would be negative.
            if (rect.contains(x, y) && qAlpha(tile.pixel((x - rect.x()) % 8, (y - rect.y()) % 8)))
                expected = qRgb(0, 0, 0);
            QVERIFY2(canvas.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestImageFunctions::checkerboardImage()
{
    // 13 = 8 + 5 and 9 = 8 + 1, so the second tile is cut off in both directions.
    const QImage image = vq::checkerboardImage(13, 9);
    QCOMPARE(image.size(), QSize(13, 9));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    const QImage &tile = vq::checkerboardTile();
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x)
            QCOMPARE(image.pixel(x, y), tile.pixel(x % 8, y % 8));
    }
    QVERIFY(vq::checkerboardImage(0, 5).isNull());
    QVERIFY(vq::checkerboardImage(5, -1).isNull());
    QCOMPARE(vq::checkerboardPixmap(17, 3).size(), QSize(17, 3));
    QVERIFY(vq::checkerboardPixmap(0, 0).isNull());

    QPainter painter; // a null painter or empty rectangle paints nothing
    vq::drawCheckerboard(nullptr, 0, 0, 10, 10);
    QImage canvas(4, 4, QImage::Format_ARGB32);
    canvas.fill(0);
    painter.begin(&canvas);
    // A negative width and a zero height must leave the cleared canvas untouched.
    vq::drawCheckerboard(&painter, 0, 0, -8, 4);
    vq::drawCheckerboard(&painter, 0, 0, 4, 0);
    painter.end();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(canvas.pixel(x, y), 0u);
}

void TestImageFunctions::grayedImage()
{
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));
    image.setPixel(2, 0, qRgba(255, 255, 255, 255));
    image.setPixel(3, 0, qRgba(10, 20, 30, 0));
    image.setPixel(4, 0, qRgba(0, 255, 0, 128));
    const QImage gray = vq::grayedImage(image);
    QCOMPARE(gray.format(), QImage::Format_ARGB32);
    // The expected values fit 128 plus half the mean of the three colours in whole numbers: for
    // red 255 / 3 = 85, 85 / 2 = 42, 128 + 42 = 170. Black becomes 128 and white stays 255.
    QCOMPARE(gray.pixel(0, 0), qRgba(170, 170, 170, 255));
    QCOMPARE(gray.pixel(1, 0), qRgba(128, 128, 128, 255));
    QCOMPARE(gray.pixel(2, 0), qRgba(255, 255, 255, 255));
    // A fully transparent pixel keeps even its hidden colour.
    QCOMPARE(gray.pixel(3, 0), qRgba(10, 20, 30, 0));
    QCOMPARE(gray.pixel(4, 0), qRgba(170, 170, 170, 128));

    // A premultiplied picture is read by its true colours.
    QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Red 128 at alpha 128 is full red once the alpha is divided out, so it must give the 170 of
    // full red above.
    premultiplied.setPixel(0, 0, qRgba(128, 0, 0, 128));
    QCOMPARE(vq::grayedImage(premultiplied).pixel(0, 0), qRgba(170, 170, 170, 128));
    QVERIFY(vq::grayedImage(QImage()).isNull());
}

void TestImageFunctions::capImageAlpha()
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 80));
    image.setPixel(1, 0, qRgba(40, 50, 60, 200));
    image.setPixel(2, 0, qRgba(70, 80, 90, 100));
    vq::capImageAlpha(image, 100);
    QCOMPARE(image.pixel(0, 0), qRgba(10, 20, 30, 80));
    // The limit lowers alpha and never raises it: 200 drops to 100, while 80 and the 100 at the
    // limit stay. The colours are not touched.
    QCOMPARE(image.pixel(1, 0), qRgba(40, 50, 60, 100));
    QCOMPARE(image.pixel(2, 0), qRgba(70, 80, 90, 100));

    // Limits outside 0-255 are taken at the nearest end.
    QImage other(1, 1, QImage::Format_ARGB32);
    other.setPixel(0, 0, qRgba(1, 2, 3, 200));
    // 300 counts as 255, which changes nothing, and -5 below as 0.
    vq::capImageAlpha(other, 300);
    QCOMPARE(other.pixel(0, 0), qRgba(1, 2, 3, 200));
    vq::capImageAlpha(other, -5);
    QCOMPARE(other.pixel(0, 0), qRgba(1, 2, 3, 0));

    QImage null;
    vq::capImageAlpha(null, 10);
    QVERIFY(null.isNull());
}

void TestImageFunctions::capImageAlphaConvertsOtherFormats()
{
    // 24-bit and 8-bit pictures have no 32-bit pixels to rewrite in place.
    QImage rgb(7, 3, QImage::Format_RGB888);
    rgb.fill(QColor(200, 100, 50));
    vq::capImageAlpha(rgb, 90);
    // The caller's own image changes its format, so it must not be used as 24-bit afterwards.
    QCOMPARE(rgb.format(), QImage::Format_ARGB32);
    QCOMPARE(rgb.size(), QSize(7, 3));
    QCOMPARE(rgb.pixel(6, 2), qRgba(200, 100, 50, 90));

    QImage gray(5, 5, QImage::Format_Grayscale8);
    gray.fill(QColor(77, 77, 77));
    vq::capImageAlpha(gray, 30);
    QCOMPARE(gray.pixel(4, 4), qRgba(77, 77, 77, 30));

    // Premultiplied pixels keep their true colour when their alpha drops.
    QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Red 200 at alpha 200 is stored as about 157. Writing only the alpha byte would leave 157
    // over alpha 100, which is no valid premultiplied pixel.
    premultiplied.fill(QColor(200, 100, 0, 200));
    vq::capImageAlpha(premultiplied, 100);
    const QRgb p = premultiplied.pixel(0, 0);
    QCOMPARE(qAlpha(p), 100);
    // Multiplying and dividing by alpha rounds, so the colour may be off by a little.
    QVERIFY(qAbs(qRed(p) - 200) <= 2);
    QVERIFY(qAbs(qGreen(p) - 100) <= 2);
}

void TestImageFunctions::capPixmapAlpha()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPixmap pixmap = QPixmap::fromImage(image);
    vq::capPixmapAlpha(pixmap, 64);
    // A plain ARGB32 copy, since the pixmap may hold its pixels in another format.
    const QImage back = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(back.pixel(2, 2)), 64);
    // At alpha 64 one step of a stored colour is worth about 255 / 64 = 4.
    QVERIFY(qAbs(qBlue(back.pixel(2, 2)) - 255) <= 4);

    QPixmap null;
    vq::capPixmapAlpha(null, 64);
    QVERIFY(null.isNull());
}

void TestImageFunctions::extendPixmap()
{
    QPixmap pixmap(10, 6);
    pixmap.fill(Qt::red);
    vq::extendPixmap(pixmap, QColor(Qt::blue), 5, 4);
    QCOMPARE(pixmap.size(), QSize(15, 10));
    const QImage image = pixmap.toImage();
    // 9,5 is the last pixel of the old 10 x 6 picture; the three after it lie in the new right
    // strip, the bottom strip and the corner where they meet.
    QCOMPARE(image.pixel(9, 5), QColor(Qt::red).rgb());
    QCOMPARE(image.pixel(12, 2), QColor(Qt::blue).rgb());
    QCOMPARE(image.pixel(2, 8), QColor(Qt::blue).rgb());
    QCOMPARE(image.pixel(14, 9), QColor(Qt::blue).rgb());

    // The key changes when a pixmap is modified. Width 15 - 15 = 0 leaves nothing to show, so the
    // call must do nothing at all; the same goes for height 10 - 12 below.
    const qint64 key = pixmap.cacheKey();
    vq::extendPixmap(pixmap, QColor(Qt::green), -15, 0);
    QCOMPARE(pixmap.size(), QSize(15, 10));
    QCOMPARE(pixmap.cacheKey(), key);
    vq::extendPixmap(pixmap, QColor(Qt::green), 0, -12);
    QCOMPARE(pixmap.size(), QSize(15, 10));

    // Shrinking crops to the top-left part.
    vq::extendPixmap(pixmap, QColor(Qt::green), -14, -9);
    // 15 - 14 = 1 and 10 - 9 = 1.
    QCOMPARE(pixmap.size(), QSize(1, 1));
    QCOMPARE(pixmap.toImage().pixel(0, 0), QColor(Qt::red).rgb());
}

void TestImageFunctions::blendOverWhite_data()
{
    QTest::addColumn<uint>("in");
    QTest::addColumn<uint>("out");
    QTest::newRow("transparent") << uint(qRgba(12, 34, 56, 0)) << uint(qRgba(255, 255, 255, 255));
    QTest::newRow("opaque") << uint(qRgba(12, 34, 56, 255)) << uint(qRgba(12, 34, 56, 255));
    // Black adds nothing, and white shows through with 255 - 128 = 127.
    QTest::newRow("half black") << uint(qRgba(0, 0, 0, 128)) << uint(qRgba(127, 127, 127, 255));
    // Alpha 51 is one fifth: white gives 204, to which the colours add 51, 0 and 20, which makes
    // 255, 204 and 224.
    QTest::newRow("mixed") << uint(qRgba(255, 0, 100, 51)) << uint(qRgba(255, 204, 224, 255));
}

void TestImageFunctions::blendOverWhite()
{
    QFETCH(uint, in);
    QFETCH(uint, out);
    QCOMPARE(uint(vq::blendOverWhite(in)), out);
}

void TestImageFunctions::fillRectWithColor()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    // The rectangle covers columns 2 to 4 and rows 3 to 6. The outline reaches one further to the
    // right and down, to column 5 and row 7, so 6,7 and 3,8 stay white.
    vq::fillRectWithColor(&image, QColor(255, 0, 0), QRect(2, 3, 3, 4));
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(2, 3), red);
    QCOMPARE(image.pixel(3, 5), red);
    QCOMPARE(image.pixel(5, 7), red); // the outline adds the pen's pixel
    QCOMPARE(image.pixel(1, 3), white);
    QCOMPARE(image.pixel(6, 7), white);
    QCOMPARE(image.pixel(3, 8), white);

    // A null pointer and a null image must both be passed over without painting.
    vq::fillRectWithColor(nullptr, QColor(255, 0, 0), QRect(0, 0, 2, 2));
    QImage null;
    vq::fillRectWithColor(&null, QColor(255, 0, 0), QRect(0, 0, 2, 2));
    QVERIFY(null.isNull());
}

// The moc output is included at the end because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestImageFunctions)
#include "tst_imagefunctions.moc"
