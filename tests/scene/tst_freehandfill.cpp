// Filling in free-hand drawing: the page fill's mask painted into tiles (bit
// order, untouched tiles) and the flood fill across connected tiles only.
#include "items/FreeHandTile.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"

#include "CraftedPictures.h"

#include <QPainter>
#include <QtTest>

#include <vector>

namespace {

// Both tests draw on this one page.
const int page = 0;

QStringList tilePlaces(const vq::FreeHandLayer *layer)
{
    QStringList places;
    // A page that was never drawn on has no drawing, which gives an empty list. Otherwise the
    // places come in the order in which the drawing stores them, so a comparison checks that order
    // too.
    if (const vq::FreeHandPageDrawing *drawing = layer->drawing(page)) {
        for (const vq::FreeHandTileColumn *column : drawing->columns) {
            for (const vq::FreeHandTile *tile : column->tiles)
                places << QStringLiteral("%1,%2").arg(column->column).arg(tile->row);
        }
    }
    return places;
}

// A tile of ink: the rectangle black, the rest clear.
vq::FreeHandTile *wallTile(vq::FreeHandLayer *layer, int column, int row, const QRect &wall)
{
    // Asks the layer for a tile that does not exist yet and relies on getting a new one.
    vq::FreeHandTile *tile = layer->tileAt(page, column, row, 1);
    // The painter is a temporary and ends with the statement, so it has let go of the image before
    // the tile is handed on.
    QPainter(&tile->image).fillRect(wall, Qt::black);
    return tile;
}

} // namespace

// Each test builds a scene of its own, so no tiles, history or unsaved mark pass from one row to
// the next.
class TestFreeHandFill : public QObject
{
    Q_OBJECT

private slots:
    void maskPaintsSetBits_data();
    void maskPaintsSetBits();
    void recolorStaysInConnectedTiles_data();
    void recolorStaysInConnectedTiles();
};

void TestFreeHandFill::maskPaintsSetBits_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QList<int>>("bits");
    QTest::addColumn<QList<QPoint>>("painted");   // layer pixels
    QTest::addColumn<QStringList>("tiles");
    // Bounds of 12 x 12 across four tiles; bit b is pixel (x1 + b / 12, y1 + b % 12).
    QTest::newRow("bit 1 is one pixel down") << QRect(250, 250, 12, 12) << QList<int>{1}
                                             << QList<QPoint>{QPoint(250, 251)} << QStringList{"0,0"};
    // With a height of 12, bit 12 is 12 / 12 = 1 to the right and 12 % 12 = 0 down.
    QTest::newRow("bit H is one pixel right") << QRect(250, 250, 12, 12) << QList<int>{12}
                                              << QList<QPoint>{QPoint(251, 250)} << QStringList{"0,0"};
    // Bit 78 gives (250 + 6, 250 + 6) and bit 143, the last of the mask, gives (261, 261). The
    // bounds touch four tiles, but only the one with ink may appear.
    QTest::newRow("bits in one of four tiles")
        << QRect(250, 250, 12, 12) << QList<int>{6 * 12 + 6, 11 * 12 + 11}
        << QList<QPoint>{QPoint(256, 256), QPoint(261, 261)} << QStringList{"1,1"};
    // The height is 2 here, so bit 7 is three to the right and one down from (-3, 0), which is (0,
    // 1) in the next column.
    QTest::newRow("left of the origin") << QRect(-3, 0, 4, 2) << QList<int>{0, 7}
                                        << QList<QPoint>{QPoint(-3, 0), QPoint(0, 1)} << QStringList{"-1,0", "0,0"};
    QTest::newRow("no bit set") << QRect(0, 0, 40, 40) << QList<int>() << QList<QPoint>() << QStringList();
}

void TestFreeHandFill::maskPaintsSetBits()
{
    QFETCH(QRect, bounds);
    QFETCH(QList<int>, bits);
    QFETCH(QList<QPoint>, painted);
    QFETCH(QStringList, tiles);
    // Rounds up to whole words of 32 bits: 144 pixels need (144 + 31) / 32 = 5 words, 8 pixels
    // need one. Bit 78 is then bit 14 of word 2.
    std::vector<quint32> mask((bounds.width() * bounds.height() + 31) / 32, 0u);
    for (int bit : bits)
        mask[size_t(bit / 32)] |= 1u << (bit % 32);
    vq::FreeHandScene scene;
    vq::FreeHandLayer *layer = scene.layerFor(QStringLiteral("ann"));
    const QColor color(10, 20, 30, 128);
    // The return value tells whether anything was painted, so an empty mask must give false.
    QCOMPARE(layer->fillMask(page, bounds, mask.data(), color, 1), !bits.isEmpty());
    QCOMPARE(tilePlaces(layer), tiles);
    int inked = 0;
    // An empty mask may leave the page without a drawing; the empty list then stands in for its
    // columns.
    for (const vq::FreeHandTileColumn *column : layer->drawing(page) ? layer->drawing(page)->columns
                                                                     : QList<vq::FreeHandTileColumn *>()) {
        for (const vq::FreeHandTile *tile : column->tiles) {
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    const QRgb pixel = tile->image.pixel(x, y);
                    if (pixel == 0)
                        continue;
                    ++inked;
                    QCOMPARE(pixel, color.rgba());
                    // The position in the tile is turned back into a layer pixel, also for
                    // negative columns: column -1 and x 253 give -3.
                    QVERIFY(painted.contains(QPoint(256 * column->column + x, 256 * tile->row + y)));
                }
            }
        }
    }
    // Each inked pixel was found in the expected list, so equal counts mean that none of the
    // expected ones is missing.
    QCOMPARE(inked, painted.size());
}

void TestFreeHandFill::recolorStaysInConnectedTiles_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QList<QPoint>>("drawn");      // tiles with a wall
    QTest::addColumn<QPointF>("at");               // scene point
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QPoint>("redPixel");          // layer pixel that ends red, or (-1, -1)
    QTest::addColumn<QPoint>("clearPixel");        // layer pixel that stays clear, or (-1, -1)
    // Every tile has a black wall at x 100 to 109 from top to bottom.
    QTest::newRow("a gap between tiles stops the fill")
        << 1.0 << QList<QPoint>{QPoint(0, 0), QPoint(2, 0)} << QPointF(20, 20) << QColor(Qt::red)
        << QStringList{"0,0"} << QPoint(5, 5) << QPoint(512 + 5, 5);
    // The start at x 200 is right of the first wall. The fill crosses the border at 256 and stops
    // at the second wall, while (5, 5) behind the first wall stays clear.
    QTest::newRow("connected tiles fill together")
        << 1.0 << QList<QPoint>{QPoint(0, 0), QPoint(1, 0)} << QPointF(200, 20) << QColor(Qt::red)
        << QStringList{"1,0", "0,0"} << QPoint(256 + 5, 5) << QPoint(5, 5);
    // The point lies on the black wall itself, so filling with black changes nothing, and no pixel
    // needs checking.
    QTest::newRow("ink of the same colour: nothing") << 1.0 << QList<QPoint>{QPoint(0, 0)} << QPointF(105, 5)
                                                     << QColor(Qt::black) << QStringList() << QPoint(-1, -1)
                                                     << QPoint(-1, -1);
    // The point (60, 10) becomes layer pixel (120, 20), right of the wall. Taken without the scale
    // it would be left of the wall and turn (20, 20) red.
    QTest::newRow("scale 2 starts at twice the point")
        << 2.0 << QList<QPoint>{QPoint(0, 0)} << QPointF(60, 10) << QColor(Qt::red) << QStringList{"0,0"}
        << QPoint(200, 20) << QPoint(20, 20);
}

void TestFreeHandFill::recolorStaysInConnectedTiles()
{
    QFETCH(double, scale);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QPointF, at);
    QFETCH(QColor, color);
    QFETCH(QStringList, changed);
    QFETCH(QPoint, redPixel);
    QFETCH(QPoint, clearPixel);
    vq::FreeHandScene scene;
    scene.setFreeHandScale(scale);
    vq::FreeHandLayer *layer = scene.layerFor(QStringLiteral("ann"));
    for (const QPoint &place : drawn)
        wallTile(layer, place.x(), place.y(), QRect(100, 0, 10, 256));
    // Pictures and history lengths are kept from before the fill, under the same "column,row"
    // names that the expected list uses.
    QMap<QString, QByteArray> before;
    QMap<QString, int> historyBefore;
    vq::FreeHandPageDrawing *drawing = layer->drawing(page);
    for (const vq::FreeHandTileColumn *column : drawing->columns) {
        for (const vq::FreeHandTile *tile : column->tiles) {
            const QString name = QStringLiteral("%1,%2").arg(column->column).arg(tile->row);
            before.insert(name, vqtest::pngBytes(tile->image));
            historyBefore.insert(name, tile->snapshots.size());
        }
    }
    // Turns the scene point into a layer pixel with the scale, rounding down, to find the column
    // and tile that recolorAt wants along with the point.
    const QPoint layerPixel(int(std::floor(at.x() * scale)), int(std::floor(at.y() * scale)));
    const QPoint place = vq::tileOf(layerPixel.x(), layerPixel.y());
    vq::FreeHandTileColumn *column = drawing->columnOf(place.x());
    vq::FreeHandTile *tile = drawing->tileOf(place.x(), place.y());
    QVERIFY(column && tile);

    QCOMPARE(layer->recolorAt(page, column, tile, at, color, 7), !changed.isEmpty());
    QStringList seenChanged;
    for (const vq::FreeHandTileColumn *c : drawing->columns) {
        for (const vq::FreeHandTile *t : c->tiles) {
            const QString name = QStringLiteral("%1,%2").arg(c->column).arg(t->row);
            // A tile that the fill had newly made would have no earlier bytes, would count as
            // changed and so break the comparison with the expected list.
            if (vqtest::pngBytes(t->image) != before.value(name)) {
                seenChanged << name;
                QCOMPARE(t->stamp, 7);
                // A changed tile gains exactly one snapshot and the stamp passed to recolorAt; an
                // unchanged one must not gain history.
                QCOMPARE(t->snapshots.size(), historyBefore.value(name) + 1);
            } else {
                QCOMPARE(t->snapshots.size(), historyBefore.value(name));
            }
        }
    }
    // The fill may reach tiles in any order, so both lists are sorted and only their contents
    // count.
    std::sort(seenChanged.begin(), seenChanged.end());
    std::sort(changed.begin(), changed.end());
    QCOMPARE(seenChanged, changed);
    const auto pixelAt = [&](const QPoint &p) {
        const QPoint t = vq::tileOf(p.x(), p.y());
        // Uses the tile without a check, so every pixel named in a row has to lie in a tile that
        // the row draws. The mark (-1, -1) is kept away by the tests on x below.
        return drawing->tileOf(t.x(), t.y())->image.pixel(p.x() - 256 * t.x(), p.y() - 256 * t.y());
    };
    if (redPixel.x() >= 0)
        QCOMPARE(pixelAt(redPixel), QColor(Qt::red).rgba());
    if (clearPixel.x() >= 0)
        QCOMPARE(qAlpha(pixelAt(clearPixel)), 0);
    // Drawing the walls does not mark the scene as unsaved, so the mark here can only come from a
    // fill that changed something.
    QCOMPARE(scene.isFreeHandUnsaved(), !changed.isEmpty());
}

QTEST_MAIN(TestFreeHandFill)
#include "tst_freehandfill.moc"
