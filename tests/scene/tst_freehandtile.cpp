// Free-hand tiles: tile indices, transparency, polygon tests and the undo
// stack of real PNG pictures.
#include "items/FreeHandTile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtTest>

namespace {

QImage tileImage(const QColor &fill)
{
    // This constructor leaves the pixels uninitialised, so the transparent fill has to come before
    // any painting.
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(20, 30, 100, 50), fill);
    return image;
}

} // namespace

class TestFreeHandTile : public QObject
{
    Q_OBJECT

private slots:
    void tileOfPoint_data();
    void tileOfPoint();
    void transparency_data();
    void transparency();
    void polygonMiss_data();
    void polygonMiss();
    void newTile();
    void snapshotRoundTrip();
    void undoWithEmptyStack();
    void undoRestoresNewest();
    void undoBelowWipeMarker();
    void undoLoneMarker();
    void undoBadBytes();
};

// Tiles are 256 wide and high, and indices round down, also below zero. The negative rows catch
// plain integer conversion, which would pull them towards 0.
void TestFreeHandTile::tileOfPoint_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("tile");
    QTest::newRow("origin") << 0.0 << 0.0 << QPoint(0, 0);
    QTest::newRow("last pixel, next row") << 255.9 << 256.0 << QPoint(0, 1);
    // -0.1 already belongs to column -1, and -300 / 256 is about -1.17, which rounds down to -2.
    QTest::newRow("just left, far up") << -0.1 << -300.0 << QPoint(-1, -2);
    // Rounding the coordinate to a whole pixel before dividing could turn -0.5 into 0 and give
    // column 0.
    QTest::newRow("half left") << -0.5 << 0.0 << QPoint(-1, 0);
    // -256 is the first coordinate of tile -1, while -256.5 is already in tile -2.
    QTest::newRow("-256 exact") << -256.0 << -256.5 << QPoint(-1, -2);
    QTest::newRow("-512 exact") << -512.0 << -511.9 << QPoint(-2, -2);
    QTest::newRow("large") << 5000.0 << 70000.0 << QPoint(19, 273);
    // 1e12 / 256 does not fit an int. The expected 4194304 is 2^30 / 256, so coordinates are held
    // to 2^30 either way before the index is taken.
    QTest::newRow("beyond int range stays sane") << 1e12 << -1e12 << QPoint(4194304, -4194304);
}

void TestFreeHandTile::tileOfPoint()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, tile);
    QCOMPARE(vq::tileOf(x, y), tile);
}

void TestFreeHandTile::transparency_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("transparent");
    // The pixel (-1, -1) marks a row where no pixel is set at all.
    QTest::newRow("nothing drawn") << QPoint(-1, -1) << 0 << true;
    // The faintest possible ink still counts as drawn. The next rows put ink on the borders, where
    // a scan that stops one pixel short would miss it.
    QTest::newRow("alpha 1 in the middle") << QPoint(128, 128) << 1 << false;
    QTest::newRow("left column") << QPoint(0, 200) << 255 << false;
    QTest::newRow("top row") << QPoint(100, 0) << 10 << false;
    QTest::newRow("bottom right corner") << QPoint(255, 255) << 5 << false;
    QTest::newRow("right column inside") << QPoint(255, 100) << 5 << false;
    // Colour without alpha is invisible, so only the alpha may decide.
    QTest::newRow("white with alpha 0") << QPoint(50, 50) << 0 << true;
}

void TestFreeHandTile::transparency()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, alpha);
    QFETCH(bool, transparent);
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (pixel.x() >= 0)
        image.setPixel(pixel, qRgba(255, 255, 255, alpha));
    QCOMPARE(vq::isTileTransparent(image), transparent);
    // The same after a trip through a PNG file on disk.
    const QString path = QDir::temp().filePath(QStringLiteral("tile.png"));
    QVERIFY(image.save(path, "PNG"));
    // The PNG reader picks the format of the loaded image, so the answer must not depend on how
    // the picture was created in memory.
    QImage loaded(path);
    QVERIFY(!loaded.isNull());
    QCOMPARE(vq::isTileTransparent(loaded), transparent);
}

void TestFreeHandTile::polygonMiss_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<bool>("misses");
    QPolygonF cornerTouch;
    // Tile (0, 0) ends where this triangle begins, at (256, 256). Sharing a point without sharing
    // any area counts as a miss.
    cornerTouch << QPointF(256, 256) << QPointF(400, 256) << QPointF(400, 400);
    QTest::newRow("touches one corner") << 0 << 0 << cornerTouch << true;
    QPolygonF overlap;
    // Reaches 6 pixels into tile (0, 0), from 250 to 256, and continues into tile (1, 1), so
    // neither is missed.
    overlap << QPointF(250, 250) << QPointF(400, 250) << QPointF(250, 400);
    QTest::newRow("small overlap") << 0 << 0 << overlap << false;
    QTest::newRow("overlap with neighbour tile") << 1 << 1 << overlap << false;
    QPolygonF far;
    far << QPointF(1000, 1000) << QPointF(1100, 1000) << QPointF(1000, 1100);
    QTest::newRow("far away") << 0 << 0 << far << true;
    QPolygonF negative;
    // Tile (-1, -1) covers -256 to 0 in both directions, which holds this whole triangle; tile (0,
    // 0) gets none of it.
    negative << QPointF(-10, -10) << QPointF(-200, -10) << QPointF(-10, -200);
    QTest::newRow("negative tile") << -1 << -1 << negative << false;
    QTest::newRow("negative misses tile 0") << 0 << 0 << negative << true;
    QPolygonF inside;
    // No side of the polygon crosses the tile's border and no tile corner lies in the polygon, so
    // checking for either alone would report a miss.
    inside << QPointF(10, 10) << QPointF(20, 10) << QPointF(10, 20);
    QTest::newRow("wholly inside") << 0 << 0 << inside << false;
}

void TestFreeHandTile::polygonMiss()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QPolygonF, polygon);
    QFETCH(bool, misses);
    QCOMPARE(vq::tileMissesPolygon(column, row, polygon), misses);
}

void TestFreeHandTile::newTile()
{
    vq::FreeHandTile tile(4, 9);
    QCOMPARE(tile.row, 4);
    QCOMPARE(tile.stamp, 9);
    QCOMPARE(tile.hiddenSince, -1);
    QVERIFY(tile.snapshots.isEmpty());
    // A new tile has no pixels until an image is assigned, and a null image is what makes the
    // first snapshot a wipe marker in the next test.
    QVERIFY(tile.image.isNull());
    QVERIFY(!tile.shown);
}

void TestFreeHandTile::snapshotRoundTrip()
{
    vq::FreeHandTile tile(0, 3);
    tile.pushSnapshot();
    QCOMPARE(tile.snapshots.size(), 1);
    QCOMPARE(tile.snapshots.last().stamp, 3);
    QVERIFY(tile.snapshots.last().isWipeMarker()); // null image: a wipe marker
    QVERIFY(tile.snapshots.last().pngBytes().isEmpty());

    tile.image = tileImage(QColor(200, 10, 10, 180));
    tile.pushSnapshot();
    // The pen's path only shares the pixels; nothing is encoded yet.
    QVERIFY(tile.snapshots.last().png.isEmpty());
    // Equal cache keys mean that both images share one pixel buffer, so taking a snapshot copies
    // no pixels.
    QCOMPARE(tile.snapshots.last().picture.cacheKey(), tile.image.cacheKey());
    QVERIFY(!tile.snapshots.last().isWipeMarker());
    const QImage before = tile.image;
    // Drawing on the tile leaves the kept state as it was.
    tile.image.fill(Qt::blue);
    QCOMPARE(tile.snapshots.last().picture, before);

    tile.encodeSnapshots();
    // Encoding replaces the picture by its PNG bytes, so a snapshot does not hold both.
    QVERIFY(tile.snapshots.last().picture.isNull());
    // A marker has nothing to encode and must remain a marker, or undo would take it for a
    // picture.
    QVERIFY(tile.snapshots.first().isWipeMarker());
    const QByteArray png = tile.snapshots.last().png;
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(tile.snapshots.last().pngBytes(), png);
    QImage decoded;
    QVERIFY(decoded.loadFromData(png, "PNG"));
    // QImage comparison also looks at the format, hence the conversion. The fill's alpha of 180
    // checks that half-transparent ink survives the encoding.
    QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), before);

    // Undo gives back the encoded state.
    tile.stamp = 4;
    QCOMPARE(tile.undo(4), 0);
    QCOMPARE(tile.image.convertToFormat(QImage::Format_ARGB32), before);
}

void TestFreeHandTile::undoWithEmptyStack()
{
    vq::FreeHandTile tile(2, 5);
    tile.image = tileImage(Qt::blue);
    tile.shown = true;
    const QImage before = tile.image;
    // 1 reports that there was nothing to go back to, and the tile is left untouched; 0 reports a
    // restored state.
    QCOMPARE(tile.undo(5), 1);
    QVERIFY(tile.shown);
    QCOMPARE(tile.stamp, 5);
    QCOMPARE(tile.hiddenSince, -1);
    QCOMPARE(tile.image, before);
}

void TestFreeHandTile::undoRestoresNewest()
{
    vq::FreeHandTile tile(0, 1);
    tile.image = tileImage(Qt::red);
    tile.pushSnapshot();
    const QImage red = tile.image;
    tile.stamp = 2;
    tile.image = tileImage(Qt::green);
    tile.shown = true;

    QCOMPARE(tile.undo(2), 0);
    QVERIFY(!tile.shown);
    // hiddenSince takes the step that was undone, 2, whereas the stamp goes back to that of the
    // restored snapshot, 1.
    QCOMPARE(tile.hiddenSince, 2);
    QCOMPARE(tile.stamp, 1);
    QCOMPARE(tile.image.convertToFormat(QImage::Format_ARGB32), red);
    QVERIFY(tile.snapshots.isEmpty());
    // The first undo used up the only snapshot, so a further one finds an empty stack.
    QCOMPARE(tile.undo(3), 1);
}

void TestFreeHandTile::undoBelowWipeMarker()
{
    vq::FreeHandTile tile(0, 4);
    tile.image = tileImage(Qt::red);
    tile.pushSnapshot();
    const QImage red = tile.image;
    // With neither a picture nor PNG bytes, a default snapshot is a wipe marker.
    vq::FreeHandSnapshot marker;
    marker.stamp = 7;
    tile.snapshots.append(marker);
    tile.stamp = 9;
    tile.image = tileImage(Qt::green);
    tile.shown = true;

    // One call takes both entries off the stack: the marker of step 7 and the red picture of step
    // 4 beneath it.
    QCOMPARE(tile.undo(9), 0);
    // The marker's stamp wins over the 9 passed in, because the tile had been wiped since step 7.
    QCOMPARE(tile.hiddenSince, 7);
    QVERIFY(!tile.shown);
    QCOMPARE(tile.stamp, 4);
    QCOMPARE(tile.image.convertToFormat(QImage::Format_ARGB32), red);
    QVERIFY(tile.snapshots.isEmpty());
}

void TestFreeHandTile::undoLoneMarker()
{
    vq::FreeHandTile tile(0, 8);
    vq::FreeHandSnapshot marker;
    marker.stamp = 6;
    tile.snapshots.append(marker);
    tile.image = tileImage(Qt::green);
    tile.shown = true;
    QCOMPARE(tile.undo(8), 0);
    QCOMPARE(tile.hiddenSince, 6);
    // With no picture beneath the marker, the tile goes back to the wiped state itself: a null
    // image, with both stamps taken from the marker.
    QCOMPARE(tile.stamp, 6);
    QVERIFY(tile.image.isNull());
    QVERIFY(!tile.shown);
}

void TestFreeHandTile::undoBadBytes()
{
    vq::FreeHandTile tile(0, 1);
    tile.image = tileImage(Qt::green);
    vq::FreeHandSnapshot broken;
    broken.stamp = 3;
    // Starts like a PNG file but cannot be decoded, so the failure comes from the reader and not
    // from missing bytes.
    broken.png = QByteArray("\x89PNG not really a picture");
    tile.restore(broken);
    // The stamp is taken over even when decoding fails, and the image becomes null; the green
    // picture must not pass for the restored state.
    QCOMPARE(tile.stamp, 3);
    QVERIFY(tile.image.isNull());
}

// QImage and a QPainter on it work without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestFreeHandTile)
#include "tst_freehandtile.moc"
