// The instruments' hit test read from a kept picture: the same answers as
// painting the instrument into one pixel, at its edges, turned, at zoom 2
// and after a resize; the picture dropped when the instrument is hidden.
// Lengths, sizes, units and zooms that are no numbers, negative or huge are
// bounded before a document is built; a drag begun before the instrument was
// hidden or its page turned does not go on.

#include "tools/InstrumentGeometry.h"
#include "tools/InstrumentHitCache.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

enum Kind { RulerKind, StripKind, TriangleKind, ProtractorKind };

std::unique_ptr<vq::AbstractSVG> makeInstrument(int kind, QGraphicsView *view, QGraphicsScene *scene,
                                                double zoom = 1.0)
{
    switch (kind) {
    case RulerKind:
        return std::unique_ptr<vq::AbstractSVG>(new vq::Ruler(view, scene, 660, 3.78, zoom));
    case StripKind:
        return std::unique_ptr<vq::AbstractSVG>(new vq::Marker(view, scene, 660, zoom));
    case TriangleKind:
        return std::unique_ptr<vq::AbstractSVG>(new vq::TrigRuler(view, scene, 3.78, zoom));
    default: {
        std::unique_ptr<vq::AbstractSVG> protractor(new vq::Protractor(view, scene));
        protractor->setTransform(QTransform::fromScale(zoom, zoom));
        return protractor;
    }
    }
}

void resizeInstrument(int kind, vq::AbstractSVG *item)
{
    if (kind == RulerKind || kind == StripKind)
        static_cast<vq::InstrumentStrip *>(item)->setLength(300);
    else if (kind == TriangleKind)
        static_cast<vq::TrigRuler *>(item)->setSize(120);
}

void sendMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at,
               const QPointF &last)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setPos(at);
    event.setLastPos(last);
    event.setScenePos(item->mapToScene(at));
    event.setLastScenePos(item->mapToScene(last));
    event.setButtonDownPos(Qt::LeftButton, at);
    event.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(at));
    scene->sendEvent(item, &event);
}

// The alpha of the one pixel at the item point, painted as svgItemOpaqueAt
// paints it.
int onePixelAlpha(QGraphicsSvgItem *item, const QPointF &point)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.setPixel(0, 0, 0);
    {
        QPainter painter(&pixel);
        painter.setWorldTransform(QTransform::fromTranslate(-point.x(), -point.y()));
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
    }
    return qAlpha(pixel.pixel(0, 0));
}

// The document an instrument draws: with its box, all that its painting
// depends on (its place, turn and scale lie outside the item).
QByteArray instrumentState(int kind, vq::AbstractSVG *item)
{
    QByteArray document;
    if (kind == RulerKind)
        document = static_cast<vq::Ruler *>(item)->svgDocument();
    else if (kind == StripKind)
        document = static_cast<vq::Marker *>(item)->svgDocument();
    else if (kind == TriangleKind)
        document = static_cast<vq::TrigRuler *>(item)->svgDocument();
    else
        document = static_cast<vq::Protractor *>(item)->svgDocument();
    const QRectF box = item->boundingRect();
    return QByteArray::number(kind) + ' ' + QByteArray::number(box.x(), 'g', 17) + ' '
        + QByteArray::number(box.y(), 'g', 17) + ' ' + QByteArray::number(box.width(), 'g', 17) + ' '
        + QByteArray::number(box.height(), 'g', 17) + ' ' + document;
}

// The one-pixel painting of svgItemOpaqueAt, painted once a point for each
// instrument state: the checks look at many points more than once, rows of
// the table that differ only in the item's place, turn or scale draw the same
// document, and each painting draws the whole instrument.
class OnePixelReference
{
public:
    OnePixelReference(QGraphicsSvgItem *item, const QByteArray &state) : item(item), answers(store()[state]) {}

    bool at(const QPointF &p)
    {
        const QPair<double, double> key(p.x(), p.y());
        auto found = answers.constFind(key);
        if (found == answers.constEnd())
            found = answers.insert(key, vq::svgItemOpaqueAt(item, p));
        return found.value();
    }

private:
    static QHash<QByteArray, QHash<QPair<double, double>, bool>> &store()
    {
        static QHash<QByteArray, QHash<QPair<double, double>, bool>> states;
        return states;
    }

    QGraphicsSvgItem *item;
    QHash<QPair<double, double>, bool> &answers;
};

// Whole item points over the instrument's box and ten units round it:
// every seventh, and every one in the bands along the box's four sides,
// where the body's edges lie.
QList<QPoint> probePoints(const QRectF &box)
{
    const int boxLeft = int(std::floor(box.left()));
    const int boxTop = int(std::floor(box.top()));
    const int boxRight = int(std::ceil(box.right()));
    const int boxBottom = int(std::ceil(box.bottom()));
    QList<QPoint> points;
    for (int y = boxTop - 10; y <= boxBottom + 10; y += 7) {
        for (int x = boxLeft - 10; x <= boxRight + 10; x += 7)
            points << QPoint(x, y);
        for (int x = -4; x <= 4; ++x)
            points << QPoint(boxLeft + x, y) << QPoint(boxRight + x, y);
    }
    for (int x = boxLeft - 10; x <= boxRight + 10; x += 7) {
        for (int y = -4; y <= 4; ++y)
            points << QPoint(x, boxTop + y) << QPoint(x, boxBottom + y);
    }
    return points;
}

} // namespace

class TestInstrumentHitCache : public QObject
{
    Q_OBJECT

private:
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;

private slots:
    void init()
    {
        scene = new QGraphicsScene(0, 0, 1600, 1200);
        view = new QGraphicsView(scene);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->resize(900, 700);
    }

    void cleanup()
    {
        delete view;
        view = nullptr;
        delete scene;
        scene = nullptr;
    }

    void sameAnswersAsOnePixel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("resized");
        const char *names[] = {"ruler", "strip", "triangle ruler", "protractor"};
        for (int kind = RulerKind; kind <= ProtractorKind; ++kind) {
            QTest::addRow("%s", names[kind]) << kind << 1.0 << 0.0 << false;
            QTest::addRow("%s turned at zoom 2", names[kind]) << kind << 2.0 << -37.0 << false;
            if (kind != ProtractorKind)
                QTest::addRow("%s resized after a test", names[kind]) << kind << 1.0 << 15.0 << true;
        }
    }

    // The kept picture answers as the one-pixel painting does at every whole
    // item point, the edges included; between whole points it answers as
    // that painting does wherever the four whole points round agree.
    void sameAnswersAsOnePixel()
    {
        QFETCH(int, kind);
        QFETCH(double, zoom);
        QFETCH(double, rotation);
        QFETCH(bool, resized);
        std::unique_ptr<vq::AbstractSVG> item = makeInstrument(kind, view, scene, zoom);
        item->setPos(120, 90);
        vq::setRotationNormalized(item.get(), rotation);
        if (resized) {
            // A picture made for the old size must not answer for the new.
            QVERIFY(item->isOpaqueAt(QPointF(400, 30)) || item->isOpaqueAt(QPointF(200, 30)));
            QVERIFY(item->hasHitPicture());
            resizeInstrument(kind, item.get());
            QVERIFY(!item->hasHitPicture());
        }
        // Painted into one pixel, a curve's stroke that only grazes the pixel
        // may leave a trace of alpha that the whole picture rounds to none
        // (the painter simplifies curves clipped to so small a device): such
        // a trace, at most a few grazed pixels, is the only difference kept.
        int opaque = 0;
        int grazed = 0;
        const QList<QPoint> points = probePoints(item->boundingRect());
        OnePixelReference painted(item.get(), instrumentState(kind, item.get()));
        for (const QPoint &p : points) {
            const bool expected = painted.at(p);
            opaque += expected ? 1 : 0;
            if (item->isOpaqueAt(p) == expected)
                continue;
            const int alpha = onePixelAlpha(item.get(), p);
            QVERIFY2(expected && alpha <= 8 && ++grazed <= 4,
                     qPrintable(QStringLiteral("at %1,%2: painted %3, alpha %4").arg(p.x()).arg(p.y()).arg(expected)
                                    .arg(alpha)));
        }
        // Both answers occur: the probe saw the body and the page round it.
        QVERIFY2(opaque > 0 && opaque < points.size(), qPrintable(QString::number(opaque)));
        for (int i = 0; i < points.size(); i += 5) {
            const QPointF p = QPointF(points.at(i)) + QPointF(0.3, -0.4);
            const QPoint a = points.at(i) + QPoint(0, -1);
            const bool corner = painted.at(a);
            bool agree = true;
            for (const QPoint &q : {a + QPoint(1, 0), a + QPoint(0, 1), a + QPoint(1, 1)})
                agree = agree && painted.at(q) == corner;
            if (agree)
                QVERIFY2(item->isOpaqueAt(p) == painted.at(p),
                         qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
        }
        // Moving and turning keep the picture: it is in item units.
        item->setPos(300, 200);
        vq::setRotationNormalized(item.get(), rotation + 50);
        QVERIFY(item->hasHitPicture());
    }

    void sameAnswersBetweenWholePoints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("resized");
        QTest::newRow("ruler resized, turned") << int(RulerKind) << -61.0 << true;
        QTest::newRow("triangle ruler turned") << int(TriangleKind) << 23.0 << false;
        QTest::newRow("protractor turned") << int(ProtractorKind) << 23.0 << false;
    }

    // The page's whole points fall between the item's whole points once the
    // instrument is turned: there the kept picture answers as the one-pixel
    // painting does too, half a pixel off an antialiased edge included.
    void sameAnswersBetweenWholePoints()
    {
        QFETCH(int, kind);
        QFETCH(double, rotation);
        QFETCH(bool, resized);
        std::unique_ptr<vq::AbstractSVG> item = makeInstrument(kind, view, scene);
        item->setPos(400, 300);
        if (resized)
            resizeInstrument(kind, item.get());
        vq::setRotationNormalized(item.get(), rotation);
        const QRectF box = item->boundingRect();
        const QRectF near = box.adjusted(-2, -2, 2, 2);
        const QRectF inner = box.adjusted(2, 2, -2, -2);
        const QRect pagePoints = item->mapRectToScene(near).toAlignedRect();
        const QTransform toItem = item->sceneTransform().inverted();
        // Along the box's sides, where the strips' edges lie, every third
        // point; a spread sample of the rest. Odd strides, so that the
        // sample does not follow the rows.
        QList<QPointF> sides;
        QList<QPointF> rest;
        for (int y = pagePoints.top(); y <= pagePoints.bottom(); ++y) {
            for (int x = pagePoints.left(); x <= pagePoints.right(); ++x) {
                const QPointF p = toItem.map(QPointF(x, y));
                if (inner.contains(p))
                    rest << p;
                else if (near.contains(p))
                    sides << p;
            }
        }
        QList<QPointF> points;
        for (int i = 0; i < sides.size(); i += 3)
            points << sides.at(i);
        for (int i = 0; i < rest.size(); i += (rest.size() / 400) | 1)
            points << rest.at(i);
        int opaque = 0;
        for (const QPointF &p : qAsConst(points)) {
            const bool expected = vq::svgItemOpaqueAt(item.get(), p);
            opaque += expected ? 1 : 0;
            // The message, which paints the instrument once more, only for a
            // point that fails.
            if (item->isOpaqueAt(p) == expected)
                continue;
            QFAIL(qPrintable(QStringLiteral("at %1,%2: painted %3, alpha %4")
                                 .arg(p.x(), 0, 'f', 3)
                                 .arg(p.y(), 0, 'f', 3)
                                 .arg(expected)
                                 .arg(onePixelAlpha(item.get(), p))));
        }
        QVERIFY(item->hasHitPicture());
        QVERIFY2(opaque > 0 && opaque < points.size(),
                 qPrintable(QStringLiteral("%1 of %2").arg(opaque).arg(points.size())));
    }

    void pictureDroppedWhenHidden_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("ruler") << int(RulerKind);
        QTest::newRow("strip") << int(StripKind);
        QTest::newRow("triangle ruler") << int(TriangleKind);
        QTest::newRow("protractor") << int(ProtractorKind);
    }

    void pictureDroppedWhenHidden()
    {
        QFETCH(int, kind);
        std::unique_ptr<vq::AbstractSVG> item = makeInstrument(kind, view, scene);
        QVERIFY(!item->hasHitPicture());
        const QPointF body = kind == ProtractorKind ? QPointF(200, 30) : QPointF(100, 20);
        QVERIFY(item->isOpaqueAt(body));
        QVERIFY(item->hasHitPicture());
        scene->removeItem(item.get());
        QVERIFY(!item->hasHitPicture());
        // Shown again, it answers as before.
        scene->addItem(item.get());
        QVERIFY(item->isOpaqueAt(body));
        QVERIFY(!item->isOpaqueAt(QPointF(-20, -20)));
    }

    void boundedBeforeBuilding_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("length");   // inner length or size; NaN: keep
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("expectedLength");
        QTest::addColumn<double>("expectedZoom");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::nan("");
        QTest::newRow("ruler a million long") << int(RulerKind) << 1e6 << 3.78 << 1.0 << 4000.0 << 1.0;
        QTest::newRow("ruler infinitely long") << int(RulerKind) << inf << 3.78 << 1.0 << 4000.0 << 1.0;
        QTest::newRow("ruler of no length") << int(RulerKind) << -inf << 3.78 << 1.0 << 50.0 << 1.0;
        QTest::newRow("ruler, unit no number") << int(RulerKind) << 655.5 << nan << 1.0 << 655.5 << 1.0;
        QTest::newRow("ruler, negative unit") << int(RulerKind) << 655.5 << -3.78 << 1.0 << 655.5 << 1.0;
        QTest::newRow("ruler, huge unit") << int(RulerKind) << 655.5 << 1e300 << 1.0 << 655.5 << 1.0;
        QTest::newRow("ruler, tiny unit") << int(RulerKind) << 655.5 << 1e-300 << 1.0 << 655.5 << 1.0;
        QTest::newRow("ruler, huge zoom") << int(RulerKind) << 655.5 << 3.78 << 1e9 << 655.5 << 2.0;
        QTest::newRow("ruler, negative zoom") << int(RulerKind) << 655.5 << 3.78 << -2.0 << 655.5 << 1.0;
        QTest::newRow("ruler, infinite zoom") << int(RulerKind) << 655.5 << 3.78 << inf << 655.5 << 1.0;
        QTest::newRow("strip a million long") << int(StripKind) << 1e6 << 1.0 << 1.0 << 4000.0 << 1.0;
        QTest::newRow("strip, huge zoom") << int(StripKind) << 655.5 << 1.0 << 1e9 << 655.5 << 2.0;
        QTest::newRow("triangle, huge size") << int(TriangleKind) << 1e9 << 3.78 << 1.0 << 350.0 << 1.0;
        QTest::newRow("triangle, size no number") << int(TriangleKind) << nan << 3.78 << 1.0 << 350.0 << 1.0;
        QTest::newRow("triangle, huge unit and zoom") << int(TriangleKind) << 200.0 << 1e300 << 1e9 << 200.0 << 2.0;
        QTest::newRow("triangle, unit no number") << int(TriangleKind) << 200.0 << nan << nan << 200.0 << 1.0;
    }

    // Whatever a page script or a drag gives, the document stays of the
    // instrument's own size and its picture within bounds.
    void boundedBeforeBuilding()
    {
        QFETCH(int, kind);
        QFETCH(double, length);
        QFETCH(double, unit);
        QFETCH(double, zoom);
        QFETCH(double, expectedLength);
        QFETCH(double, expectedZoom);
        QByteArray svg;
        double shownLength = 0;
        double shownZoom = 0;
        std::unique_ptr<vq::AbstractSVG> item;
        if (kind == RulerKind) {
            auto *ruler = new vq::Ruler(view, scene, 660, unit, zoom);
            item.reset(ruler);
            ruler->setLength(length);
            QVERIFY(std::isfinite(ruler->unit()) && ruler->unit() > 0);
            svg = ruler->svgDocument();
            shownLength = ruler->innerLength();
            shownZoom = ruler->zoom();
        } else if (kind == StripKind) {
            auto *strip = new vq::Marker(view, scene, 660, zoom);
            item.reset(strip);
            strip->setLength(length);
            svg = strip->svgDocument();
            shownLength = strip->innerLength();
            shownZoom = strip->zoom();
        } else {
            auto *triangle = new vq::TrigRuler(view, scene, unit, zoom);
            item.reset(triangle);
            triangle->setSize(length);
            QVERIFY(std::isfinite(triangle->unit()) && triangle->unit() > 0);
            svg = triangle->svgDocument();
            shownLength = triangle->size();
            shownZoom = triangle->zoom();
        }
        QCOMPARE(shownLength, expectedLength);
        QCOMPARE(shownZoom, expectedZoom);
        QCOMPARE(item->transform(), QTransform::fromScale(expectedZoom, expectedZoom));
        QVERIFY2(svg.size() < 400000, qPrintable(QString::number(svg.size())));
        QVERIFY2(!svg.contains("inf") && !svg.contains("nan"), svg.left(300).constData());
        QVERIFY(item->boundingRect().width() <= vq::InstrumentHitCache::maxSide);
        item->isOpaqueAt(QPointF(30, 20));
        QVERIFY(item->hasHitPicture());
    }

    void farEndDraggedFarStopsAtTheLongest()
    {
        vq::Ruler ruler(view, scene, 660, 3.78, 1.0);
        const QPointF grip(657, 30);
        sendMouse(scene, &ruler, QEvent::GraphicsSceneMousePress, grip, grip);
        sendMouse(scene, &ruler, QEvent::GraphicsSceneMouseMove, grip + QPointF(1e12, 0), grip);
        sendMouse(scene, &ruler, QEvent::GraphicsSceneMouseRelease, grip + QPointF(1e12, 0), grip + QPointF(1e12, 0));
        QCOMPARE(ruler.innerLength(), vq::InstrumentStrip::maxLength);
        QVERIFY(QString::fromUtf8(ruler.svgDocument()).startsWith(
            QStringLiteral("<?xml version=\"1.0\"?><svg width=\"4005.5\" height=\"68\"")));
    }

    void dragCutByHiding_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("pageTurned");   // hidden and shown again, else only hidden
        QTest::newRow("ruler body, page turned") << int(RulerKind) << QPointF(300, 30) << true;
        QTest::newRow("ruler far end, page turned") << int(RulerKind) << QPointF(657, 30) << true;
        QTest::newRow("strip far end, hidden") << int(StripKind) << QPointF(657, 30) << false;
        QTest::newRow("triangle corner, page turned") << int(TriangleKind) << QPointF(350, 340) << true;
        QTest::newRow("triangle body, hidden") << int(TriangleKind) << QPointF(200, 60) << false;
        QTest::newRow("protractor arrow, page turned") << int(ProtractorKind) << QPointF(8, 252) << true;
        QTest::newRow("protractor body, page turned") << int(ProtractorKind) << QPointF(200, 30) << true;
    }

    // The drag's moves and release after the instrument left the page do
    // nothing; the next press starts a new drag.
    void dragCutByHiding()
    {
        QFETCH(int, kind);
        QFETCH(QPointF, press);
        QFETCH(bool, pageTurned);
        // A second scene stands for the page the instrument now lies on when
        // only hidden: events cannot reach an item of no scene. Made first, it
        // goes last and deletes no instrument.
        QGraphicsScene other;
        std::unique_ptr<vq::AbstractSVG> item = makeInstrument(kind, view, scene);
        item->setPos(150, 150);
        const QPointF by(-40, -25);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMousePress, press, press);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMouseMove, press + by / 4, press);
        const QPointF pos = item->pos();
        const double rotation = item->rotation();
        const QRectF box = item->boundingRect();
        scene->removeItem(item.get());
        QVERIFY(!item->dragging);
        if (pageTurned)
            scene->addItem(item.get());
        if (!pageTurned)
            other.addItem(item.get());
        QGraphicsScene *target = pageTurned ? scene : &other;
        sendMouse(target, item.get(), QEvent::GraphicsSceneMouseMove, press + by, press + by / 4);
        sendMouse(target, item.get(), QEvent::GraphicsSceneMouseRelease, press + by, press + by);
        QCOMPARE(item->pos(), pos);
        QCOMPARE(item->rotation(), rotation);
        QCOMPARE(item->boundingRect(), box);
        QVERIFY(!item->dragging);
        if (!pageTurned) {
            other.removeItem(item.get());
            scene->addItem(item.get());
        }
        // A new press drags again.
        const QPointF body = kind == ProtractorKind ? QPointF(200, 30) : QPointF(120, 30);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMousePress, body, body);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMouseMove, body + QPointF(10, 10), body);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMouseRelease, body + QPointF(10, 10), body + QPointF(10, 10));
        QVERIFY2(item->pos() != pos, qPrintable(QStringLiteral("%1,%2").arg(item->pos().x()).arg(item->pos().y())));
    }
};

QTEST_MAIN(TestInstrumentHitCache)
#include "tst_instrumenthitcache.moc"
