/*
 * Checks the shared behaviour of SVG drawing instruments on a small strip with known geometry:
 * which presses it takes, how it is dragged and turned, how a typed angle is applied and when two
 * edges match. Each test gets a fresh scene, view and strip from init(), with the strip at (100,
 * 100). Mouse input goes through send(), which hands events straight to the strip and remembers
 * the last scene point, so the events of one drag must be sent in order. The results are then read
 * from the strip's own state.
 */
#include "ModalAnswerer.h"

#include "items/GraphicsItemExtension.h"
#include "tools/AbstractSVG.h"
#include "tools/InstrumentSvg.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

namespace {

// A strip 400 x 60 with a transparent window from x 150 to 250, ticks and
// numbers along its top edge, a rotation grip in its left-bottom corner and
// a close cross in its right-top corner; it turns about its middle.
class TestInstrument : public vq::AbstractSVGRectRot
{
public:
    // Building the markup has a side effect: closeCrossSvg also stores the square in which the
    // cross is hit, here 20 x 20 around (385, 15). setSvg then gets the turning point and the
    // rotation grip; no resize grip is given. All numbers are item coordinates, and the tests
    // below rely on them.
    explicit TestInstrument(QGraphicsView *view) : vq::AbstractSVGRectRot(view, nullptr)
    {
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"60\">"
                                           "<rect x=\"0\" y=\"0\" width=\"150\" height=\"60\" fill=\"#ffffcc\"/>"
                                           "<rect x=\"250\" y=\"0\" width=\"150\" height=\"60\" fill=\"#ffffcc\"/>"
                                           "<g stroke=\"black\">%1</g>%2<g stroke=\"black\">%3</g>%4</svg>")
                                .arg(vq::scaleTicksSvg(10, 3, 5, 7, 10, 14, 37.8, 10),
                                     vq::scaleNumbersSvg(10, 10, 30, 37.8, 10),
                                     vq::rotationArrowSvg(10, 50, 16, 1, 0),
                                     closeCrossSvg("slot_hideRuler", 385, 15, 10));
        setSvg(svg.toUtf8(), QPointF(200, 30), {QRectF(0, 40, 20, 20)});
        setOutline({QPointF(0, 0), QPointF(400, 0), QPointF(400, 60), QPointF(0, 60)});
        edge = addDrawingEdge(QPointF(0, 0), QPointF(400, 0), true);
    }
    vq::InstrumentEdge *edge = nullptr;
};

// The other instrument of a glue: its bottom edge runs from right to left.
class LowerEdgeInstrument : public TestInstrument
{
public:
    // The base constructor has already added the top edge. The member is pointed at the new bottom
    // edge, so tests that read it get the bottom one, which runs against the direction of the
    // other strip's top edge.
    explicit LowerEdgeInstrument(QGraphicsView *view) : TestInstrument(view)
    {
        edge = addDrawingEdge(QPointF(400, 60), QPointF(0, 60), true);
    }
};

} // namespace

class TstAbstractSvg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closeCross_data();
    void closeCross();
    void pressTaken_data();
    void pressTaken();
    void grips();
    void pressOnWindowPassesThrough();
    void dragFarStaysInView();
    void shiftTurnsInSteps();
    void typedAngle_data();
    void typedAngle();
    void edgesMatch_data();
    void edgesMatch();

private:
    void send(QEvent::Type type, const QPointF &itemPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    TestInstrument *instrument = nullptr;
    QPointF lastScene;
};

void TstAbstractSvg::init()
{
    scene = new QGraphicsScene(0, 0, 4000, 4000);
    view = new QGraphicsView(scene);
    // Scroll bars and a frame would take pixels from the viewport and so change the visible area
    // that the drag test measures against.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(800, 600);
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    instrument = new TestInstrument(view);
    instrument->setPos(100, 100);
    scene->addItem(instrument);
    // Gives the first event of a test a defined previous position, which send() passes on as the
    // last scene point.
    lastScene = instrument->mapToScene(QPointF(0, 0));
}

void TstAbstractSvg::cleanup()
{
    // The strip goes first: a destroyed item takes itself out of its scene, whereas the scene
    // deletes the items it still holds, and the strip would then be deleted twice.
    delete instrument;
    delete view;
    delete scene;
}

// The point is in scene coordinates, so callers map item points first. The item position is worked
// out anew for each event, as the strip may have moved or turned since the last one. As Qt does
// it, a move names no button as its cause but still reports the left one held, and a release
// reports none held.
void TstAbstractSvg::send(QEvent::Type type, const QPointF &scenePoint, Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePoint);
    event.setPos(instrument->mapFromScene(scenePoint));
    event.setLastScenePos(lastScene);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    event.setAccepted(false);
    scene->sendEvent(instrument, &event);
    lastScene = scenePoint;
}

void TstAbstractSvg::closeCross_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QRectF>("square");

    QTest::newRow("size 13") << 0.0 << 0.0 << 13.0
                             << QStringLiteral("<polygon points=\"-9.2,-9.2 -6.7,-9.2 9.2,6.7 9.2,9.2 6.7,9.2 -9.2,-6.7\" "
                                               "fill=\"black\"/><polygon points=\"9.2,-9.2 9.2,-6.7 -6.7,9.2 -9.2,9.2 "
                                               "-9.2,6.7 6.7,-9.2\" fill=\"black\"/>")
                             << QRectF(-13, -13, 26, 26);
    // The arms reach size / √2 from the centre, rounded to one decimal: 26 / √2 is 18.4, so x runs
    // from 81.6 to 118.4 around 100. The hit square uses the full size on each side, 100 - 26 = 74
    // and 50 - 26 = 24, with a side of 52.
    QTest::newRow("moved") << 100.0 << 50.0 << 26.0
                           << QStringLiteral("<polygon points=\"81.6,31.6 86.6,31.6 118.4,63.4 118.4,68.4 113.4,68.4 "
                                             "81.6,36.6\" fill=\"black\"/><polygon points=\"118.4,31.6 118.4,36.6 "
                                             "86.6,68.4 81.6,68.4 81.6,63.4 113.4,31.6\" fill=\"black\"/>")
                           << QRectF(74, 24, 52, 52);
}

void TstAbstractSvg::closeCross()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, size);
    QFETCH(QString, svg);
    QFETCH(QRectF, square);
    // This call replaces the square stored by the constructor, so it has to come before
    // closeSquare() is read.
    QCOMPARE(instrument->closeCrossSvg("slot_hideMarker", x, y, size), svg);
    QCOMPARE(instrument->closeSquare(), square);
}

void TstAbstractSvg::pressTaken_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("taken");

    QTest::newRow("close cross") << QPointF(385, 15) << true;
    QTest::newRow("rotation grip") << QPointF(5, 55) << true;
    QTest::newRow("body") << QPointF(100, 45) << true;
    QTest::newRow("transparent window") << QPointF(200, 45) << false;
    // This point lies on the filled body, yet the press is refused because it is close to the
    // drawing edge; 45 below the edge, the body row is taken.
    QTest::newRow("along the drawing edge") << QPointF(100, 10) << false;
    QTest::newRow("beside the strip") << QPointF(100, 80) << false;
}

void TstAbstractSvg::pressTaken()
{
    QFETCH(QPointF, point);
    QFETCH(bool, taken);
    QCOMPARE(instrument->takesPressAt(point), taken);
}

void TstAbstractSvg::grips()
{
    // The grip's border belongs to it: both opposite corners count, and half a unit further right
    // no longer does.
    QVERIFY(instrument->isOnRotationGrip(QPointF(0, 40)));
    QVERIFY(instrument->isOnRotationGrip(QPointF(20, 60)));
    QVERIFY(!instrument->isOnRotationGrip(QPointF(20.5, 50)));
    QVERIFY(!instrument->isOnResizeGrip(QPointF(5, 55)));
    QCOMPARE(instrument->transformOriginPoint(), QPointF(200, 30));
    QCOMPARE(instrument->zValue(), 929.0);
    QCOMPARE(instrument->boundingRect(), QRectF(0, 0, 400, 60));
}

void TstAbstractSvg::pressOnWindowPassesThrough()
{
    send(QEvent::GraphicsSceneMousePress, instrument->mapToScene(QPointF(200, 45)));
    QVERIFY(!instrument->dragging);
    // The next point is on the body, where a press is normally taken, so here it is the missing
    // movable flag alone that prevents the drag.
    instrument->setFlag(QGraphicsItem::ItemIsMovable, false);
    send(QEvent::GraphicsSceneMousePress, instrument->mapToScene(QPointF(100, 45)));
    QVERIFY(!instrument->dragging);
}

void TstAbstractSvg::dragFarStaysInView()
{
    vq::itemDraggedSincePress = false;
    const QPointF start = instrument->mapToScene(QPointF(100, 45));
    send(QEvent::GraphicsSceneMousePress, start);
    QVERIFY(instrument->dragging);
    // The strip follows the pointer by the same distance, from (100, 100) to (130, 120).
    send(QEvent::GraphicsSceneMouseMove, start + QPointF(30, 20));
    QCOMPARE(instrument->pos(), QPointF(130, 120));
    QVERIFY(vq::itemDraggedSincePress);
    const QRectF area = vq::visibleSceneArea(view);
    // The targets lie far beyond the right and bottom, the left and the top of the view. The strip
    // must stop where part of it can still be reached; the area is widened by 1 below so that
    // merely touching its border passes too.
    for (const QPointF &far : {QPointF(5000, 3000), QPointF(-3000, 200), QPointF(300, -4000)}) {
        send(QEvent::GraphicsSceneMouseMove, far);
        QVERIFY2(!instrument->isOutside(area),
                 qPrintable(QStringLiteral("%1,%2").arg(instrument->pos().x()).arg(instrument->pos().y())));
        const QRectF shown = instrument->sceneBoundingRect();
        QVERIFY(shown.intersects(area.adjusted(-1, -1, 1, 1)));
    }
    send(QEvent::GraphicsSceneMouseRelease, lastScene);
    QVERIFY(!instrument->dragging);
}

void TstAbstractSvg::shiftTurnsInSteps()
{
    // The strip turns about this very point, so its place in the scene stays valid for the whole
    // drag.
    const QPointF centre = instrument->mapToScene(QPointF(200, 30));
    send(QEvent::GraphicsSceneMousePress, instrument->mapToScene(QPointF(10, 50)));
    QVERIFY(instrument->dragging);
    // Around the centre, 150 away: every Shift position is a multiple of 45.
    for (int degrees = 190; degrees <= 350; degrees += 23) {
        const double a = degrees * M_PI / 180;
        send(QEvent::GraphicsSceneMouseMove, centre + QPointF(150 * std::cos(a), 150 * std::sin(a)),
             Qt::ShiftModifier);
        // None of the seven pointer angles, 190, 213 and so on up to 328, is itself a multiple of
        // 45, so an unsnapped rotation would fail. The tolerance only absorbs floating point
        // error.
        const double r = instrument->rotation();
        QVERIFY2(std::fabs(r / 45 - std::round(r / 45)) < 1e-9, qPrintable(QString::number(r)));
        QVERIFY(r > -180 && r <= 180);
    }
    send(QEvent::GraphicsSceneMouseRelease, lastScene);
}

void TstAbstractSvg::typedAngle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("rotation");

    // Typed angles count counter-clockwise while Qt's item rotation grows clockwise, so the sign
    // is flipped and the result brought into the range above -180 up to 180. Thus 270 becomes -270
    // and then 90, and both 180 and -180 end as 180.
    QTest::newRow("90 turns counter-clockwise") << QStringLiteral("90") << -90.0;
    QTest::newRow("270") << QStringLiteral("270") << 90.0;
    QTest::newRow("180") << QStringLiteral("180") << 180.0;
    QTest::newRow("-180") << QStringLiteral("-180") << 180.0;
    QTest::newRow("no number") << QStringLiteral("abc") << 12.0;
    QTest::newRow("empty") << QString() << 12.0;
    QTest::newRow("infinite") << QStringLiteral("inf") << 12.0;
    QTest::newRow("not a number") << QStringLiteral("nan") << 12.0;
    QTest::newRow("overflow") << QStringLiteral("1e999") << 12.0;
}

void TstAbstractSvg::typedAngle()
{
    QFETCH(QString, typed);
    QFETCH(double, rotation);
    instrument->setRotation(12);
    vqtest::ModalAnswerer answers;
    // The answer is queued beforehand because the modal dialog opens while the double click is
    // still being handled, and send() returns only after it has closed.
    answers.pushValue(typed);
    send(QEvent::GraphicsSceneMouseDoubleClick, instrument->mapToScene(QPointF(5, 55)));
    QCOMPARE(answers.last().title, QStringLiteral("Nastavení úhlu"));
    QCOMPARE(answers.last().text, QStringLiteral("Zadej úhel:"));
    QCOMPARE(instrument->rotation(), rotation);
}

void TstAbstractSvg::edgesMatch_data()
{
    QTest::addColumn<QPointF>("otherPos");
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("match");

    // The other strip's lower edge 60 above: it lies on this one's top edge.
    QTest::newRow("on the edge") << QPointF(100, 40) << 40.0 << true;
    // The lower edge is at y 25 + 60 = 85, 15 above the top edge at 100. The distances at both
    // ends add up to 30, under the limit of 40; in the next row 25 + 25 = 50 exceeds it.
    QTest::newRow("15 apart, overlapping") << QPointF(250, 25) << 40.0 << true;
    QTest::newRow("25 apart: 50 in sum") << QPointF(250, 15) << 40.0 << false;
    QTest::newRow("only touching ends") << QPointF(500, 40) << 40.0 << false;
    // The other edge spans x 600 to 1000 and this one 100 to 500. The huge limit shows that
    // closeness cannot make up for a missing overlap.
    QTest::newRow("past the end") << QPointF(600, 40) << 1e9 << false;
}

void TstAbstractSvg::edgesMatch()
{
    QFETCH(QPointF, otherPos);
    QFETCH(double, limit);
    QFETCH(bool, match);
    LowerEdgeInstrument other(view);
    other.setPos(otherPos);
    scene->addItem(&other);
    // Both strips are in their final places by now, so the edges are compared where they really
    // lie in the scene.
    instrument->updateSceneVertices();
    other.updateSceneVertices();
    QCOMPARE(instrument->matchEdges(instrument->edge, other.edge, &other, limit * limit), match);
    // The scene took ownership of an object that lives on the stack; removing it hands that back
    // before the object goes out of scope.
    scene->removeItem(&other);
}

QTEST_MAIN(TstAbstractSvg)
#include "tst_abstractsvg.moc"
