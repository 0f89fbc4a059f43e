// The attention rings of the polygon tool: the ticks that make, restyle and
// take away the yellow rings, their size on the screen at any zoom, the
// polygon tool making them within 20 screen pixels of its first point, and
// the rings going with the tool, a tool change and the scene's clearing.
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "scene/PolygonDrawer.h"
#include "scene/VarnelScene.h"
#include "tools/Attractor.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPen>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// Turns a ring into one comparable line, so a failed comparison prints radius, alpha and line
// style at once. Every style other than dotted reads as solid.
QString ringText(const vq::AntialiasEllipse *ring)
{
    return QStringLiteral("r %1 alpha %2 %3")
        .arg(ring->rect().width() / 2)
        .arg(ring->pen().color().alpha())
        .arg(ring->pen().style() == Qt::DotLine ? QStringLiteral("dotted") : QStringLiteral("solid"));
}

QStringList ringsText(const vq::Attractor &attractor)
{
    QStringList out;
    for (const vq::AntialiasEllipse *ring : attractor.ringItems())
        out << ringText(ring);
    return out;
}

} // namespace

class TestAttractor : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ticks_data();
    void ticks();
    void ringsLookAndReuse();
    void screenSizeAtAnyZoom();
    void polygonToolShowsRings_data();
    void polygonToolShowsRings();
    void ringsEndWithTheTool_data();
    void ringsEndWithTheTool();

private:
    vq::PolygonDrawer *startPolygon();
};

void TestAttractor::initTestCase()
{
    QVERIFY(openNewTitle(QStringLiteral("Kroužky"), 800, 600));
    showPage(QSize(400, 300));
}

void TestAttractor::cleanupTestCase()
{
    closeTitle();
}

void TestAttractor::ticks_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("rings");
    // The dotted ring loses 0.5 of its radius per tick, 20 - 17 * 0.5 = 11.5, while a newborn
    // solid ring waits at radius 20 and brightens from alpha 160. After 18 ticks the newborn
    // becomes the dotted ring at full size, the older one fades to alpha 170, and the cycle starts
    // again.
    QTest::newRow("the constructor's tick") << 0 << QStringList{"r 20 alpha 255 dotted"};
    QTest::newRow("a fresh ring is born") << 1 << QStringList{"r 19.5 alpha 255 dotted", "r 20 alpha 160 solid"};
    QTest::newRow("it brightens standing still") << 17
                                                 << QStringList{"r 11.5 alpha 255 dotted", "r 20 alpha 249 solid"};
    QTest::newRow("after the first cycle") << 18 << QStringList{"r 20 alpha 255 dotted", "r 11 alpha 170 dotted"};
    QTest::newRow("third ring") << 19
                                << QStringList{"r 19.5 alpha 255 dotted", "r 10.5 alpha 170 dotted", "r 20 alpha 160 solid"};
}

void TestAttractor::ticks()
{
    QFETCH(int, ticks);
    QFETCH(QStringList, rings);
    QGraphicsScene scene;
    vq::Attractor attractor(&scene, 30, 40);
    // Ticks are called by hand and no event loop runs in between, so the count is exact.
    for (int i = 0; i < ticks; ++i)
        attractor.tick();
    QCOMPARE(ringsText(attractor), rings);
}

void TestAttractor::ringsLookAndReuse()
{
    QGraphicsScene scene;
    // Held by pointer so that it can be destroyed while the scene is still there to be checked for
    // leftovers.
    auto attractor = std::make_unique<vq::Attractor>(&scene, 30, 40);
    QList<vq::AntialiasEllipse *> before = attractor->ringItems();
    int most = 0;
    for (int i = 0; i < 200; ++i) {
        attractor->tick();
        const QList<vq::AntialiasEllipse *> now = attractor->ringItems();
        // At most one ring made or taken per tick, the others kept.
        QVERIFY2(qAbs(now.size() - before.size()) <= 1, qPrintable(QString::number(i)));
        // Rings are compared by address at the same index. They are restyled in place rather than
        // reordered: at tick 18 the first item jumps from radius 11.5 back to 20, and the second
        // takes over the older ring's radius of 11.
        for (int k = 0; k < qMin(now.size(), before.size()); ++k)
            QCOMPARE(now.at(k), before.at(k));
        most = qMax(most, now.size());
        // Nothing else is in this scene, so a ring dropped from the list but left behind would
        // show up here.
        QCOMPARE(scene.items().size(), now.size());
        for (vq::AntialiasEllipse *ring : now) {
            QCOMPARE(ring->pos(), QPointF(30, 40));
            QCOMPARE(ring->zValue(), 930.5);
            QVERIFY(ring->flags() & QGraphicsItem::ItemIgnoresTransformations);
            const QColor c = ring->pen().color();
            // The colour is rebuilt without its alpha, which differs from ring to ring and from
            // tick to tick.
            QCOMPARE(QColor(c.red(), c.green(), c.blue()), QColor(255, 255, 0));
            QCOMPARE(ring->pen().widthF(), 2.0);
            QCOMPARE(ring->brush().color().alpha(), 0);
            QVERIFY(ring->rect().width() >= 2 && ring->rect().width() <= 40);
        }
        before = now;
    }
    // Successive dotted rings are 9 apart in radius, so at most three fit between 20 and 1, for
    // example 19.5, 10.5 and 1.5; the newborn makes four.
    QCOMPARE(most, 4);
    attractor->setPoint(5, 6);
    for (vq::AntialiasEllipse *ring : attractor->ringItems())
        QCOMPARE(ring->pos(), QPointF(5, 6));
    attractor->hideRings();
    for (vq::AntialiasEllipse *ring : attractor->ringItems())
        QVERIFY(!ring->isVisible());
    attractor->showRings();
    for (vq::AntialiasEllipse *ring : attractor->ringItems())
        QVERIFY(ring->isVisible());
    // The rings must leave the scene together with the object that made them.
    attractor.reset();
    QVERIFY(scene.items().isEmpty());
}

void TestAttractor::screenSizeAtAnyZoom()
{
    QGraphicsScene scene(0, 0, 800, 600);
    QGraphicsView view(&scene);
    vq::Attractor attractor(&scene, 100, 100);
    for (double zoom : {0.5, 1.0, 3.0}) {
        view.resetTransform();
        view.scale(zoom, zoom);
        const vq::AntialiasEllipse *ring = attractor.ringItems().first();
        // The device transform takes in the flag that ignores the view's scaling. The
        // constructor's ring of radius 20 therefore stays 40 pixels wide at every zoom.
        const QRectF onScreen = ring->deviceTransform(view.viewportTransform()).mapRect(ring->rect());
        QCOMPARE(onScreen.width(), 40.0);
    }
}

// Replaces any drawer left by an earlier row. The scene keeps the pointer, and the caller only
// borrows it.
vq::PolygonDrawer *TestAttractor::startPolygon()
{
    delete scene->polygonDrawer;
    scene->polygonDrawer = new vq::PolygonDrawer(view, scene);
    return scene->polygonDrawer;
}

void TestAttractor::polygonToolShowsRings_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("points");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<bool>("rings");
    // The first point is at (100, 100).
    QTest::newRow("three points, 19 pixels away") << 1.0 << 3 << QPointF(119, 100) << true;
    // Exactly on the limit, which still counts: 12 * 12 + 16 * 16 = 400 = 20 * 20.
    QTest::newRow("three points, 20 pixels away") << 1.0 << 3 << QPointF(112, 116) << true;
    QTest::newRow("three points, 21 pixels away") << 1.0 << 3 << QPointF(121, 100) << false;
    QTest::newRow("two points are too few") << 1.0 << 2 << QPointF(105, 100) << false;
    // The distance is measured on the screen, not on the page: 9 * 2 = 18 pixels are near enough,
    // while 15 * 2 = 30 in the next row are not, although 15 units would do at zoom 1.
    QTest::newRow("zoom 2: 9 units are 18 pixels") << 2.0 << 3 << QPointF(109, 100) << true;
    QTest::newRow("zoom 2: 15 units are 30 pixels") << 2.0 << 3 << QPointF(115, 100) << false;
}

void TestAttractor::polygonToolShowsRings()
{
    QFETCH(double, zoom);
    QFETCH(int, points);
    QFETCH(QPointF, pointer);
    QFETCH(bool, rings);
    // The view is shared by all tests of the class, so the zoom is set from a clean state and
    // reset again at the end.
    view->resetTransform();
    view->scale(zoom, zoom);
    vq::PolygonDrawer *drawer = startPolygon();
    const QList<QPointF> vertices{{100, 100}, {300, 100}, {300, 300}};
    for (int i = 0; i < points; ++i) {
        // Each point is a full press and release, and none of these presses may report true.
        QVERIFY(!drawer->addPoint(vertices.at(i)));
        drawer->releaseAt(vertices.at(i));
    }
    drawer->hoverAt(pointer);
    QCOMPARE(drawer->attractor != nullptr, rings);
    if (rings) {
        QCOMPARE(drawer->attractor->ringItems().first()->pos(), QPointF(100, 100));
        QCOMPARE(drawer->attractor->ringItems().first()->scene(), static_cast<QGraphicsScene *>(scene));
        // Moving away takes them off the page.
        drawer->hoverAt(QPointF(200, 200));
        QVERIFY(!drawer->attractor);
    }
    // No ring may be left on the page in either case. Rings are told from other ellipses by their
    // z value of 930.5.
    for (QGraphicsItem *item : scene->items())
        QVERIFY(!dynamic_cast<vq::AntialiasEllipse *>(item) || item->zValue() != 930.5);
    view->resetTransform();
    delete scene->polygonDrawer;
    // startPolygon() deletes whatever the scene points to, so the pointer must not keep the
    // address of the deleted drawer.
    scene->polygonDrawer = nullptr;
}

void TestAttractor::ringsEndWithTheTool_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("another tool") << "tool";
    QTest::newRow("the scene cleared") << "clear";
}

void TestAttractor::ringsEndWithTheTool()
{
    QFETCH(QString, end);
    vq::PolygonDrawer *drawer = startPolygon();
    for (const QPointF &p : {QPointF(100, 100), QPointF(300, 100), QPointF(300, 300)}) {
        drawer->addPoint(p);
        drawer->releaseAt(p);
    }
    drawer->hoverAt(QPointF(105, 100));
    // A QPointer turns null when its object is destroyed, which lets the test see the end of the
    // rings without touching freed memory. The check that it is set first keeps the later null
    // check from passing for nothing.
    QPointer<QObject> rings = drawer->attractor;
    QVERIFY(rings);
    // The timer runs: the rings change by themselves.
    const int phase = drawer->attractor->tickPhase();
    // The first half of the condition keeps the phase from being read through a drawer whose rings
    // have vanished during the wait.
    VQ_WAIT_VERIFY(!rings || drawer->attractor->tickPhase() != phase, QStringLiteral("phase %1").arg(phase));
    if (end == QLatin1String("tool"))
        scene->toolSelected(5);
    else
        scene->clear();
    QVERIFY(rings.isNull());
    // Both endings must remove the drawer itself, not just its rings.
    QVERIFY(!scene->polygonDrawer);
    for (QGraphicsItem *item : scene->items())
        QVERIFY(item->zValue() != 930.5);
    // The scene may have been emptied above, so the page is shown again for the next row.
    showPage(QSize(400, 300));
}

QTEST_MAIN(TestAttractor)
#include "tst_attractor.moc"
