// Highlight overlays: the frame's pen and blinking, the polygon following its
// item and their place in the stacking.
#include "WaitUntil.h"
#include "scene/OverstrikeFrameAround.h"
#include "scene/OverstrikePolygon.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QtTest>

// Checks the highlight overlays against live scenes: a frame and a polygon are built on a scene
// item and then inspected through their public state or through rendered pixels. The _data slots
// feed rows to the slot of the same name, which runs once per row. Each test builds its own scene,
// so nothing carries over between tests. The blinking tests depend on order, since they wait for
// the frame to vanish before waiting for it to return.
class TestOverstrike : public QObject
{
    Q_OBJECT

private slots:
    void framePen_data();
    void framePen();
    void blinking();
    void deletedBlinkingFrame();
    void polygonFollowsItem_data();
    void polygonFollowsItem();
    void polygonStacking();
    void frameWidthOnScreen();
};

void TestOverstrike::framePen_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("blink");
    QTest::newRow("hover") << 2 << false;
    QTest::newRow("marking") << 5 << true;
}

void TestOverstrike::framePen()
{
    QFETCH(int, width);
    QFETCH(bool, blink);
    QGraphicsScene scene;
    auto *item = scene.addRect(0, 0, 50, 50);
    // Declared after the scene, so it is destroyed first and leaves the scene by itself. In the
    // reverse order the scene would delete an object that lives on the stack.
    vq::OverstrikeFrameAround frame(item, width, blink);
    QCOMPARE(frame.scene(), &scene);
    QCOMPARE(frame.item(), static_cast<QGraphicsItem *>(item));
    QVERIFY(!frame.parentItem());
    QCOMPARE(frame.pen().color(), QColor(Qt::yellow));
    QCOMPARE(frame.pen().widthF(), double(width));
    QVERIFY(frame.pen().isCosmetic());
    QCOMPARE(frame.pen().capStyle(), Qt::RoundCap);
    QCOMPARE(frame.pen().joinStyle(), Qt::RoundJoin);
    QCOMPARE(frame.brush().style(), Qt::NoBrush);
    QCOMPARE(frame.isBlinking(), blink);
    // Going through QGraphicsItem makes this a run-time check: code that only holds a plain scene
    // item can still recognise the overlay.
    const vq::Overstrike *part = dynamic_cast<const vq::Overstrike *>(static_cast<QGraphicsItem *>(&frame));
    QVERIFY(part);
}

void TestOverstrike::blinking()
{
    QGraphicsScene scene;
    auto *item = scene.addRect(0, 0, 50, 50);
    vq::OverstrikeFrameAround frame(item, 5, true);
    QVERIFY(frame.isVisible());
    // The frame starts visible, so waiting for "visible" first would pass at once and prove
    // nothing.
    VQ_WAIT_VERIFY(!frame.isVisible(), QStringLiteral("the frame does not blink off"));
    VQ_WAIT_VERIFY(frame.isVisible(), QStringLiteral("the frame does not blink on"));
    vq::OverstrikeFrameAround steady(item, 2, false);
    // The blinking frame turns twice more: a blink of the steady one, on the
    // same clock, would have come by then.
    VQ_WAIT_VERIFY(!frame.isVisible(), QStringLiteral("the frame does not blink off again"));
    VQ_WAIT_VERIFY(frame.isVisible(), QStringLiteral("the frame does not blink on again"));
    QVERIFY(steady.isVisible());
}

void TestOverstrike::deletedBlinkingFrame()
{
    QGraphicsScene scene;
    auto *item = scene.addRect(0, 0, 50, 50);
    auto *frame = new vq::OverstrikeFrameAround(item, 5, true);
    QCOMPARE(scene.items().size(), 2);
    delete frame;
    // Destroying a graphics item takes it out of its scene, which leaves just the rectangle.
    QCOMPARE(scene.items().size(), 1);
    // No timer event may reach the deleted frame: one started after it, of
    // the same clock, blinks off and on again in the meantime.
    vq::OverstrikeFrameAround later(item, 5, true);
    VQ_WAIT_VERIFY(!later.isVisible(), QStringLiteral("the later frame does not blink off"));
    VQ_WAIT_VERIFY(later.isVisible(), QStringLiteral("the later frame does not blink on"));
    QCOMPARE(scene.items().size(), 2);
}

void TestOverstrike::polygonFollowsItem_data()
{
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<double>("rotation");
    QTest::newRow("moved right") << QPointF(10, 0) << 0.0;
    // The item ends at (15, 37) and turns about its own origin, where 90 degrees takes (x, y) to
    // (-y, x). The point (40, 20) thus becomes (-20, 40) and lands at (-5, 77) in the scene.
    QTest::newRow("moved and turned") << QPointF(-5, 7) << 90.0;
}

void TestOverstrike::polygonFollowsItem()
{
    QFETCH(QPointF, move);
    QFETCH(double, rotation);
    QGraphicsScene scene;
    auto *item = scene.addRect(0, 0, 100, 100);
    item->setPos(20, 30);
    const QList<QPointF> points{QPointF(0, 0), QPointF(40, 0), QPointF(40, 20)};
    vq::OverstrikePolygon overlay(item, points);
    // The points are given in item coordinates and stored in scene coordinates: (40, 20) plus the
    // position (20, 30) gives (60, 50).
    QCOMPARE(overlay.polygon(), QPolygonF({QPointF(20, 30), QPointF(60, 30), QPointF(60, 50)}));
    QCOMPARE(overlay.pen().widthF(), 2.0);
    QVERIFY(overlay.pen().isCosmetic());
    QCOMPARE(overlay.pen().color(), QColor(Qt::yellow));

    const QPolygonF before = overlay.polygon();
    item->moveBy(move.x(), move.y());
    item->setRotation(rotation);
    QCOMPARE(overlay.polygon(), before); // not followed until refreshed
    overlay.refresh();
    QPolygonF expected;
    for (const QPointF &point : points)
        expected << item->mapToScene(point);
    QCOMPARE(overlay.polygon(), expected);
    // A plain move can be checked without mapToScene: (20, 30) goes to (30, 30).
    if (rotation == 0.0)
        QCOMPARE(overlay.polygon().first(), before.first() + move);
    // The polygon already holds scene coordinates, so a transform on the overlay would shift or
    // turn it a second time.
    QVERIFY(overlay.transform().isIdentity());
}

void TestOverstrike::polygonStacking()
{
    QGraphicsScene scene;
    auto *item = scene.addRect(0, 0, 100, 100, QPen(), QBrush(Qt::green));
    item->setZValue(65);
    auto *higher = scene.addRect(0, 0, 100, 100, QPen(), QBrush(Qt::blue));
    higher->setZValue(66);
    auto *sameZ = scene.addRect(0, 0, 100, 100, QPen(), QBrush(Qt::red));
    sameZ->setZValue(65);
    vq::OverstrikePolygon overlay(item, {QPointF(10, 10), QPointF(90, 10), QPointF(90, 90)});
    QCOMPARE(overlay.zValue(), 65.0);
    // The topmost item comes first, so a larger index means lower in the stacking.
    const QList<QGraphicsItem *> order = scene.items(Qt::DescendingOrder);
    const int overlayAt = order.indexOf(&overlay);
    QVERIFY(overlayAt > order.indexOf(higher));
    QVERIFY(order.indexOf(item) > overlayAt); // drawn above its item
}

void TestOverstrike::frameWidthOnScreen()
{
    QGraphicsScene scene(0, 0, 200, 200);
    scene.setBackgroundBrush(Qt::white);
    // Without pen and brush the item paints nothing, so any yellow in the image comes from the
    // frame.
    auto *item = scene.addRect(50, 50, 50, 50, QPen(Qt::NoPen), QBrush(Qt::NoBrush));
    auto *frame = new vq::OverstrikeFrameAround(item, 5, false);
    frame->setRect(QRectF(50, 50, 50, 50));
    // At zoom 2 the left edge moves from column 50 to column 100, yet a cosmetic pen stays 5
    // pixels wide; a pen that scaled would cover 10.
    for (double zoom : {1.0, 2.0}) {
        QImage image(int(200 * zoom), int(200 * zoom), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 200 * zoom, 200 * zoom), QRectF(0, 0, 200, 200));
        painter.end();
        // Count yellow pixels across the left edge at the middle height.
        const int y = int(75 * zoom);
        int yellow = 0;
        for (int x = 0; x < image.width() / 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The white background also passes the red and green limits; only the low blue tells
            // yellow from it.
            if (c.red() > 200 && c.green() > 200 && c.blue() < 100)
                ++yellow;
        }
        QVERIFY2(yellow >= 4 && yellow <= 6, qPrintable(QString::number(yellow)));
    }
    delete frame;
}

QTEST_MAIN(TestOverstrike)
#include "tst_overstrike.moc"
