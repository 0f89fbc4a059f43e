// The free-hand engine: tile grid and its searches, strokes, erasing, steps
// and undo, unsaved changes and the layer list of a scene. Tiles are
// compared by their PNG bytes.
#include "CraftedPictures.h"

#include "items/FreeHandTile.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandSegmentTiles.h"
#include "scene/FreeHandTileColumn.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "util/WidenedSegment.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The base scene shows page 0.
const int page = 0;
// Tile bounds far wider than the drawings in these tests, so passing them leaves a stroke
// unclipped. Tests of clipping pass bounds of their own.
const QPoint anyFirst(-1000, -1000);
const QPoint anyLast(1000, 1000);

QByteArray pngOf(const QImage &image)
{
    return vqtest::pngBytes(image);
}

// The column comes before the row. Several tests split such names at the comma to find the tile
// again, so the format cannot change without them.
QString tileName(int column, int row)
{
    return QStringLiteral("%1,%2").arg(column).arg(row);
}

// The tiles of the page, column by column: "c,r" for live tiles, "c,r/h"
// for tiles hidden since step h.
QStringList tilesOf(const vq::FreeHandLayer &layer, int pageId = page)
{
    QStringList names;
    const vq::FreeHandPageDrawing *drawing = layer.drawing(pageId);
    // A page without a drawing gives the same empty list as a drawing without tiles. A test that
    // must tell the two apart has to look at the drawing itself.
    if (!drawing)
        return names;
    for (const vq::FreeHandTileColumn *column : drawing->columns) {
        for (const vq::FreeHandTile *tile : column->tiles) {
            QString name = tileName(column->column, tile->row);
            if (tile->hiddenSince != -1)
                name += QStringLiteral("/%1").arg(tile->hiddenSince);
            names << name;
        }
    }
    return names;
}

// Returns null when the page has no drawing. The tests use the result without checking it, so the
// tile has to be made before it is asked for.
vq::FreeHandTile *tileOf(const vq::FreeHandLayer &layer, int column, int row, int pageId = page)
{
    const vq::FreeHandPageDrawing *drawing = layer.drawing(pageId);
    return drawing ? drawing->tileOf(column, row) : nullptr;
}

// The colour keeps its alpha, so a fully transparent colour gives the pen that clears. The square
// cap extends a line by half the pen's width at both ends.
QPen solidPen(double width, const QColor &color = QColor(200, 0, 0))
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// A tile of page `page` drawn in the step: a block of ink at (20, 20).
vq::FreeHandTile *inkTile(vq::FreeHandLayer &layer, int column, int row, int step,
                          const QColor &color = Qt::blue)
{
    // The tile must be fetched before painting, because this call keeps the earlier picture for
    // undo. The painting then goes straight into the image, past the layer's stroke methods, so a
    // test that checks the unsaved state has to have it updated afterwards.
    vq::FreeHandTile *tile = layer.tileAt(page, column, row, step);
    QPainter painter(&tile->image);
    // The block widens with the step, 31 pixels in step 1 and 33 in step 3, so pictures of
    // different steps differ even in the same colour. Earlier ink is painted over, not removed.
    painter.fillRect(20, 20, 30 + step, 30, color);
    return tile;
}

// Keeps the order of the points, since the searches are compared by order as well as by content.
QStringList pointNames(const QList<QPoint> &points)
{
    QStringList names;
    for (const QPoint &point : points)
        names << tileName(point.x(), point.y());
    return names;
}

} // namespace

class TestFreeHandLayer : public QObject
{
    Q_OBJECT

private slots:
    void binarySearch_data();
    void binarySearch();
    void hexagon_data();
    void hexagon();
    void segmentTiles_data();
    void segmentTiles();
    void strokeEndEncodesKeptStates();
    void penDownTiles_data();
    void penDownTiles();
    void tileAtHistory_data();
    void tileAtHistory();
    void transparentPenClears();
    void undoSteps_data();
    void undoSteps();
    void settling();
    void eraser_data();
    void eraser();
    void eraserPreview();
    void somethingToSave();
    void layerOrder();
    void loadStored_data();
    void loadStored();
    void loadTwice();

private:
    // One test object serves all tests and data rows, so this scene outlives each of them. Tests
    // that check the unsaved flag, the layer list or the undo count make a scene of their own, so
    // that nothing carries over.
    vq::FreeHandScene scene;
};

// The search gives the index of the last key not above the wanted one, or -1 when there is none. A
// new key belongs at that index plus one: for 4 in 2, 5, 9 the result is 0, as 2 <= 4 < 5, and 4
// would go to index 1.
void TestFreeHandLayer::binarySearch_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("index");
    const QList<int> keys = {2, 5, 9};
    QTest::newRow("none") << QList<int>() << 4 << -1;
    QTest::newRow("exact middle") << keys << 5 << 1;
    QTest::newRow("between, new goes to 1") << keys << 4 << 0;
    QTest::newRow("below first, new goes to 0") << keys << 1 << -1;
    QTest::newRow("beyond last") << keys << 12 << 2;
    QTest::newRow("exact first") << keys << 2 << 0;
    QTest::newRow("exact last") << keys << 9 << 2;
    QTest::newRow("before last") << keys << 8 << 1;
    // -7 is the last key not above -4, because -3 already lies beyond it. A search that compared
    // magnitudes would fail here.
    QTest::newRow("negative keys") << QList<int>({-7, -3, 0, 4}) << -4 << 0;
    QTest::newRow("one key, above") << QList<int>({3}) << 7 << 0;
}

void TestFreeHandLayer::binarySearch()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, wanted);
    QFETCH(int, index);
    // The same keys as the columns of a drawing and as the rows of a column.
    vq::FreeHandPageDrawing drawing(-1, true);
    vq::FreeHandTileColumn column(0);
    for (int key : keys) {
        // Keys are appended as they come, so the data rows must list them in ascending order for
        // the binary search to work.
        drawing.columns << new vq::FreeHandTileColumn(key);
        column.tiles << new vq::FreeHandTile(key, 1);
    }
    QCOMPARE(drawing.columnIndexFor(wanted), index);
    QCOMPARE(column.tileIndexFor(wanted), index);
    // The index alone does not tell an exact hit from a neighbour: for 4 it points at key 2. The
    // lookup by column has to compare the key as well and give null for 4.
    QCOMPARE(drawing.columnOf(wanted) != nullptr, keys.contains(wanted));
}

// With width 2 each end of the segment becomes a square reaching 1 to each side, and the hexagon
// is the outline around both squares. The first three points surround the upper end, the last
// three the lower one. The two corners are the outermost points, the one at the left end first,
// whichever way the segment was given.
void TestFreeHandLayer::hexagon_data()
{
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<QPolygonF>("expected");
    QTest::addColumn<QPointF>("corner1");
    QTest::addColumn<QPointF>("corner2");
    QTest::newRow("falling")
        << QLineF(0, 0, 10, 10)
        << QPolygonF({{1, -1}, {-1, -1}, {-1, 1}, {9, 11}, {11, 11}, {11, 9}}) << QPointF(-1, -1)
        << QPointF(11, 11);
    QTest::newRow("rising, given right to left")
        << QLineF(10, 0, 0, 10)
        << QPolygonF({{11, 1}, {11, -1}, {9, -1}, {-1, 9}, {-1, 11}, {1, 11}}) << QPointF(-1, 11)
        << QPointF(11, -1);
    // With equal x the segment is treated like a rising one: the end (5, 10) counts as left, so
    // corner1 is (4, 11) and corner2 is (6, -1).
    QTest::newRow("vertical: the second end is the left one")
        << QLineF(5, 0, 5, 10)
        << QPolygonF({{6, 1}, {6, -1}, {4, -1}, {4, 9}, {4, 11}, {6, 11}}) << QPointF(4, 11)
        << QPointF(6, -1);
}

void TestFreeHandLayer::hexagon()
{
    QFETCH(QLineF, segment);
    QFETCH(QPolygonF, expected);
    QFETCH(QPointF, corner1);
    QFETCH(QPointF, corner2);
    // Both corners are results, filled in by the call. The last argument is the full width, of
    // which half goes to each side.
    QPointF c1, c2;
    const QPolygonF hexagon =
        vq::widenedSegmentHexagon(c1, c2, segment.x1(), segment.y1(), segment.x2(), segment.y2(), 2);
    QCOMPARE(hexagon, expected);
    QCOMPARE(c1, corner1);
    QCOMPARE(c2, corner2);
}

// Tiles are 256 pixels wide and high. The expected lists fix the order too, and that order is not
// always a walk along the segment.
void TestFreeHandLayer::segmentTiles_data()
{
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("tiles");
    QTest::newRow("inside one tile") << QLineF(10, 10, 100, 50) << 5.0 << QStringList({"0,0"});
    // Vertical: the second end is the left one, and the list runs from it.
    QTest::newRow("vertical over three rows")
        << QLineF(100, 10, 100, 600) << 3.0 << QStringList({"0,2", "0,1", "0,0"});
    QTest::newRow("vertical upwards")
        << QLineF(100, 600, 100, 10) << 3.0 << QStringList({"0,0", "0,1", "0,2"});
    QTest::newRow("horizontal over the edge")
        << QLineF(10, 10, 300, 20) << 3.0 << QStringList({"0,0", "1,0"});
    // Columns are rounded down, not towards zero: -300 / 256 is about -1.17 and gives column -2,
    // and -10 gives column -1.
    QTest::newRow("left of zero") << QLineF(-300, 5, -10, 5) << 3.0 << QStringList({"-2,0", "-1,0"});
    // Only tiles the widened diagonal meets: 10 of the 16 of its box.
    QTest::newRow("long diagonal")
        << QLineF(10, 10, 1000, 1000) << 5.0
        << QStringList({"0,0", "1,0", "0,1", "1,1", "2,1", "1,2", "2,2", "3,2", "3,3", "2,3"});
    // Along this line x + y is 310, so it leaves tile (0, 1) at (54, 256) and enters tile (1, 0)
    // at (256, 54), crossing tile (0, 0) in between. The tiles of the two ends are listed before
    // the middle one. Tile (1, 1) starts at a sum of 512 and is not met.
    QTest::newRow("rising diagonal")
        << QLineF(10, 300, 300, 10) << 4.0 << QStringList({"0,1", "1,0", "0,0"});
}

void TestFreeHandLayer::segmentTiles()
{
    QFETCH(QLineF, segment);
    QFETCH(double, width);
    QFETCH(QStringList, tiles);
    // The outline and its corners come back next to the tile list, so one call yields both where
    // to paint and what to paint.
    QPolygonF hexagon;
    QPointF corner1, corner2;
    const QList<QPoint> found =
        vq::freeHandSegmentTiles(segment.p1(), segment.p2(), width, hexagon, corner1, corner2);
    QCOMPARE(pointNames(found), tiles);
    QCOMPARE(hexagon.size(), 6);
}

// The first touch of a tile in a step keeps its earlier picture as pixels;
// the end of the step stores it as PNG, and undo gives it back either way.
void TestFreeHandLayer::strokeEndEncodesKeptStates()
{
    vq::FreeHandLayer layer(&scene, QStringLiteral("ann"));
    const QByteArray first = pngOf(inkTile(layer, 0, 0, 1, Qt::red)->image);
    layer.endStroke(page, 1, solidPen(2));
    vq::FreeHandTile *tile = inkTile(layer, 0, 0, 2, Qt::green);
    // Only the state of step 1 is kept. The tile's first step added nothing, because no earlier
    // picture existed.
    QCOMPARE(tile->snapshots.size(), 1);
    QVERIFY(tile->snapshots.last().png.isEmpty());
    QVERIFY(!tile->snapshots.last().picture.isNull());
    // The bytes can be asked for while the state is still held as pixels, and they equal what the
    // PNG will hold later.
    QCOMPARE(tile->snapshots.last().pngBytes(), first);
    layer.endStroke(page, 2, solidPen(2));
    // A kept state holds either pixels or PNG bytes, not both. Ending the stroke swaps one for the
    // other.
    QVERIFY(tile->snapshots.last().picture.isNull());
    QCOMPARE(tile->snapshots.last().png, first);
    layer.undoStep(2);
    QCOMPARE(pngOf(tile->image), first);

    // Undone before its step ended: the kept pixels come back.
    tile = inkTile(layer, 0, 0, 3, Qt::blue);
    // No stroke end is called for step 3, so the undo below has only the pixels to restore from.
    QVERIFY(!tile->snapshots.last().picture.isNull());
    layer.undoStep(3);
    QCOMPARE(pngOf(tile->image), first);
}

// As the row names show, the touched square reaches half the pen's width plus half a pixel to each
// side of the scaled point. For 255 and width 3 that is 2, giving 253 to 257, which crosses the
// tile edge at 256.
void TestFreeHandLayer::penDownTiles_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("width");
    QTest::addColumn<QPoint>("firstTile");
    QTest::addColumn<QPoint>("lastTile");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QStringList>("tiles");
    QTest::newRow("square 253 to 257 crosses the edge")
        << 1.0 << QPointF(255, 10) << 3.0 << anyFirst << anyLast << true << QStringList({"0,0", "1,0"});
    QTest::newRow("pixel -1 lies in column -1")
        << 1.0 << QPointF(-1, 5) << 0.0 << anyFirst << anyLast << true << QStringList({"-1,0"});
    QTest::newRow("pixels -256 to -255 lie in column -1")
        << 1.0 << QPointF(-255.5, -255.5) << 0.0 << anyFirst << anyLast << true << QStringList({"-1,-1"});
    // The square runs from -257.5 to -256.5. Both values lie below -256, so only column -2 is
    // touched.
    QTest::newRow("pixel -256.5 lies in column -2")
        << 1.0 << QPointF(-257, 5) << 0.0 << anyFirst << anyLast << true << QStringList({"-2,0"});
    QTest::newRow("pixel 255.9 lies in column 0")
        << 1.0 << QPointF(255.4, 5) << 0.0 << anyFirst << anyLast << true << QStringList({"0,0"});
    // 127.9 becomes 255.8 at scale 2, and the square around it passes 256. Without the scaling the
    // point would stay well inside column 0.
    QTest::newRow("scale 2 doubles the position")
        << 2.0 << QPointF(127.9, 10) << 2.0 << anyFirst << anyLast << true << QStringList({"0,0", "1,0"});
    // The square also reaches into column -1 and row -1, but the bounds start at (0, 0), so those
    // tiles are not made.
    QTest::newRow("clipped to the bounds")
        << 1.0 << QPointF(0, 0) << 10.0 << QPoint(0, 0) << QPoint(3, 3) << true << QStringList({"0,0"});
    QTest::newRow("outside the bounds")
        << 1.0 << QPointF(-50, -50) << 3.0 << QPoint(0, 0) << QPoint(3, 3) << false << QStringList();
    // 1100 / 256 is about 4.3, which is row 4, one past the last allowed row 3.
    QTest::newRow("beyond the last row")
        << 1.0 << QPointF(50, 1100) << 3.0 << QPoint(0, 0) << QPoint(3, 3) << false << QStringList();
}

void TestFreeHandLayer::penDownTiles()
{
    QFETCH(double, scale);
    QFETCH(QPointF, point);
    QFETCH(double, width);
    QFETCH(QPoint, firstTile);
    QFETCH(QPoint, lastTile);
    QFETCH(bool, drawn);
    QFETCH(QStringList, tiles);
    // The scale belongs to the scene, so changing it on the shared scene would move the strokes of
    // later tests.
    vq::FreeHandScene scaled;
    scaled.setFreeHandScale(scale);
    vq::FreeHandLayer layer(&scaled, QStringLiteral("ann"));
    QCOMPARE(layer.penDown(page, point, 1, solidPen(width), firstTile, lastTile), drawn);
    QCOMPARE(tilesOf(layer), tiles);
    // The point is recorded even when the bounds left nothing to draw, and it stays in unscaled
    // coordinates: (127.9, 10), not (255.8, 20).
    QCOMPARE(layer.strokePoints(), QList<QPointF>({point}));
    for (const QString &name : tiles) {
        const vq::FreeHandTile *tile = tileOf(layer, name.section(',', 0, 0).toInt(), name.section(',', 1).toInt());
        QVERIFY(tile->shown);
        QCOMPARE(tile->stamp, 1);
        // A tile that was made must also have received ink, even from a pen of width 0. Otherwise
        // the tile choice and the painting would disagree.
        QVERIFY2(!vq::isTransparentTile(tile->image), qPrintable(name));
    }
}

void TestFreeHandLayer::tileAtHistory_data()
{
    QTest::addColumn<int>("hiddenSince");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("historySteps");
    QTest::addColumn<QList<bool>>("historyMarkers");
    QTest::addColumn<bool>("cleared");
    // The tile was drawn in step 1 and, where hiddenSince is set, cleared then.
    QTest::newRow("live, same step again") << -1 << 1 << QList<int>() << QList<bool>() << false;
    // The first touch in a new step keeps the state of step 1, so that undoing step 2 can return
    // to it.
    QTest::newRow("live, next step") << -1 << 2 << QList<int>({1}) << QList<bool>({false}) << false;
    // Two states are needed here: the picture of step 1, and a marker that the tile was wiped in
    // step 7. Undoing step 9 then returns to the hidden tile, and undoing step 7 to the picture.
    QTest::newRow("hidden since 7, drawn in 9")
        << 7 << 9 << QList<int>({1, 7}) << QList<bool>({false, true}) << true;
    // Clearing and drawing share step 7 and are undone together, so the state in between needs no
    // marker.
    QTest::newRow("hidden since 7, drawn in 7") << 7 << 7 << QList<int>({1}) << QList<bool>({false}) << true;
}

void TestFreeHandLayer::tileAtHistory()
{
    QFETCH(int, hiddenSince);
    QFETCH(int, step);
    QFETCH(QList<int>, historySteps);
    QFETCH(QList<bool>, historyMarkers);
    QFETCH(bool, cleared);
    vq::FreeHandLayer layer(&scene, QStringLiteral("ann"));
    vq::FreeHandTile *tile = inkTile(layer, 0, 0, 1);
    const QByteArray drawn = pngOf(tile->image);
    // Clearing only hides the tile and notes the step. Its picture stays in the image until the
    // tile is drawn on again.
    if (hiddenSince != -1)
        QVERIFY(layer.clearPage(page, hiddenSince));
    // Twice in the step: the state is kept once.
    QCOMPARE(layer.tileAt(page, 0, 0, step), tile);
    QCOMPARE(layer.tileAt(page, 0, 0, step), tile);
    QCOMPARE(tile->stamp, step);
    // Touching a hidden tile makes it live again. It starts transparent, so the ink wiped earlier
    // does not come back under the new stroke.
    QCOMPARE(tile->hiddenSince, -1);
    QVERIFY(tile->shown);
    QCOMPARE(vq::isTransparentTile(tile->image), cleared);
    QCOMPARE(tile->snapshots.size(), historySteps.size());
    for (int i = 0; i < historySteps.size(); ++i) {
        QCOMPARE(tile->snapshots.at(i).stamp, historySteps.at(i));
        QCOMPARE(tile->snapshots.at(i).isWipeMarker(), historyMarkers.at(i));
        // A marker stands for a wiped tile and has no drawn picture to compare.
        if (!historyMarkers.at(i))
            QCOMPARE(tile->snapshots.at(i).pngBytes(), drawn);
    }
}

// Painting a transparent colour in the usual way would change nothing, so such a pen has to
// replace the pixels. With width 9 around y = 100 the stroke clears about 95 to 105 and leaves y =
// 50 blue.
void TestFreeHandLayer::transparentPenClears()
{
    vq::FreeHandLayer layer(&scene, QStringLiteral("ann"));
    vq::FreeHandTile *tile = layer.tileAt(page, 0, 0, 1);
    tile->image.fill(QColor(0, 0, 255));
    QVERIFY(layer.penSegment(page, QPointF(10, 100), QPointF(200, 100), 2, solidPen(9, QColor(0, 0, 0, 0)),
                             anyFirst, anyLast));
    QCOMPARE(qAlpha(tile->image.pixel(100, 100)), 0);
    QCOMPARE(tile->image.pixel(100, 50), QColor(0, 0, 255).rgba());
    // A segment records only its end point. Its start is not added, as a pen-down or the segment
    // before it has normally recorded that point.
    QCOMPARE(layer.strokePoints(), QList<QPointF>({QPointF(200, 100)}));
}

// Step numbers may leave gaps, as in "d1 c4 u4", and undoing a step that touched no tile must
// change nothing.
void TestFreeHandLayer::undoSteps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("tilesAfter");
    QTest::addColumn<int>("imageOfStep");
    QTest::addColumn<bool>("shownAfter");
    // Scripts: "dN" draws tile (0, 0) in step N, "eN" erases it whole in step
    // N, "cN" clears the page in step N, "uN" takes step N back. imageOfStep:
    // the tile shows what step N drew (0: no tile left to look at).
    QTest::newRow("stroke on an empty page taken back") << "d1 u1" << QStringList() << 0 << false;
    QTest::newRow("second stroke taken back") << "d1 d2 u2" << QStringList({"0,0"}) << 1 << true;
    QTest::newRow("both strokes taken back in order") << "d1 d2 u2 u1" << QStringList() << 0 << false;
    QTest::newRow("erased whole, taken back") << "d1 e2 u2" << QStringList({"0,0"}) << 1 << true;
    // A hidden tile keeps the picture and the stamp of step 1, which is why the expected picture
    // is that of step 1 although nothing is shown.
    QTest::newRow("erased whole") << "d1 e2" << QStringList({"0,0/2"}) << 1 << false;
    // Undo returns to the state just before step 3, which is the tile hidden since step 2 and not
    // the visible picture of step 1.
    QTest::newRow("drawn over hidden, taken back")
        << "d1 e2 d3 u3" << QStringList({"0,0/2"}) << 1 << false;
    QTest::newRow("cleared page taken back") << "d1 c4 u4" << QStringList({"0,0"}) << 1 << true;
    // The tile did not exist before step 1, so erasing it in that step removes it for good, and
    // the undo finds nothing to bring back.
    QTest::newRow("erased in the step it was drawn") << "d1 e1 u1" << QStringList() << 0 << false;
    QTest::newRow("a step no tile carries") << "d1 u5" << QStringList({"0,0"}) << 1 << true;
}

void TestFreeHandLayer::undoSteps()
{
    QFETCH(QString, script);
    QFETCH(QStringList, tilesAfter);
    QFETCH(int, imageOfStep);
    QFETCH(bool, shownAfter);
    vq::FreeHandLayer layer(&scene, QStringLiteral("ann"));
    // Holds the picture after each drawing step, to be compared with what the tile shows at the
    // end of the script.
    QHash<int, QByteArray> drawnIn;
    const QStringList commands = script.split(QLatin1Char(' '));
    for (const QString &command : commands) {
        const int step = command.mid(1).toInt();
        switch (command.at(0).toLatin1()) {
        case 'd':
            drawnIn.insert(step, pngOf(inkTile(layer, 0, 0, step, QColor(step * 40, 0, 0))->image));
            break;
        case 'e':
            // A square of 300 around (128, 128) runs from -22 to 278 and so covers the whole tile
            // from 0 to 256.
            QVERIFY(layer.eraseAt(page, QPointF(128, 128), step, 300));
            break;
        case 'c': {
            // Clearing must not add a kept state. The noted step is enough to take it back, and a
            // wipe marker is added only if the tile is drawn on later.
            const int historyBefore = tileOf(layer, 0, 0)->snapshots.size();
            QVERIFY(layer.clearPage(page, step));
            QCOMPARE(tileOf(layer, 0, 0)->snapshots.size(), historyBefore);
            QVERIFY(!tileOf(layer, 0, 0)->shown);
            break;
        }
        case 'u':
            layer.undoStep(step);
            break;
        }
    }
    QCOMPARE(tilesOf(layer), tilesAfter);
    if (tilesAfter.isEmpty()) {
        // Taking back the last tile also removes its column, but the page's drawing itself stays.
        QVERIFY(layer.drawing(page)->columns.isEmpty());
        QVERIFY(!layer.drawing(page)->hasSomethingToSave());
        return;
    }
    const vq::FreeHandTile *tile = tileOf(layer, 0, 0);
    QCOMPARE(tile->shown, shownAfter);
    // The stamp goes back together with the picture. If it kept the undone step, a later undo of
    // the earlier step would miss this tile.
    QCOMPARE(tile->stamp, imageOfStep);
    QCOMPARE(pngOf(tile->image), drawnIn.value(imageOfStep));
}

void TestFreeHandLayer::settling()
{
    vq::FreeHandScene local;
    vq::FreeHandLayer *layer = local.layerFor(QStringLiteral("ann"));
    // A stored drawing with one saved tile, then a stroke not yet saved.
    inkTile(*layer, 0, 0, 1);
    vq::FreeHandPageDrawing *drawing = layer->drawing(page);
    drawing->rowId = 40;
    // The row id and the remembered state together make the drawing count as stored, with what it
    // holds now as the base for later comparisons.
    drawing->rememberSaved();
    QVERIFY(!drawing->hasSomethingToSave());
    const QByteArray saved = pngOf(tileOf(*layer, 0, 0)->image);
    inkTile(*layer, 1, 0, 2);
    inkTile(*layer, 0, 0, 2, Qt::green);
    // The square runs from x = 234 to 534. It covers tile (1, 0) whole and also reaches into tile
    // (0, 0), whose ink ends near x = 52 and is not touched.
    QVERIFY(layer->eraseAt(page, QPointF(128 + 256, 128), 3, 300));
    QCOMPARE(tilesOf(*layer), QStringList({"0,0", "1,0/3"}));
    // The tiles were painted directly, so the layer is told to compare the drawing with its saved
    // state before the scene is asked.
    layer->updateModifiedFor(drawing);
    QVERIFY(local.isFreeHandUnsaved());

    layer->dropUndoHistory();
    // The tile drawn and erased again is gone; nothing can be taken back.
    QCOMPARE(tilesOf(*layer), QStringList({"0,0"}));
    const QByteArray settled = pngOf(tileOf(*layer, 0, 0)->image);
    QVERIFY(settled != saved);
    // These are the steps the tiles were made in. After settling, none of them may find anything
    // to restore.
    for (int step = 1; step <= 3; ++step)
        layer->undoStep(step);
    QCOMPARE(tilesOf(*layer), QStringList({"0,0"}));
    QCOMPARE(pngOf(tileOf(*layer, 0, 0)->image), settled);
    // A stamp of -1 belongs to no step, the same as for tiles loaded from storage, so undoing a
    // step number cannot match the tile.
    QCOMPARE(tileOf(*layer, 0, 0)->stamp, -1);
    QVERIFY(tileOf(*layer, 0, 0)->snapshots.isEmpty());
    // The unsaved stroke still counts as unsaved.
    QVERIFY(drawing->hasSomethingToSave());
    QVERIFY(layer->isModified());
    QVERIFY(local.isFreeHandUnsaved());

    // A drawing of another page, not shown: taking its clearing back makes
    // it live without showing it.
    layer->tileAt(8, 2, 2, 4);
    // The scene shows page 0, so on page 8 being live and being shown are separate: the undo may
    // restore only the first.
    QVERIFY(layer->clearPage(8, 5));
    layer->undoStep(5);
    QCOMPARE(tilesOf(*layer, 8), QStringList({"2,2"}));
    QVERIFY(!tileOf(*layer, 2, 2, 8)->shown);
}

// A tile left without ink is treated like one covered whole: removed if it was made in the same
// step, otherwise hidden. The return value tells whether any ink was touched.
void TestFreeHandLayer::eraser_data()
{
    QTest::addColumn<int>("drawStep");
    QTest::addColumn<QRectF>("erase");    // the eraser's centre and size as (x, y, size, 0)
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("tilesAfter");
    QTest::addColumn<QStringList>("tilesAfterUndo");
    // Ink at (20, 20)-(50, 50) of tile (0, 0) and of tile (1, 1); erased in step 3.
    QTest::newRow("whole tile made in the step goes with its column")
        << 3 << QRectF(128, 128, 260, 0) << true << QStringList({"1,1"}) << QStringList({"1,1"});
    QTest::newRow("whole tile of an earlier step is hidden")
        << 1 << QRectF(128, 128, 260, 0) << true << QStringList({"0,0/3", "1,1"})
        << QStringList({"0,0", "1,1"});
    // The square runs from 10 to 70, far from covering the tile, but it holds all of the ink. The
    // tile would be left blank, so it is hidden instead.
    QTest::newRow("last ink by a part erases the tile whole")
        << 1 << QRectF(40, 40, 60, 0) << true << QStringList({"0,0/3", "1,1"})
        << QStringList({"0,0", "1,1"});
    // The square runs from 15 to 25 and takes only a corner of the ink, so the tile stays live
    // with a changed picture.
    QTest::newRow("part of the ink stays")
        << 1 << QRectF(20, 20, 10, 0) << true << QStringList({"0,0", "1,1"})
        << QStringList({"0,0", "1,1"});
    QTest::newRow("nothing under the eraser")
        << 1 << QRectF(200, 200, 20, 0) << false << QStringList({"0,0", "1,1"})
        << QStringList({"0,0", "1,1"});
    // The square runs from -44 to 556 and covers both tiles, which together span 0 to 512.
    QTest::newRow("both tiles")
        << 1 << QRectF(256, 256, 600, 0) << true << QStringList({"0,0/3", "1,1/3"})
        << QStringList({"0,0", "1,1"});
}

void TestFreeHandLayer::eraser()
{
    QFETCH(int, drawStep);
    QFETCH(QRectF, erase);
    QFETCH(bool, changed);
    QFETCH(QStringList, tilesAfter);
    QFETCH(QStringList, tilesAfterUndo);
    vq::FreeHandLayer layer(&scene, QStringLiteral("ann"));
    inkTile(layer, 0, 0, drawStep);
    inkTile(layer, 1, 1, 1);
    const QByteArray before = pngOf(tileOf(layer, 0, 0)->image);
    // The rectangle only carries numbers: its top left is the eraser's centre and its width is the
    // eraser's size.
    QCOMPARE(layer.eraseAt(page, erase.topLeft(), 3, erase.width()), changed);
    QCOMPARE(tilesOf(layer), tilesAfter);
    // Along a movement the same square erases the same.
    vq::FreeHandLayer along(&scene, QStringLiteral("ann"));
    inkTile(along, 0, 0, drawStep);
    inkTile(along, 1, 1, 1);
    QCOMPARE(along.eraseAlong(page, erase.topLeft(), erase.topLeft(), 3, erase.width()), changed);
    QCOMPARE(tilesOf(along), tilesAfter);
    for (const QString &name : tilesAfter) {
        const int column = name.section(',', 0, 0).toInt();
        // The mark of a hidden tile is cut off before the row is read, since "0/3" is not a
        // number.
        const int row = name.section(',', 1).section('/', 0, 0).toInt();
        // Hidden tiles are compared too, as both ways of erasing must leave the same picture
        // behind for a later undo.
        QCOMPARE(pngOf(tileOf(along, column, row)->image), pngOf(tileOf(layer, column, row)->image));
    }

    layer.undoStep(3);
    QCOMPARE(tilesOf(layer), tilesAfterUndo);
    if (tilesAfterUndo.contains(QStringLiteral("0,0"))) {
        QCOMPARE(pngOf(tileOf(layer, 0, 0)->image), before);
        QVERIFY(tileOf(layer, 0, 0)->shown);
    }

    // A hidden drawing is not erased.
    layer.hidePageDrawing(page);
    // The square covers both live tiles, so the refusal comes from the drawing being hidden and
    // not from a lack of ink.
    QVERIFY(!layer.eraseAt(page, QPointF(300, 300), 4, 600));
    QVERIFY(!layer.eraseAlong(page, QPointF(0, 0), QPointF(600, 600), 4, 50));
}

void TestFreeHandLayer::eraserPreview()
{
    vq::FreeHandLayer layer(&scene, QStringLiteral("ann"));
    vq::FreeHandTile *covered = inkTile(layer, 0, 0, 1);
    vq::FreeHandTile *partly = inkTile(layer, 1, 0, 1);
    const QByteArray partlyBefore = pngOf(partly->image);
    // Covers tile (0, 0) whole and the ink of (1, 0) in part.
    const QRectF rect(-10, -10, 256 + 10 + 30, 300);
    // The rectangle ends at x = 286, which is 30 inside tile (1, 0), while that tile's ink spans
    // 20 to 51. Part of the ink therefore remains.
    layer.previewEraser(page, rect);
    QVERIFY(!covered->shown);
    QVERIFY(partly->shown);
    QVERIFY(pngOf(partly->image) != partlyBefore);
    // A preview is no step: it changes what is seen but neither the stamp nor the history, so undo
    // does not know of it.
    QCOMPARE(partly->stamp, 1);
    QVERIFY(partly->snapshots.isEmpty());
    QVERIFY(covered->snapshots.isEmpty());

    layer.clearEraserPreview();
    QVERIFY(covered->shown);
    QCOMPARE(pngOf(partly->image), partlyBefore);

    // Hiding the eraser's outline takes the previews of the scene's layers away.
    vq::FreeHandScene local;
    vq::FreeHandLayer *owned = local.layerFor(QStringLiteral("ann"));
    vq::FreeHandTile *ownedTile = inkTile(*owned, 0, 0, 1);
    owned->previewEraser(page, rect);
    QVERIFY(!ownedTile->shown);
    local.hideEraserCursor();
    QVERIFY(ownedTile->shown);

    // Preview, then the real erasing at the same place: what is erased and
    // what is kept for undo are the unpreviewed pictures.
    vq::FreeHandLayer plain(&scene, QStringLiteral("ann"));
    inkTile(plain, 0, 0, 1);
    inkTile(plain, 1, 0, 1);
    const QPointF center = rect.center();
    // The eraser is a square of 296, so it runs from -8 to 288 in height, slightly less than the
    // preview. That still covers the first tile and the same part of the ink.
    QVERIFY(plain.eraseAt(page, center, 2, rect.width()));
    layer.previewEraser(page, rect);
    // The preview is still in place here. Erasing must work from the true pictures, or the state
    // kept for undo would already lack the previewed part.
    QVERIFY(layer.eraseAt(page, center, 2, rect.width()));
    QCOMPARE(tilesOf(layer), tilesOf(plain));
    QCOMPARE(pngOf(partly->image), pngOf(tileOf(plain, 1, 0)->image));
    QCOMPARE(partly->snapshots.size(), 1);
    QCOMPARE(partly->snapshots.first().pngBytes(), partlyBefore);
}

void TestFreeHandLayer::somethingToSave()
{
    vq::FreeHandScene local;
    vq::FreeHandLayer *layer = local.layerFor(QStringLiteral("ann"));
    int id = 7;
    bool visible = false;
    bool changed = false;
    // Without a drawing for the page there is nothing to report, and the call says so by returning
    // false.
    QVERIFY(!layer->pageDrawingInfo(id, visible, changed, page));

    // Never saved: tiles count while live.
    inkTile(*layer, 0, 0, 1);
    vq::FreeHandPageDrawing *drawing = layer->drawing(page);
    QVERIFY(drawing->hasSomethingToSave());
    layer->updateModifiedFor(drawing);
    QVERIFY(local.isFreeHandUnsaved());
    QVERIFY(layer->pageDrawingInfo(id, visible, changed, page));
    // -1 stands for a drawing that has no stored row yet.
    QCOMPARE(id, -1);
    QVERIFY(visible);
    QVERIFY(!changed);    // left as the caller set it
    QVERIFY(layer->clearPage(page, 2));
    // With no stored row and no live tile there is nothing to write and nothing to remove, so the
    // hidden tile does not count.
    QVERIFY(!drawing->hasSomethingToSave());
    // Clearing and undoing refresh the modified state themselves, unlike the direct painting
    // above.
    QVERIFY(!layer->isModified());
    QVERIFY(!local.isFreeHandUnsaved());
    layer->undoStep(2);
    QVERIFY(layer->isModified());
    QVERIFY(local.isFreeHandUnsaved());

    // Saved: switching it off and on again leaves nothing to save.
    drawing->rowId = 12;
    drawing->rememberSaved();
    layer->updateModified();
    QVERIFY(!local.isFreeHandUnsaved());
    layer->hidePageDrawing(page);
    QVERIFY(!tileOf(*layer, 0, 0)->shown);
    // Visibility is part of the saved state, so hiding alone is a change worth saving.
    QVERIFY(drawing->hasSomethingToSave());
    QVERIFY(local.isFreeHandUnsaved());
    layer->showPageDrawing(page);
    QVERIFY(tileOf(*layer, 0, 0)->shown);
    // The answer comes from comparing with the remembered state. A flag that was merely set by
    // each change would still be on here.
    QVERIFY(!drawing->hasSomethingToSave());
    QVERIFY(!local.isFreeHandUnsaved());
    QVERIFY(layer->pageDrawingInfo(id, visible, changed, page));
    QCOMPARE(id, 12);
    QVERIFY(!changed);

    // Drawing on a hidden drawing shows it first.
    layer->hidePageDrawing(page);
    layer->tileAt(page, 0, 0, 3);
    QVERIFY(drawing->visible);
    QVERIFY(drawing->changedSinceSave());

    // A saved tile taken back whole still counts as a change.
    QVERIFY(layer->eraseAt(page, QPointF(128, 128), 4, 300));
    layer->undoStep(4);
    layer->undoStep(3);
    // With steps 4 and 3 undone the tile is back at its saved state, so the drawing counts as
    // unchanged.
    QVERIFY(!drawing->changedSinceSave());
    inkTile(*layer, 5, 5, 5);
    drawing->rememberSaved();
    layer->undoStep(5);
    // Tile (5, 5) was part of the remembered state, and the undo removed it. The comparison must
    // therefore notice missing tiles and not only look at those still present.
    QVERIFY(drawing->changedSinceSave());

    layer->clearAll();
    QVERIFY(!layer->drawing(page));
    QVERIFY(!local.isFreeHandUnsaved());
}

void TestFreeHandLayer::layerOrder()
{
    vq::FreeHandScene local;
    // Made at the front: C, then B, then A gives A, B, C.
    vq::FreeHandLayer *c = local.layerFor(QStringLiteral("C"));
    local.layerFor(QStringLiteral("B"));
    local.layerFor(QStringLiteral("A"));
    // Asking again for a known user gives the existing layer, neither a second one nor a new place
    // in the order.
    QCOMPARE(local.layerFor(QStringLiteral("C")), c);
    QCOMPARE(local.freeHandLayerUsers(), QStringList({"A", "B", "C"}));
    local.moveLayerToFront(QStringLiteral("C"));
    QCOMPARE(local.freeHandLayerUsers(), QStringList({"C", "A", "B"}));
    local.moveLayerToFront(QStringLiteral("C"));
    // An unknown name must change nothing. In particular, it must not create a layer.
    local.moveLayerToFront(QStringLiteral("nobody"));
    QCOMPARE(local.freeHandLayerUsers(), QStringList({"C", "A", "B"}));
    QCOMPARE(local.findLayer(QStringLiteral("C")), c);
    QVERIFY(!local.findLayer(QString()));

    // The scene's undo reaches every layer; settling empties the count.
    inkTile(*c, 0, 0, 1);
    inkTile(*local.findLayer(QStringLiteral("A")), 0, 0, 1);
    // The count is set by hand because the tiles were drawn past the scene. Both layers drew in
    // step 1, so a single undo has to empty both.
    local.freeHandUndoCount = 1;
    local.undoFreeHand();
    QCOMPARE(local.freeHandUndoCount, 0);
    QVERIFY(tilesOf(*c).isEmpty());
    QVERIFY(tilesOf(*local.findLayer(QStringLiteral("A"))).isEmpty());
    // With the count at 0 there is no step left, and the count must not become negative.
    local.undoFreeHand();
    QCOMPARE(local.freeHandUndoCount, 0);

    int id = 0;
    bool visible = false;
    bool dirty = false;
    // The undo removed the tiles but not the drawing, so the page is still reported until the
    // drawing is dropped.
    QVERIFY(local.pageDrawingInfo(QStringLiteral("C"), page, id, visible, dirty));
    local.dropPageDrawing(QStringLiteral("C"), page);
    QVERIFY(!local.pageDrawingInfo(QStringLiteral("C"), page, id, visible, dirty));
    QVERIFY(!local.pageDrawingInfo(QStringLiteral("nobody"), page, id, visible, dirty));
}

void TestFreeHandLayer::loadStored_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QRect>("place");     // left, top and the picture's size
    QTest::addColumn<QRect>("ink");       // the opaque part, picture pixels
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<bool>("known");      // the drawing keeps the row's src
    // The picture spans x = -100 to 199. Column -1 gets its first 100 pixels at 156 to 255, and
    // column 0 gets the other 200.
    QTest::newRow("left of zero: columns -1 and 0 of row 0")
        << "images/user_images/fh3.png" << QRect(-100, 50, 300, 10) << QRect(0, 0, 300, 10)
        << QStringList({"-1,0", "0,0"}) << true;
    // The picture spans columns 0 to 2, but its ink lies at 520 to 569, inside column 2, which
    // starts at 512.
    QTest::newRow("tiles without ink are not made")
        << "images/user_images/fh3.png" << QRect(0, 0, 600, 10) << QRect(520, 0, 50, 10)
        << QStringList({"2,0"}) << true;
    QTest::newRow("the empty drawing") << "images/user_images/fh3.png" << QRect(0, 0, 1, 1) << QRect()
                                       << QStringList() << true;
    // The file is really written for this row, so it is refused for its place and not because it
    // is missing.
    QTest::newRow("outside the title folder")
        << "../outside.png" << QRect(0, 0, 20, 20) << QRect(0, 0, 20, 20) << QStringList() << false;
    // 1100 pixels exceed the 1024 of the area. The picture is refused as a whole and not cut to
    // fit.
    QTest::newRow("larger than the page's free-hand area")
        << "images/user_images/fh3.png" << QRect(0, 0, 1100, 20) << QRect(0, 0, 20, 20)
        << QStringList() << false;
    QTest::newRow("no picture") << "images/user_images/none.png" << QRect(0, 0, 20, 20) << QRect()
                                << QStringList() << false;
}

void TestFreeHandLayer::loadStored()
{
    QFETCH(QString, src);
    QFETCH(QRect, place);
    QFETCH(QRect, ink);
    QFETCH(QStringList, tiles);
    QFETCH(bool, known);
    QTemporaryDir root;
    // The title folder lies one level below the temporary one, so that "../outside.png" still
    // falls inside the directory removed at the end.
    const QString folder = root.filePath(QStringLiteral("title"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/images/user_images")));
    // The stored path is relative to this folder, so it has to be set before the drawing is
    // loaded.
    vq::titlecontext::setDocFolder(folder, 0);
    QImage picture(place.size(), QImage::Format_ARGB32);
    picture.fill(0);
    // An empty rectangle has its right edge at -1, so the loop does not run and the picture stays
    // transparent. The colour of a pixel follows its position, so a shifted tile would not match.
    for (int x = ink.left(); x <= ink.right(); ++x) {
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            picture.setPixel(x, y, qRgba(x % 256, y % 256, 90, 255));
    }
    const QString target = src == QLatin1String("../outside.png") ? root.filePath(QStringLiteral("outside.png"))
                                                                  : folder + QLatin1Char('/') + src;
    if (!src.contains(QLatin1String("none")))
        QVERIFY(picture.save(target, "PNG"));

    // The page's free-hand area: 4 x 4 tiles, 1024 pixels each way.
    vq::FreeHandScene paged;
    paged.setFreeHandPageRect(QRectF(0, 0, 1000, 1000));
    vq::FreeHandLayer *layer = paged.layerFor(QStringLiteral("ann"));
    vq::FileItem row;
    row.id = 21;
    row.pgId = page;
    row.type = QStringLiteral("freehand");
    row.left = place.left();
    row.top = place.top();
    row.width = place.width();
    row.height = place.height();
    row.src = src;
    row.visible = true;
    row.createdBy = QStringLiteral("ann");
    paged.loadStoredDrawing(row);

    const vq::FreeHandPageDrawing *drawing = layer->drawing(page);
    // The drawing exists even when its picture was refused. It keeps the row id but no source.
    QVERIFY(drawing);
    QCOMPARE(drawing->rowId, 21);
    QCOMPARE(drawing->source, known ? src : QString());
    QCOMPARE(tilesOf(*layer), tiles);
    // Loading counts as the saved state, also when no picture could be read. Otherwise merely
    // opening a page would mark it as unsaved.
    QVERIFY(!drawing->hasSomethingToSave());
    QVERIFY(!paged.isFreeHandUnsaved());
    // Every tile holds the picture's pixels at its place, transparent
    // elsewhere, and is shown.
    for (const QString &name : tiles) {
        const int column = name.section(',', 0, 0).toInt();
        const int tileRow = name.section(',', 1).toInt();
        const vq::FreeHandTile *tile = tileOf(*layer, column, tileRow);
        QVERIFY(tile->shown);
        QCOMPARE(tile->stamp, -1);
        QImage expected(256, 256, QImage::Format_ARGB32);
        expected.fill(0);
        QPainter painter(&expected);
        // Copies the pixels with their alpha instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Moves the picture into the tile's own coordinates: a left edge of -100 in column -1
        // becomes -100 + 256 = 156.
        painter.drawImage(place.left() - 256 * column, place.top() - 256 * tileRow, picture);
        painter.end();
        QCOMPARE(pngOf(tile->image), pngOf(expected));
    }
}

void TestFreeHandLayer::loadTwice()
{
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("images"))));
    vq::titlecontext::setDocFolder(root.path(), 0);
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(QColor(0, 128, 0));
    QVERIFY(picture.save(root.filePath(QStringLiteral("images/fh0.png")), "PNG"));
    vq::FreeHandScene local;
    vq::FileItem row;
    row.id = 5;
    row.pgId = page;
    row.width = 40;
    row.height = 40;
    row.src = QStringLiteral("images/fh0.png");
    row.visible = true;
    local.loadStoredDrawing(row);
    // The row was given no creator, so its drawing belongs to the layer of the empty user name.
    vq::FreeHandLayer *layer = local.findLayer(QString());
    QVERIFY(layer);
    // A stroke on it, then the same row again: the stroke stays.
    vq::FreeHandTile *tile = inkTile(*layer, 0, 0, 1, Qt::red);
    const QByteArray drawn = pngOf(tile->image);
    layer->updateModifiedFor(layer->drawing(page));
    // The row id matches the drawing already held, so the picture is not read again over the
    // stroke.
    local.loadStoredDrawing(row);
    QCOMPARE(pngOf(tileOf(*layer, 0, 0)->image), drawn);
    QVERIFY(local.isFreeHandUnsaved());
    // Another row of the page replaces the drawing and its unsaved stroke.
    row.id = 6;
    local.loadStoredDrawing(row);
    QCOMPARE(layer->drawing(page)->rowId, 6);
    // The tile is looked up anew, because the earlier pointer belonged to the drawing that was
    // replaced.
    QVERIFY(pngOf(tileOf(*layer, 0, 0)->image) != drawn);
    QVERIFY(!local.isFreeHandUnsaved());
}

QTEST_MAIN(TestFreeHandLayer)

#include "tst_freehandlayer.moc"
