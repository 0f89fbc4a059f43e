// The free-hand layer item: where it lies, which layer's tile is painted on
// top and found under a point, hidden tiles, the overlay text size and its
// cap from the title, and menus passing through to what lies beneath.
#include "items/FreeHandItem.h"
#include "items/FreeHandTile.h"
#include "items/ImageMapFont.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include "OpenTitleFixture.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QPainter>
#include <QtTest>

namespace {

// One tile (-1, -1) of page 0 at free-hand scale 2: the layer covers the
// page square (-128, -128) to (0, 0).
void setUpOneTile(vq::FreeHandScene &scene)
{
    // A tile is 256 pixels wide, which at scale 2 makes 128 scene units. The page square ends at
    // -128 + 127 = -1, short of 0, so one tile covers it.
    scene.setFreeHandScale(2);
    scene.setFreeHandPageRect(QRectF(-128, -128, 127, 127));
}

vq::FreeHandTile *inkedTile(vq::FreeHandLayer *layer, const QRect &ink, const QColor &color)
{
    vq::FreeHandTile *tile = layer->tileAt(0, -1, -1, 1);
    // The painter ends with this function, so a caller may go on to change single pixels of the
    // image. Source mode writes the colour with its alpha as given instead of blending it with
    // what is there.
    QPainter painter(&tile->image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(ink, color);
    return tile;
}

// The scene point over pixel (x, y) of tile (-1, -1) at scale 2.
QPointF overPixel(int x, int y)
{
    // Tile -1 starts at pixel -256, the half aims at the middle of the pixel, and the division by
    // 2 undoes the scale: pixel 25 gives (-256 + 25.5) / 2 = -115.25.
    return QPointF((-256 + x + 0.5) / 2, (-256 + y + 0.5) / 2);
}

QImage rendered(vq::FreeHandItem *item)
{
    QImage image(item->widget()->size(), QImage::Format_ARGB32);
    // Cleared to transparent first, so a pixel that nothing paints stays 0. DrawChildren alone
    // leaves out the window background, which would otherwise fill such pixels.
    image.fill(0);
    item->widget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts the context menu events that reach it and accepts them, so that the scene looks no
// further for a receiver.
class MenuTarget : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int menus = 0;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override
    {
        ++menus;
        event->accept();
    }
};

} // namespace

// Three tests build a FreeHandScene of their own with a single tile and compare what is painted,
// found or let through. One title stays open for the whole run; fontCapFromTitle writes its
// preference there.
class TestFreeHandItem : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void placedOverTheTileRange();
    void layersPaintedAndFound_data();
    void layersPaintedAndFound();
    void overlayTextSize_data();
    void overlayTextSize();
    void fontCapFromTitle_data();
    void fontCapFromTitle();
    void menuReachesItemBeneath();
};

void TestFreeHandItem::initTestCase()
{
    QVERIFY(openNewTitle(QStringLiteral("Vrstva"), 800, 600));
}

void TestFreeHandItem::cleanupTestCase()
{
    closeTitle();
}

void TestFreeHandItem::placedOverTheTileRange()
{
    vq::FreeHandScene scene;
    setUpOneTile(scene);
    vq::FreeHandItem *item = scene.freeHandItem();
    QVERIFY(item);
    // The item lies at the tile's corner and shows its 256-pixel widget at half size, hence 128
    // scene units.
    QCOMPARE(item->pos(), QPointF(-128, -128));
    QCOMPARE(item->widget()->size(), QSize(256, 256));
    QCOMPARE(item->sceneBoundingRect(), QRectF(-128, -128, 128, 128));
    // With no accepted button, presses go on to the items beneath the layer.
    QCOMPARE(item->acceptedMouseButtons(), Qt::NoButton);
}

void TestFreeHandItem::layersPaintedAndFound_data()
{
    QTest::addColumn<bool>("frontShown");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("painted");
    QTest::addColumn<QString>("found");
    // The front layer "ann" inks (10, 10)-(29, 29) red with one nearly
    // clear pixel at (40, 40); "bob" behind it inks (20, 20)-(49, 49) blue.
    QTest::newRow("both inked: the front layer on top") << true << QPoint(25, 25) << qRgba(255, 0, 0, 255) << "ann";
    QTest::newRow("only the back layer") << true << QPoint(35, 35) << qRgba(0, 0, 255, 255) << "bob";
    // Painting and finding differ here: alpha 1 hardly tints the blue behind it, but it is ink
    // enough for the search to stop at the front tile.
    QTest::newRow("alpha 1 in front counts") << true << QPoint(40, 40) << qRgba(0, 0, 255, 255) << "ann";
    QTest::newRow("nothing") << true << QPoint(5, 5) << QRgb(0) << "";
    // A hidden tile drops out of the picture and of the search: at (25, 25) blue and "bob" come
    // through. In the next row (12, 12) has red ink alone, as blue starts at 20, so nothing is
    // left.
    QTest::newRow("front tile hidden") << false << QPoint(25, 25) << qRgba(0, 0, 255, 255) << "bob";
    QTest::newRow("front tile hidden, nothing behind") << false << QPoint(12, 12) << QRgb(0) << "";
}

void TestFreeHandItem::layersPaintedAndFound()
{
    QFETCH(bool, frontShown);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, painted);
    QFETCH(QString, found);
    vq::FreeHandScene scene;
    setUpOneTile(scene);
    // The back layer is made first, yet the list begins with "ann": the stacking does not follow
    // the order of creation.
    vq::FreeHandLayer *back = scene.layerFor(QStringLiteral("bob"));
    vq::FreeHandLayer *front = scene.layerFor(QStringLiteral("ann"));
    QCOMPARE(scene.freeHandLayers().first(), front);
    inkedTile(back, QRect(20, 20, 30, 30), QColor(0, 0, 255));
    vq::FreeHandTile *frontTile = inkedTile(front, QRect(10, 10, 20, 20), QColor(255, 0, 0));
    frontTile->image.setPixel(40, 40, qRgba(9, 9, 9, 1));
    frontTile->shown = frontShown;

    vq::FreeHandItem *item = scene.freeHandItem();
    // The nearly clear pixel blends into blue; compare it by its colour only.
    const QRgb seen = rendered(item).pixel(pixel);
    if (pixel == QPoint(40, 40) && frontShown)
        QVERIFY2(qBlue(seen) > 240 && qRed(seen) < 15, qPrintable(QString::number(seen, 16)));
    else
        QCOMPARE(seen, painted);

    // Null beforehand: when no ink lies under the point, neither a tile nor a layer is expected
    // back.
    vq::FreeHandLayer *layer = nullptr;
    vq::FreeHandTile *tile = item->tileAt(overPixel(pixel.x(), pixel.y()), &layer);
    QCOMPARE(layer ? layer->owner() : QString(), found);
    QCOMPARE(tile != nullptr, !found.isEmpty());
}

void TestFreeHandItem::overlayTextSize_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cap");
    QTest::newRow("20 high, capped at 10") << QRectF(0, 0, 400, 20) << "Ab" << 10;
    QTest::newRow("20 high, cap 100") << QRectF(0, 0, 400, 20) << "Ab" << 100;
    QTest::newRow("narrow: shrinks") << QRectF(0, 0, 30, 40) << "Odpověď správně" << 100;
    // Nothing fits into 2 x 2, but the size still does not go below 1.
    QTest::newRow("too small for anything") << QRectF(0, 0, 2, 2) << "Text" << 30;
}

void TestFreeHandItem::overlayTextSize()
{
    QFETCH(QRectF, rect);
    QFETCH(QString, text);
    QFETCH(int, cap);
    QFont font(QStringLiteral("Arial"));
    const int size = vq::FreeHandItem::fittedTextPixelSize(font, rect, text, cap);
    QVERIFY(size >= 1 && size <= cap);
    // Fonts differ between machines, so the result is checked by its property and not by fixed
    // numbers: the size fits and one pixel more does not, unless 1 or the cap set the limit.
    // Without a word wrap flag the text has to fit on a single line.
    const auto fits = [&](int pixels) {
        QFont f = font;
        f.setPixelSize(pixels);
        return rect.contains(QFontMetricsF(f).boundingRect(rect, Qt::AlignHCenter | Qt::AlignVCenter, text));
    };
    if (size > 1)
        QVERIFY(fits(size));
    if (size < cap)
        QVERIFY(!fits(size + 1));
    // A one-line text gets nearly the box's height, whatever family the
    // machine gives for Arial: its line is about size times the ratio.
    QFont tall = font;
    tall.setPixelSize(100);
    const double lineRatio = QFontMetricsF(tall).height() / 100.0;
    // With a ratio of 1.2, a box 20 high gives int(20 / 1.2) = 16, so at least 15 is asked for
    // under a cap of 100; a cap of 10 lowers this to 9.
    const int oneLine = qMin(cap, int(rect.height() / lineRatio));
    QFont wide = font;
    wide.setPixelSize(qMax(1, oneLine));
    // Skipped when the width is what limits the text, as the height then says nothing about the
    // size.
    if (oneLine > 1 && QFontMetricsF(wide).horizontalAdvance(text) < rect.width())
        QVERIFY2(size >= oneLine - 1, qPrintable(QStringLiteral("%1 < %2").arg(size).arg(oneLine - 1)));
}

void TestFreeHandItem::fontCapFromTitle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("cap");
    QTest::newRow("number") << "10" << 10;
    // In this row and the next two, stored text that gives no positive number falls back to 30.
    QTest::newRow("not a number") << "abc" << 30;
    QTest::newRow("zero") << "0" << 30;
    QTest::newRow("negative") << "-5" << 30;
}

void TestFreeHandItem::fontCapFromTitle()
{
    QFETCH(QString, stored);
    QFETCH(int, cap);
    QVERIFY(title->setPreference(QStringLiteral("ImageMapFontPixelSize"), stored));
    QCOMPARE(vq::imageMapFontPixelSize(), cap);
}

void TestFreeHandItem::menuReachesItemBeneath()
{
    vq::FreeHandScene scene;
    setUpOneTile(scene);
    // Spans (-100, -100) to (-50, -50) and so contains the menu point (-80, -80). The tile is
    // inked there too, at its pixel -80 * 2 + 256 = 96, so the layer's ink does lie over the
    // rectangle.
    auto *beneath = new MenuTarget(QRectF(-100, -100, 50, 50));
    scene.addItem(beneath);
    inkedTile(scene.layerFor(QStringLiteral("ann")), QRect(0, 0, 256, 256), Qt::black);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(QPointF(-80, -80));
    // Sent to the scene and not to an item, since the scene's own choice of receiver is under
    // test.
    QApplication::sendEvent(&scene, &event);
    QCOMPARE(beneath->menus, 1);
}

QTEST_MAIN(TestFreeHandItem)
#include "tst_freehanditem.moc"
