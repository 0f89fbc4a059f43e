// The compass on its own scene: how far it opens for a radius and how long
// its legs become, which of its places a press takes (hinge and head,
// holes, band, legs, the close mark), the drags that move, open, lengthen,
// turn and draw, the arc preview's sweep across full turns, the arc row
// stored in an open title (and none when the title refuses it or the compass
// leaves the page mid-drag), numbers that are no numbers or a zero scale,
// and one renderer kept over a long drag.

#include "ScopeExit.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"

#include "items/ArcItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/Compass.h"
#include "tools/InstrumentGeometry.h"
#include "util/ColorText.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Plays mouse events straight into a compass and reads the result back from its needle, pencil,
// opening, leg extension and rotation, mostly in scene units so that the checks also hold under a
// scaled transform. init() and cleanup() run around each data row, so a row starts from a new
// scene, view and compass with radius 150 and the needle at (400, 600). The drag tests press at a
// point taken from the compass's own geometry, walk the pointer in small steps and release; most
// then check that the needle stayed put. arcRowInTheTitle() differs: it opens a title and draws
// with a second compass made for the main window.
const double fullOpening = 2 * M_PI / 3;

// A point of the pencil leg, (x, y) along the leg from the hinge.
QPointF pencilLegPoint(const vq::Compass &compass, double x, double y)
{
    // The needle leg hangs straight down in item coordinates and the pencil leg is turned away
    // from it by the opening, so (x, y) is rotated by that angle about the hinge. Closed, (11, 60)
    // lies at hinge + (11, 60); at 90 degrees it lies at hinge + (60, -11). The result is in item
    // coordinates, so callers map it to the scene before they send it as a pointer position.
    const double s = std::sin(compass.opening());
    const double c = std::cos(compass.opening());
    return compass.hinge() + QPointF(x * c + y * s, -x * s + y * c);
}

// Delivers one left-button event directly to the item, so neither the view nor the scene's search
// for the item under the pointer takes part. The item must be in the given scene. As in a real
// drag, a move names no button of its own but reports the left one as held, and a release reports
// none held.
bool sendMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at,
               const QPointF &last)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setScenePos(at);
    event.setLastScenePos(last);
    // Mapped anew for each event, because the drag itself moves, turns or opens the item between
    // two events and an older item position would no longer fit the scene position.
    event.setPos(item->mapFromScene(at));
    // Events are created accepted. With the flag cleared first, a true result means that the
    // item's handler took the event.
    event.setAccepted(false);
    scene->sendEvent(item, &event);
    return event.isAccepted();
}

// The radius as the page sees it: both tips are mapped first, so the item's scale is included.
// Tips 75 apart in the item give 150 at zoom 2.
double scenePencilDistance(const vq::Compass &compass)
{
    return QLineF(compass.mapToScene(compass.needleTip()), compass.mapToScene(compass.pencilTip())).length();
}

QString describe(const vq::Compass &compass)
{
    return QStringLiteral("opening %1, extension %2, rotation %3, at (%4, %5)")
        .arg(qRadiansToDegrees(compass.opening()))
        .arg(compass.legExtension())
        .arg(compass.rotation())
        .arg(compass.pos().x())
        .arg(compass.pos().y());
}

// What has to hold after any input, however odd: finite position, rotation and needle, legs no
// shorter than their shortest, an opening from 0 to 120 degrees and a drawing that still loads.
// The opening needs no isfinite() of its own, since a comparison with NaN is false and the range
// check fails by itself.
bool sane(const vq::Compass &compass)
{
    const QPointF needle = compass.mapToScene(compass.needleTip());
    return std::isfinite(compass.rotation()) && compass.opening() >= 0 && compass.opening() <= fullOpening
           && std::isfinite(compass.legExtension()) && compass.legExtension() >= 0 && std::isfinite(needle.x())
           && std::isfinite(needle.y()) && std::isfinite(compass.pos().x()) && std::isfinite(compass.pos().y())
           && QSvgRenderer(compass.svgDocument()).isValid();
}

} // namespace

// The fixture's title, its folder and the helpers that open, show and close it are used by
// arcRowInTheTitle() alone; the other tests need no title.
class TestCompass : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingForRadius_data();
    void openingForRadius();
    void legsNeverShrinkWhenOpening();
    void lengthSetting_data();
    void lengthSetting();
    void pressPlaces_data();
    void pressPlaces();
    void dragModes_data();
    void dragModes();
    void drawnSweepAcrossTurns_data();
    void drawnSweepAcrossTurns();
    void arcRowInTheTitle_data();
    void arcRowInTheTitle();
    void numbersThatAreNoNumbers_data();
    void numbersThatAreNoNumbers();
    void oneRendererOverALongDrag();
    void closeMarkStaysInReach_data();
    void closeMarkStaysInReach();

private:
    // These three are made by init() and taken down by cleanup(). One test object serves all rows,
    // so the pointers are set back to null between them.
    QGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;
    vq::Compass *compass = nullptr;
};

void TestCompass::init()
{
    // A fixed scene rectangle from -2000 to 4000 both ways. Without one the scene's area would
    // grow with the items, and the view could shift while a compass is dragged.
    scene = new QGraphicsScene(-2000, -2000, 6000, 6000);
    view = new QGraphicsView(scene);
    view->resize(1400, 1000);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    compass = new vq::Compass(nullptr);
    scene->addItem(compass);
    view->centerOn(QPointF(500, 400));
    // Opening can turn the compass and shift its tips, so the needle is measured after it and then
    // moved by the difference that is left to (400, 600). The order matters: moved first, the
    // needle would not be sure to end there.
    compass->openWithDefaultLegs(0, 150);
    const QPointF needle = compass->mapToScene(compass->needleTip());
    compass->moveBy(400 - needle.x(), 600 - needle.y());
}

// The compass goes first: its destructor takes it out of the scene. Were the scene deleted before
// it, the scene would delete the item too, and the pointer here would be left hanging. Deleting
// null does nothing, so this also fits an init() that stopped before the compass was made.
void TestCompass::cleanup()
{
    delete compass;
    compass = nullptr;
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
}

void TestCompass::openingForRadius_data()
{
    QTest::addColumn<double>("direction");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("full");
    // Closed legs leave the tips 4.5 apart in item units, so a radius of 4.5 or less closes the
    // compass. The radius is given in scene units: 9 at zoom 2 is 9 / 2 = 4.5 and closes as well.
    QTest::newRow("radius 4.5 closes") << 30.0 << 4.5 << 1.0 << true << false;
    QTest::newRow("radius 3 closes") << -100.0 << 3.0 << 1.0 << true << false;
    QTest::newRow("radius 9 at zoom 2 closes") << 45.0 << 9.0 << 2.0 << true << false;
    QTest::newRow("radius 150") << 60.0 << 150.0 << 1.0 << false << false;
    QTest::newRow("radius 300 at zoom 2") << 170.0 << 300.0 << 2.0 << false << false;
    // The default legs are 210.5 + 131 = 341.5 long and at 120 degrees reach about 2 * 341.5 * sin
    // 60 = 591. Both 900 and 2000 / 2 = 1000 lie beyond that, so the legs have to grow, while 150
    // and 300 / 2 = 150 are met by the opening alone.
    QTest::newRow("radius 900 out of reach") << 10.0 << 900.0 << 1.0 << false << true;
    QTest::newRow("radius 2000 out of reach at zoom 2") << -45.0 << 2000.0 << 2.0 << false << true;
}

void TestCompass::openingForRadius()
{
    QFETCH(double, direction);
    QFETCH(double, radius);
    QFETCH(double, zoom);
    QFETCH(bool, closed);
    QFETCH(bool, full);
    compass->setTransform(QTransform::fromScale(zoom, zoom));
    // Closes the compass on its default legs, so that what follows is the work of setOpening().
    // The extension of 131 checked next is the base for the cases that must leave the legs alone.
    compass->openWithDefaultLegs(0, 0);
    QCOMPARE(compass->legExtension(), 131.0);
    compass->setOpening(direction, radius);
    const QPointF reach = compass->mapToScene(compass->pencilTip()) - compass->mapToScene(compass->needleTip());
    const double angle = vq::vectorAngle(reach.x(), reach.y());
    // remainder() folds the difference into -180 to 180, so angles a full turn apart count as
    // equal: 260 read for the direction -100 would give remainder(360, 360) = 0.
    QVERIFY2(std::fabs(std::remainder(angle - direction, 360.0)) < 1e-6, qPrintable(describe(*compass)));
    if (closed) {
        QCOMPARE(compass->opening(), 0.0);
        // With the legs closed the tips lie level beside each other in the item, so the direction
        // from needle to pencil is the rotation itself.
        QVERIFY2(std::fabs(std::remainder(compass->rotation() - direction, 360.0)) < 1e-9,
                 qPrintable(describe(*compass)));
        // The distance is the closed one and not the radius asked for: the row with radius 3 ends
        // at 4.5, the row at zoom 2 at 9.
        QVERIFY2(std::fabs(scenePencilDistance(*compass) - 4.5 * zoom) < 1e-6, qPrintable(describe(*compass)));
        return;
    }
    QVERIFY2(std::fabs(scenePencilDistance(*compass) - radius) < 1e-6,
             qPrintable(QString::number(scenePencilDistance(*compass)) + QLatin1Char(' ') + describe(*compass)));
    if (full) {
        // Lengthened exactly enough: 120 degrees and the legs that reach.
        QCOMPARE(compass->opening(), fullOpening);
        // Legs are measured in item units, so the scene radius is divided by the zoom first: 2000
        // at zoom 2 needs the legs for 1000. The extension is what exceeds the shortest leg of
        // 210.5.
        QCOMPARE(compass->legExtension(), vq::Compass::legForRadiusAtFullOpening(radius / zoom) - 210.5);
    } else {
        QCOMPARE(compass->legExtension(), 131.0);
        // Strictly between the two ends: a radius within reach is met by the angle, with the legs
        // left at their length.
        QVERIFY(compass->opening() > 0 && compass->opening() < fullOpening);
    }
}

// setOpening() may lengthen the legs but not shorten them. 1000 is beyond the reach of the default
// legs and makes them grow; 100 is then met by a narrower angle, and 2, under the closed distance
// of 4.5, by closing, both on the longer legs.
void TestCompass::legsNeverShrinkWhenOpening()
{
    compass->setOpening(0, 1000);
    const double longer = compass->legExtension();
    QVERIFY2(longer > 131, qPrintable(describe(*compass)));
    compass->setOpening(0, 100);
    QCOMPARE(compass->legExtension(), longer);
    compass->setOpening(0, 2);
    QCOMPARE(compass->legExtension(), longer);
}

void TestCompass::lengthSetting_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("extension");
    // The length is a scene length of the whole leg, and the extension is what remains over 210.5
    // after dividing by the zoom: 300 - 210.5 = 89.5, and 700 / 2 - 210.5 = 139.5. 300 / 2 = 150
    // falls under the shortest leg and gives 0, not a negative extension.
    QTest::newRow("below the shortest") << 100.0 << 1.0 << 0.0;
    QTest::newRow("the shortest") << 210.5 << 1.0 << 0.0;
    QTest::newRow("300") << 300.0 << 1.0 << 89.5;
    QTest::newRow("300 at zoom 2 is below the shortest") << 300.0 << 2.0 << 0.0;
    QTest::newRow("700 at zoom 2") << 700.0 << 2.0 << 139.5;
}

// A new leg length has to be absorbed by the opening and the rotation: the needle stays on its
// spot and the radius stays as it was.
void TestCompass::lengthSetting()
{
    QFETCH(double, length);
    QFETCH(double, zoom);
    QFETCH(double, extension);
    compass->setTransform(QTransform::fromScale(zoom, zoom));
    // Multiplying by the zoom keeps the radius at 120 item units in each row. Even the shortest
    // legs can span that, so no row has to lengthen them to hold the radius.
    compass->openWithDefaultLegs(30, 120 * zoom);
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const double radius = scenePencilDistance(*compass);
    compass->setLength(length);
    QCOMPARE(compass->legExtension(), extension);
    QVERIFY(QLineF(needle, compass->mapToScene(compass->needleTip())).length() < 1e-6);
    QVERIFY2(std::fabs(scenePencilDistance(*compass) - radius) < 1e-6, qPrintable(describe(*compass)));
    // Compared with the length after the lower limit, not with the one asked for: 300 at zoom 2
    // comes out as 210.5 * 2 = 421.
    QCOMPARE(compass->legLengthInScene(), (210.5 + extension) * zoom);
}

void TestCompass::pressPlaces_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("drag");
    // The last two columns say whether the press starts a drag and in which mode. Where no drag
    // starts, the mode is a filler that is not compared.
    QTest::newRow("hinge") << "hinge" << true << int(vq::Compass::LengthMode) << true;
    QTest::newRow("20 up the head") << "head 20" << true << int(vq::Compass::LengthMode) << true;
    // The line between lengthening and closing on the head lies somewhere from 22.5 to 25 above
    // the hinge; these two rows hold it from both sides.
    QTest::newRow("22.5 up the head") << "head 22.5" << true << int(vq::Compass::LengthMode) << true;
    QTest::newRow("25 up the head closes") << "head 25" << true << -99 << false;
    QTest::newRow("40 up the head closes") << "head 40" << true << -99 << false;
    QTest::newRow("lower hole") << "lower hole" << true << int(vq::Compass::DrawMode) << true;
    QTest::newRow("upper hole") << "upper hole" << true << int(vq::Compass::TurnMode) << true;
    QTest::newRow("needle leg") << "needle leg" << true << int(vq::Compass::MoveMode) << true;
    QTest::newRow("pencil leg above the band") << "pencil leg" << true << int(vq::Compass::MoveMode) << true;
    QTest::newRow("band between the holes") << "band" << true << int(vq::Compass::OpenMode) << true;
    QTest::newRow("pencil") << "pencil" << true << int(vq::Compass::OpenMode) << true;
    QTest::newRow("beside the needle leg") << "beside" << false << -99 << false;
}

void TestCompass::pressPlaces()
{
    QFETCH(QString, place);
    QFETCH(bool, taken);
    QFETCH(int, mode);
    QFETCH(bool, drag);
    // The points near the pencil's end are counted back from the leg's length, so they stay on the
    // band and the pencil if the default legs change.
    const double lg = compass->legLength();
    QPointF at;
    if (place == QLatin1String("hinge"))
        at = compass->hinge();
    else if (place.startsWith(QLatin1String("head ")))
        at = compass->headAxisPoint(place.mid(5).toDouble());
    else if (place == QLatin1String("lower hole"))
        at = compass->lowerHoleCentre() + QPointF(3, 3);
    else if (place == QLatin1String("upper hole"))
        at = compass->upperHoleCentre() + QPointF(-3, 4);
    else if (place == QLatin1String("needle leg"))
        at = compass->hinge() + QPointF(-11, 150);
    else if (place == QLatin1String("pencil leg"))
        at = pencilLegPoint(*compass, 11, 60);
    else if (place == QLatin1String("band"))
        at = pencilLegPoint(*compass, 11, lg - 80);
    else if (place == QLatin1String("pencil"))
        at = pencilLegPoint(*compass, 2.5, lg - 8);
    else
        at = compass->hinge() + QPointF(-24, 150);
    // The question whether a place is taken and the real press must agree. A place beside the legs
    // has to refuse the event, so that it stays free for whatever lies under the compass.
    QCOMPARE(compass->takesPressAt(at), taken);
    const QPointF sceneAt = compass->mapToScene(at);
    const bool accepted = sendMouse(scene, compass, QEvent::GraphicsSceneMousePress, sceneAt, sceneAt);
    QCOMPARE(accepted, taken);
    // A press on the closing part of the head is accepted and yet starts no drag, which is why
    // this flag is checked apart from the acceptance.
    QCOMPARE(compass->manipulating, drag);
    if (drag)
        QCOMPARE(compass->dragMode(), mode);
    // Sent after the closing press and the refused one as well: whatever came before, a release
    // must leave no drag behind.
    sendMouse(scene, compass, QEvent::GraphicsSceneMouseRelease, sceneAt, sceneAt);
    QVERIFY(!compass->manipulating);
}

void TestCompass::dragModes_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QPointF>("by");
    QTest::newRow("body moves") << "needle leg" << QPointF(60, -40);
    QTest::newRow("band opens") << "band" << QPointF(60, 30);
    QTest::newRow("band closes") << "band" << QPointF(-50, 0);
    // The hinge starts above the needle, so up means away from it. The row below pushes down by
    // 600, more than the leg's length of 341.5, so the pointer passes the needle and goes on
    // beyond it.
    QTest::newRow("hinge lengthens") << "hinge" << QPointF(0, -80);
    QTest::newRow("hinge pushed onto the needle stops at the shortest") << "hinge" << QPointF(0, 600);
    QTest::newRow("upper hole turns") << "upper hole" << QPointF(80, 0);
}

// Takes the state before the press, drags in ten steps and compares. The checks after the loop are
// chosen by the place pressed, since each place may change some values and must keep the others.
void TestCompass::dragModes()
{
    QFETCH(QString, place);
    QFETCH(QPointF, by);
    const double lg = compass->legLength();
    QPointF at;
    if (place == QLatin1String("needle leg"))
        at = compass->hinge() + QPointF(-11, 150);
    else if (place == QLatin1String("band"))
        at = pencilLegPoint(*compass, 11, lg - 80);
    else if (place == QLatin1String("hinge"))
        at = compass->hinge();
    else
        at = compass->upperHoleCentre();
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const QPointF pos = compass->pos();
    const double opening = compass->opening();
    const double extension = compass->legExtension();
    const double rotation = compass->rotation();
    const double radius = scenePencilDistance(*compass);
    const QPointF from = compass->mapToScene(at);
    QVERIFY(sendMouse(scene, compass, QEvent::GraphicsSceneMousePress, from, from));
    QPointF last = from;
    // Sanity is checked at each step and not just at the end, because a bad state halfway, such as
    // the hinge passing over the needle, could be gone again by the release.
    for (int i = 1; i <= 10; ++i) {
        const QPointF to = from + by * i / 10;
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
        QVERIFY2(sane(*compass), qPrintable(describe(*compass)));
    }
    sendMouse(scene, compass, QEvent::GraphicsSceneMouseRelease, last, last);
    const QPointF needleAfter = compass->mapToScene(compass->needleTip());
    const QString seen = describe(*compass);
    if (place == QLatin1String("needle leg")) {
        // Moving the body is a plain shift: the position changes by the whole pointer path, with
        // no jump at the press, and the opening stays exactly the same.
        QVERIFY2(QLineF(compass->pos() - pos, by).length() < 1e-6, qPrintable(seen));
        QCOMPARE(compass->opening(), opening);
        return;
    }
    // Every other drag keeps the needle where it was.
    QVERIFY2(QLineF(needle, needleAfter).length() < 1e-6, qPrintable(seen));
    if (place == QLatin1String("band")) {
        // A pull to the right leads the pencil away from the needle and opens the legs, a pull to
        // the left closes them, each by more than 0.05 radians, about 3 degrees. The leg length
        // must not take part.
        QVERIFY2(by.x() > 0 ? compass->opening() > opening + 0.05 : compass->opening() < opening - 0.05,
                 qPrintable(seen));
        QCOMPARE(compass->legExtension(), extension);
    } else if (place == QLatin1String("hinge")) {
        // Pulled up by 80 the legs must gain more than 40. Pushed past the needle they must stop
        // at exactly 0, the shortest leg.
        QVERIFY2(by.y() < 0 ? compass->legExtension() > extension + 40 : compass->legExtension() == 0.0,
                 qPrintable(seen));
        // At 120 degrees the legs reach furthest, so legs shorter than this could not hold the
        // radius at all. The scene radius can be used directly because the compass has no scale
        // here.
        QVERIFY(compass->legLength() >= vq::Compass::legForRadiusAtFullOpening(radius));
        // The pencil stays on its line from the needle, at the same radius.
        QVERIFY2(std::fabs(scenePencilDistance(*compass) - radius) < 1e-6, qPrintable(seen));
    } else {
        // More than 5 degrees, taken round the full circle so that a jump from 359 to 1 counts as
        // 2. The upper hole turns the compass as a whole and leaves no arc.
        QVERIFY2(std::fabs(std::remainder(compass->rotation() - rotation, 360.0)) > 5, qPrintable(seen));
        QCOMPARE(compass->opening(), opening);
        QVERIFY(!compass->arcPreview());
    }
}

void TestCompass::drawnSweepAcrossTurns_data()
{
    QTest::addColumn<double>("turns");
    QTest::addColumn<double>("expected");
    // The sweep is negative for a clockwise turn on the screen. A full turn is taken off when it
    // would reach 720: 2.5 turns are -900 degrees, and -900 + 360 = -540, the same as for 1.5
    // turns.
    QTest::newRow("a quarter clockwise") << 0.25 << -90.0;
    QTest::newRow("a quarter anticlockwise") << -0.25 << 90.0;
    QTest::newRow("one and a half turns") << 1.5 << -540.0;
    QTest::newRow("two and a half turns stay within two") << 2.5 << -540.0;
    QTest::newRow("there and back") << 0.0 << 0.0;
}

// Leads the pointer round the needle on the circle of the lower hole. The sweep has to be built up
// from the steps, since the pointer's angle alone cannot tell a half turn from one and a half.
void TestCompass::drawnSweepAcrossTurns()
{
    QFETCH(double, turns);
    QFETCH(double, expected);
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const QPointF from = compass->mapToScene(compass->lowerHoleCentre());
    const QPointF arm = from - needle;
    // Scene y grows downwards, so a growing atan2 angle runs clockwise on the screen; positive
    // turns therefore expect a negative sweep.
    const double start = std::atan2(arm.y(), arm.x());
    const double r = std::hypot(arm.x(), arm.y());
    // Counted before the press, so that the arc preview, which comes during the drag, must be gone
    // again for the count to match at the end.
    const int items = scene->items().size();
    QVERIFY(sendMouse(scene, compass, QEvent::GraphicsSceneMousePress, from, from));
    QCOMPARE(compass->dragMode(), int(vq::Compass::DrawMode));
    QList<double> angles;
    // 36 steps a turn make 10 degrees each. The row with no turns goes out in ten steps to 100
    // degrees and back in ten to exactly 0.
    const int steps = turns == 0 ? 20 : int(std::fabs(turns) * 36);
    for (int i = 1; i <= steps; ++i)
        angles << (turns == 0 ? (i <= 10 ? i : 20 - i) * 2.0 * M_PI / 36 : turns * 2 * M_PI * i / steps);
    QPointF last = from;
    double previous = 0;
    for (const double a : qAsConst(angles)) {
        const QPointF to = needle + QPointF(r * std::cos(start + a), r * std::sin(start + a));
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
        // Holds for the way back as well: the preview stays up even when the sweep has returned to
        // 0, until the release.
        QVERIFY(compass->arcPreview());
        const double sweep = compass->sweep();
        QVERIFY2(sweep > -720 && sweep < 720, qPrintable(QString::number(sweep)));
        // Continuous: a step of 10 degrees, or one that wrapped by 360.
        const double step = std::fabs(sweep - previous);
        // In the row of 2.5 turns the sweep goes from -710 to what would be -720 and is put at
        // -360 instead: a step of 350, which is within 10.5 of 360. Any other jump means that a
        // turn was lost or counted twice.
        QVERIFY2(step < 10.5 || std::fabs(step - 360) < 10.5, qPrintable(QString::number(step)));
        previous = sweep;
    }
    QVERIFY2(std::fabs(compass->sweep() - expected) < 1e-6, qPrintable(QString::number(compass->sweep())));
    QVERIFY(QLineF(needle, compass->mapToScene(compass->needleTip())).length() < 1e-6);
    // Without an open title nothing is stored, so nothing stays on the page.
    sendMouse(scene, compass, QEvent::GraphicsSceneMouseRelease, last, last);
    QVERIFY(!compass->arcPreview());
    QCOMPARE(scene->items().size(), items);
}

void TestCompass::arcRowInTheTitle_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("stored") << "stored";
    QTest::newRow("the title refuses the row") << "refused";
    QTest::newRow("a title open only for reading") << "read-only";
    QTest::newRow("taken off the page while drawing") << "taken off";
    QTest::newRow("legs closed") << "closed";
}

// Draws the same quarter in each situation. Only "stored" may leave a row and an arc item; the
// others must leave neither and tell the user nothing.
void TestCompass::arcRowInTheTitle()
{
    QFETCH(QString, situation);
    const QString holderName = QStringLiteral("compass_title_holder");
    // Called both at the end of a case and by the scope guard, so a second call must find nothing
    // to do: the check for the connection name sees to that.
    const auto releaseHolder = [&]() {
        if (!QSqlDatabase::contains(holderName))
            return;
        {
            // The inner block ends this handle before removeDatabase(), which wants no handle or
            // query of the connection left. The false keeps database() from opening the connection
            // just to close it.
            QSqlDatabase holder = QSqlDatabase::database(holderName, false);
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK;"));
            holder.close();
        }
        QSqlDatabase::removeDatabase(holderName);
    };
    // A failed check returns early: the title is let go all the same, so
    // that the next case can open it.
    const vqtest::ScopeExit holderReleased(releaseHolder);
    if (situation == QLatin1String("read-only")) {
        // Another copy holds the title: this one may only read it.
        dir.reset(new vqtest::TempTitleDir);
        vq::titlecontext::setDocFolder(dir->path(), 0);
        QVERIFY(vqtest::makeTitleFile(dir->titlePath(), QStringLiteral("Kruzitko"), 1000, 800));
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        holder.setDatabaseName(dir->titlePath());
        QVERIFY(holder.open());
        // BEGIN IMMEDIATE takes SQLite's write lock and still lets others read, so the title below
        // can be opened but not written. The lock lasts until the rollback in releaseHolder().
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE;")));
        vqtest::ModalAnswerer answers;
        title = new vq::VarnelFile(dir->titlePath());
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        QVERIFY(title->isReadOnly());
    } else {
        QVERIFY(openNewTitle(QStringLiteral("Kruzitko"), 1000, 800));
    }
    showPage(QSize(1000, 800));
    vq::MainWindow *window = vq::MainWindow::instance();
    QVERIFY(window->colPalToolBarObj);
    const QColor colour(10, 120, 200);
    window->colPalToolBarObj->setPenColor(colour);
    vq::Compass *drawing = new vq::Compass(window);
    scene->addItem(drawing);
    // Radius 0 closes the legs, so the turn below has next to no circle to draw; the other
    // situations start at 150.
    drawing->openWithDefaultLegs(0, situation == QLatin1String("closed") ? 0 : 150);
    const QPointF needle0 = drawing->mapToScene(drawing->needleTip());
    drawing->moveBy(400 - needle0.x(), 500 - needle0.y());
    if (situation == QLatin1String("refused")) {
        QSqlQuery refuse(*title->database);
        // A temporary trigger is seen by its own connection alone and is not stored in the file,
        // so it must be made on the title's connection. It makes the insert of an arc fail and
        // lets other items through.
        QVERIFY(refuse.exec(QStringLiteral("create temp trigger refuse_arcs before insert on items "
                                           "when new.type = 'arc' begin select raise(abort, 'no arcs'); end;")));
    }
    const QPointF needle = drawing->mapToScene(drawing->needleTip());
    const QPointF from = drawing->mapToScene(drawing->lowerHoleCentre());
    const QPointF arm = from - needle;
    const double start = std::atan2(arm.y(), arm.x());
    const double r = std::hypot(arm.x(), arm.y());
    QVERIFY(sendMouse(scene, drawing, QEvent::GraphicsSceneMousePress, from, from));
    QPointF last = from;
    for (int i = 1; i <= 9; ++i) {
        // Nine steps of 10 degrees clockwise, a quarter in all, which the stored row has to show
        // as a span of -90.
        const QPointF to = needle + r * QPointF(std::cos(start + M_PI / 18 * i), std::sin(start + M_PI / 18 * i));
        sendMouse(scene, drawing, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
    }
    // Closed legs turn the pencil on the needle's spot: nothing is drawn.
    QCOMPARE(!drawing->arcPreview(), situation == QLatin1String("closed"));
    if (situation == QLatin1String("taken off")) {
        // Leaving the scene must end the drag at once. The compass is put back so that the release
        // can still be delivered to it, and that late release must store nothing.
        scene->removeItem(drawing);
        QVERIFY(!drawing->arcPreview());
        QVERIFY(!drawing->manipulating);
        scene->addItem(drawing);
    }
    {
        vqtest::ModalAnswerer answers;
        sendMouse(scene, drawing, QEvent::GraphicsSceneMouseRelease, last, last);
        // Nothing is told to the user either way.
        QVERIFY(answers.shown().isEmpty());
    }
    QVERIFY(!drawing->arcPreview());
    const QList<vq::FileItem> rows = vq::VarnelFile::readItems(-1, title->activePageId(), QStringLiteral("arc"));
    QList<vq::ArcItem *> arcs;
    for (QGraphicsItem *item : scene->items())
        if (auto *arc = dynamic_cast<vq::ArcItem *>(item))
            arcs << arc;
    if (situation != QLatin1String("stored")) {
        QVERIFY(rows.isEmpty());
        QVERIFY(arcs.isEmpty());
        // The compass goes before the title it draws into is closed. If a check returns earlier,
        // the scene still owns the compass and deletes it in cleanup().
        delete drawing;
        closeTitle();
        releaseHolder();
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(arcs.size(), 1);
    const vq::FileItem &row = rows.first();
    QCOMPARE(arcs.first()->id, row.id);
    // The row is placed by the arc's centre, which is the needle, rounded to whole units; the
    // radius and the angles stay in the region text.
    QCOMPARE(row.left, int(std::lround(needle.x())));
    QCOMPARE(row.top, int(std::lround(needle.y())));
    QCOMPARE(row.layer, 112);
    QCOMPARE(row.penColor, vq::colorToString(colour));
    QCOMPARE(row.snapAccept, QStringLiteral("2"));
    QCOMPARE(row.snapRevoke, QStringLiteral("1"));
    QCOMPARE(row.home, vq::titlecontext::homeMode != 0);
    const QStringList region = row.region.split(QLatin1Char(';'));
    // The region reads radius, start and span. Here the pencil began at the right of the needle,
    // so it comes to about 150;0;-90, compared with a tolerance because the numbers went through
    // text.
    QCOMPARE(region.size(), 3);
    QVERIFY2(std::fabs(region.at(0).toDouble() - 150) < 1e-3, qPrintable(row.region));
    QCOMPARE(region.at(1).toDouble(), 0.0);
    QVERIFY2(std::fabs(region.at(2).toDouble() + 90) < 1e-3, qPrintable(row.region));
    delete drawing;
    closeTitle();
}

// The meaning of a and b depends on the call: direction and radius for an opening, the length in a
// alone, and a mixture of both for a placing. The two rows on the needle do not use them.
void TestCompass::numbersThatAreNoNumbers_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("opening towards no number") << "opening" << nan << 100.0;
    QTest::newRow("opening to no radius") << "opening" << 30.0 << nan;
    QTest::newRow("opening to an infinite radius") << "opening" << 30.0 << inf;
    QTest::newRow("opening to radius 0") << "opening" << 30.0 << 0.0;
    QTest::newRow("opening to a negative radius") << "opening" << 30.0 << -50.0;
    QTest::newRow("length of no number") << "length" << nan << 0.0;
    QTest::newRow("infinite length") << "length" << inf << 0.0;
    QTest::newRow("placed at no point") << "place" << nan << inf;
    QTest::newRow("zero scale") << "zero scale" << 30.0 << 100.0;
    QTest::newRow("turned about a pointer on the needle") << "turn on needle" << 0.0 << 0.0;
    QTest::newRow("opened towards the needle itself") << "open on needle" << 0.0 << 0.0;
}

void TestCompass::numbersThatAreNoNumbers()
{
    QFETCH(QString, call);
    QFETCH(double, a);
    QFETCH(double, b);
    if (call == QLatin1String("opening")) {
        compass->setOpening(a, b);
    } else if (call == QLatin1String("length")) {
        compass->setLength(a);
    } else if (call == QLatin1String("place")) {
        compass->place(a, b, a, b, a);
    } else if (call == QLatin1String("zero scale")) {
        // A zero scale cannot be inverted: dividing a scene length by it gives infinity, and
        // mapping from the scene has no answer. Both setters have to cope with it.
        compass->setTransform(QTransform::fromScale(0, 0));
        compass->setOpening(a, b);
        compass->setLength(b);
    } else {
        const QPointF needle = compass->mapToScene(compass->needleTip());
        const QPointF at = call == QLatin1String("turn on needle")
                               ? compass->mapToScene(compass->upperHoleCentre())
                               : compass->mapToScene(pencilLegPoint(*compass, 11, compass->legLength() - 80));
        QVERIFY(sendMouse(scene, compass, QEvent::GraphicsSceneMousePress, at, at));
        // Exactly on the needle the pointer has no direction and no distance. The next move lies a
        // billionth beside it, where a direction exists but the radius is next to nothing.
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseMove, needle, at);
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseMove, needle + QPointF(1e-9, 0), needle);
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseRelease, needle, needle);
    }
    QVERIFY2(sane(*compass), qPrintable(describe(*compass)));
    // sane() looks at the needle; this takes in the pencil tip too, so a NaN that reached just the
    // pencil leg is caught.
    QVERIFY(std::isfinite(scenePencilDistance(*compass)));
}

void TestCompass::oneRendererOverALongDrag()
{
    // The count is shared by all compasses, so 1 here means the one from init() and also that the
    // earlier tests left none alive.
    QCOMPARE(vq::Compass::rendererCount(), 1);
    const QPointF from = compass->mapToScene(pencilLegPoint(*compass, 11, compass->legLength() - 80));
    QVERIFY(sendMouse(scene, compass, QEvent::GraphicsSceneMousePress, from, from));
    QCOMPARE(compass->dragMode(), int(vq::Compass::OpenMode));
    QPointF last = from;
    for (int i = 1; i <= 10000; ++i) {
        // The pointer swings 40 to each side, about 32 times over the 10000 moves, so the opening
        // changes again and again. A renderer made for each change would show in the count.
        const QPointF to = from + QPointF(40 * std::sin(i / 50.0), 0);
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
    }
    sendMouse(scene, compass, QEvent::GraphicsSceneMouseRelease, last, last);
    QCOMPARE(vq::Compass::rendererCount(), 1);
    {
        // A second compass brings a renderer of its own and takes it along when the block ends, so
        // the count follows the living compasses.
        vq::Compass second(nullptr);
        QCOMPARE(vq::Compass::rendererCount(), 2);
    }
    QCOMPARE(vq::Compass::rendererCount(), 1);
    QVERIFY2(sane(*compass), qPrintable(describe(*compass)));
}

// The macro writes main(), and QtTest runs the slots in the order the class declares them, so the
// test defined below it runs with the others. The moc file is included at the end because the
// class with Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(TestCompass)
// Turned about its needle near the bottom of the view, the compass would
// hang its head, and the cross that closes it, below the view: at the
// release it swings back about the needle until the cross is in reach. A
// turn that leaves the cross in view is kept as the pointer made it.
void TestCompass::closeMarkStaysInReach_data()
{
    QTest::addColumn<QString>("hole");
    QTest::addColumn<double>("turn");       // of the pointer about the needle, radians clockwise
    QTest::addColumn<double>("fromBottom"); // the needle's height over the inner area's bottom
    QTest::addColumn<bool>("swung");
    // With the needle 10 over the bottom, half a turn brings the head from above the needle to
    // below it and so out of view. With 500 of room and a turn of 0.3 radians, about 17 degrees,
    // the cross stays in view.
    QTest::newRow("upper hole, half a turn") << "upper" << M_PI << 10.0 << true;
    QTest::newRow("lower hole, half a turn") << "lower" << M_PI << 10.0 << true;
    QTest::newRow("lower hole, three quarters back") << "lower" << -0.75 * M_PI << 10.0 << true;
    QTest::newRow("upper hole, a small turn") << "upper" << 0.3 << 500.0 << false;
}

void TestCompass::closeMarkStaysInReach()
{
    QFETCH(QString, hole);
    QFETCH(double, turn);
    QFETCH(double, fromBottom);
    QFETCH(bool, swung);
    const QRectF inner = vq::visibleSceneArea(view);
    compass->setRotation(0);
    compass->openWithDefaultLegs(0, 150);
    const QPointF placed = compass->mapToScene(compass->needleTip());
    // The needle goes to the middle of the view's width and the row's height over its bottom edge,
    // measured after the opening for the same reason as in init().
    compass->moveBy(inner.center().x() - placed.x(), inner.bottom() - fromBottom - placed.y());
    const QPointF needle = compass->mapToScene(compass->needleTip());
    // The cross has to be in view at the start; otherwise the swing at the release would prove
    // nothing about the turn.
    QVERIFY(inner.contains(compass->mapToScene(compass->closeMarkCentre())));
    const double radius = scenePencilDistance(*compass);
    const double rotation = compass->rotation();
    const QPointF from = compass->mapToScene(hole == QLatin1String("upper") ? compass->upperHoleCentre()
                                                                           : compass->lowerHoleCentre());
    const QPointF arm = from - needle;
    const double start = std::atan2(arm.y(), arm.x());
    const double r = std::hypot(arm.x(), arm.y());
    QVERIFY(sendMouse(scene, compass, QEvent::GraphicsSceneMousePress, from, from));
    QPointF last = from;
    for (int i = 1; i <= 24; ++i) {
        const double a = start + turn * i / 24;
        const QPointF to = needle + r * QPointF(std::cos(a), std::sin(a));
        sendMouse(scene, compass, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
    }
    // Read before the release, since the swing back happens there. The difference between this and
    // the final rotation is what tells the two kinds of rows apart.
    const double turnedTo = compass->rotation();
    sendMouse(scene, compass, QEvent::GraphicsSceneMouseRelease, last, last);
    const QPointF mark = compass->mapToScene(compass->closeMarkCentre());
    const QString seen = describe(*compass) + QStringLiteral(", cross at (%1, %2) in (%3, %4, %5, %6)")
                                                  .arg(mark.x()).arg(mark.y()).arg(inner.left()).arg(inner.top())
                                                  .arg(inner.right()).arg(inner.bottom());
    QVERIFY2(inner.contains(mark), qPrintable(seen));
    // The swing goes about the needle: neither the needle's spot nor the radius may pay for
    // bringing the cross back.
    QVERIFY2(QLineF(needle, compass->mapToScene(compass->needleTip())).length() < 1e-6, qPrintable(seen));
    QVERIFY2(std::fabs(scenePencilDistance(*compass) - radius) < 1e-6, qPrintable(seen));
    // The pointer did turn it; only a cross out of reach brings it back.
    QVERIFY2(std::fabs(std::remainder(turnedTo - rotation - qRadiansToDegrees(turn), 360.0)) < 1, qPrintable(seen));
    // Compared exactly on purpose: a turn that needed no swing must be left without even a
    // rounding change.
    QCOMPARE(compass->rotation() != turnedTo, swung);
}

#include "tst_compass.moc"
