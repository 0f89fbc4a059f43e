/*
 * Checks the instrument geometry helpers in vq: angles, item rotation, pixel opacity, the visible
 * scene area, and how far an outline may move relative to a rectangle. Test functions with a _data
 * partner run once per table row, fetching inputs and expected values by column name. The outline
 * tests turn a point list into vertices, take (0, 0, 100, 100) as the area nearly throughout, and
 * let the clipping functions change dx and dy in place. Scene coordinates have y growing
 * downwards, so positive angles turn clockwise.
 */
#include "tools/InstrumentGeometry.h"

#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using Points = QList<QPointF>;

// An outline over the points (clockwise on the screen), the scene pair set.
struct Outline {
    explicit Outline(const Points &points)
    {
        for (const QPointF &p : points) {
            auto v = std::make_shared<vq::InstrumentVertex>();
            v->sceneX = p.x();
            v->sceneY = p.y();
            owned.append(v);
            list.append(v.get());
        }
    }
    // Keeps the vertices alive for the raw pointers in list, so an Outline must outlive every call
    // that is given its list.
    QList<std::shared_ptr<vq::InstrumentVertex>> owned;
    vq::InstrumentOutline list;
};

// Starts at the top left corner and goes right, down, then left, which is clockwise with y
// pointing down. Tests with other shapes must keep this winding.
Points square(double left, double top, double size)
{
    return {QPointF(left, top), QPointF(left + size, top), QPointF(left + size, top + size),
            QPointF(left, top + size)};
}

// A triangle off the right-bottom corner of the area (0, 0, 100, 100).
const Points offCorner{QPointF(130, 90), QPointF(130, 130), QPointF(90, 130)};
// A diamond about (50, 50).
const Points diamond{QPointF(50, 30), QPointF(70, 50), QPointF(50, 70), QPointF(30, 50)};

} // namespace

class TestInstrumentGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table through the _data suffix, so the two must be renamed
    // together.
    void vectorAngle_data();
    void vectorAngle();
    void vectorAngleStaysInRange();
    void rotationNormalized_data();
    void rotationNormalized();
    void opaquePixel_data();
    void opaquePixel();
    void visibleArea_data();
    void visibleArea();
    void outside_data();
    void outside();
    void clipMove_data();
    void clipMove();
    void clipAtCorner_data();
    void clipAtCorner();
    void distance_data();
    void distance();
};

void TestInstrumentGeometry::vectorAngle_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("expected");

    QTest::newRow("right") << 5.0 << 0.0 << 0.0;
    QTest::newRow("down is clockwise") << 0.0 << 5.0 << 90.0;
    QTest::newRow("left") << -5.0 << 0.0 << 180.0;
    QTest::newRow("up") << 0.0 << -5.0 << 270.0;
    QTest::newRow("up right") << 3.0 << -3.0 << 315.0;
    QTest::newRow("down left") << -3.0 << 3.0 << 135.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    // Whole parts compared: both truncate to 0 and dx is 0.
    QTest::newRow("tiny dy") << 0.0 << 0.5 << 0.0;
    // atan(0.1) is about 5.71 degrees, so the expected angle is about 84.29.
    QTest::newRow("steep") << 1.0 << 10.0 << 90.0 - std::atan(0.1) * 180.0 / M_PI;
    // Squaring 1e300 overflows to infinity and its whole part fits no integer type, so this row
    // fails if the angle is computed through either.
    QTest::newRow("huge") << 1e300 << -1e300 << 315.0;
}

void TestInstrumentGeometry::vectorAngle()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, expected);
    QVERIFY2(std::fabs(vq::vectorAngle(dx, dy) - expected) < 1e-9,
             qPrintable(QString::number(vq::vectorAngle(dx, dy))));
}

void TestInstrumentGeometry::vectorAngleStaysInRange()
{
    for (int deg = 0; deg < 360; ++deg) {
        const double r = deg * M_PI / 180.0;
        // At length 100 the shorter component one degree off an axis is still 100 * sin(1°), about
        // 1.75, so only directions on an axis have a part that truncates to 0.
        const double a = vq::vectorAngle(100 * std::cos(r), 100 * std::sin(r));
        QVERIFY2(a >= 0 && a < 360, qPrintable(QString::number(a)));
        // The second condition can hold only for deg 0, where rounding may give an angle just
        // under 360 instead of 0.
        QVERIFY2(std::fabs(a - deg) < 1e-6 || std::fabs(a - deg) > 359.99,
                 qPrintable(QStringLiteral("%1 -> %2").arg(deg).arg(a)));
    }
}

void TestInstrumentGeometry::rotationNormalized_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("rotation");

    // The range is open at -180 and closed at 180, so a half turn has one form only.
    QTest::newRow("-180") << -180.0 << 180.0;
    QTest::newRow("540") << 540.0 << 180.0;
    QTest::newRow("-190") << -190.0 << 170.0;
    QTest::newRow("190") << 190.0 << -170.0;
    QTest::newRow("360") << 360.0 << 0.0;
    QTest::newRow("-720.5") << -720.5 << -0.5;
    // The remainder of 1e20 by 360 is 280, so the expected rotation is -80. Neighbouring doubles
    // are 16384 apart at this size, so subtracting 360 in a loop would never change the value.
    QTest::newRow("1e20") << 1e20 << std::fmod(1e20, 360.0) - 360.0;
    // Not numbers: the rotation stays.
    QTest::newRow("inf") << qInf() << 33.0;
    QTest::newRow("-inf") << -qInf() << 33.0;
    QTest::newRow("nan") << qQNaN() << 33.0;
}

void TestInstrumentGeometry::rotationNormalized()
{
    QFETCH(double, angle);
    QFETCH(double, rotation);
    QGraphicsRectItem item;
    // A start value that no finite row expects, so the rows with inf and nan can show that the
    // rotation was left alone.
    item.setRotation(33);
    vq::setRotationNormalized(&item, angle);
    QVERIFY2(std::fabs(item.rotation() - rotation) < 1e-9, qPrintable(QString::number(item.rotation())));
    // The tolerance above would accept a value a hair past 180 or exactly -180 in place of a close
    // neighbour; this holds the range strictly.
    QVERIFY(item.rotation() > -180 && item.rotation() <= 180);
}

void TestInstrumentGeometry::opaquePixel_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("opaque");

    QTest::newRow("body") << QPointF(15, 15) << true;
    // The gap between the two rectangles, x from 30 to 70: inside the item's box, but nothing is
    // painted there.
    QTest::newRow("window") << QPointF(50, 15) << false;
    // A fill opacity of 0.3 already counts as opaque, so the limit lies below that.
    QTest::newRow("half transparent") << QPointF(85, 15) << true;
    QTest::newRow("outside") << QPointF(150, 15) << false;
}

void TestInstrumentGeometry::opaquePixel()
{
    QFETCH(QPointF, point);
    QFETCH(bool, opaque);
    QSvgRenderer renderer(QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"30\">"
        "<rect x=\"0\" y=\"0\" width=\"30\" height=\"30\" fill=\"black\"/>"
        "<rect x=\"70\" y=\"0\" width=\"30\" height=\"30\" fill=\"red\" fill-opacity=\"0.3\"/></svg>"));
    QGraphicsSvgItem item;
    // The item does not own a shared renderer. Declaring the renderer first makes it outlive the
    // item.
    item.setSharedRenderer(&renderer);
    QCOMPARE(vq::svgItemOpaqueAt(&item, point), opaque);
}

void TestInstrumentGeometry::visibleArea_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("area");

    // The last pixel is (399, 299), and 50 less on each axis gives (349, 249). At scale 2 the same
    // pixels map to half these scene values.
    QTest::newRow("inset 50") << QSize(400, 300) << 1.0 << QRectF(QPointF(50, 50), QPointF(349, 249));
    QTest::newRow("zoomed") << QSize(400, 300) << 2.0 << QRectF(QPointF(25, 25), QPointF(174.5, 124.5));
    // Insets of 50 would cross in a view this small, so the area shrinks to the middle of pixels 0
    // to 20, which is 10.
    QTest::newRow("tiny view is a point") << QSize(21, 21) << 1.0 << QRectF(QPointF(10, 10), QPointF(10, 10));
}

void TestInstrumentGeometry::visibleArea()
{
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QRectF, area);
    QGraphicsScene scene(0, 0, 100, 100);
    QGraphicsView view(&scene);
    // Without frame and scroll bars the viewport has exactly the size given to resize(), which the
    // expected pixels rely on.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setSceneRect(0, 0, 100000, 100000);
    view.resize(size);
    view.scale(scale, scale);
    // Scaling can shift the scroll position, so it is reset afterwards to put scene point (0, 0)
    // at the viewport's top left.
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    QCOMPARE(vq::visibleSceneArea(&view), area);
}

void TestInstrumentGeometry::outside_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("outside");

    QTest::newRow("inside") << square(40, 40, 20) << false;
    // None of the outline's corners lies in the area, so testing vertices alone would wrongly
    // report it as outside.
    QTest::newRow("covering") << square(-10, -10, 200) << false;
    QTest::newRow("touching left side") << square(-20, 40, 20) << false;
    QTest::newRow("left") << square(-21, 40, 20) << true;
    QTest::newRow("below") << square(40, 101, 20) << true;
    // The bounding boxes overlap from 90 to 100, yet the slanted edge runs along x + y = 220 and
    // the corner (100, 100) sums to only 200. In the next row that edge is at 190, so the corner
    // is covered.
    QTest::newRow("off a corner") << offCorner << true;
    QTest::newRow("across a corner") << Points{QPointF(120, 70), QPointF(120, 120), QPointF(70, 120)} << false;
}

void TestInstrumentGeometry::outside()
{
    QFETCH(Points, points);
    QFETCH(bool, outside);
    Outline outline(points);
    QCOMPARE(vq::isOutsideArea(QRectF(0, 0, 100, 100), outline.list), outside);
}

void TestInstrumentGeometry::clipMove_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<QPointF>("clipped");
    QTest::addColumn<double>("gap");

    QTest::newRow("overlap, small move") << square(40, 40, 20) << QPointF(10, 5) << QPointF(10, 5) << -1.0;
    QTest::newRow("overlap, no move") << square(40, 40, 20) << QPointF(0, 0) << QPointF(0, 0) << -1.0;
    QTest::newRow("overlap, far right") << square(40, 40, 20) << QPointF(500, 0) << QPointF(60, 0) << -1.0;
    // The move is shortened along its direction: x may go 60 of 200, a factor of 0.3, which turns
    // 100 into 30.
    QTest::newRow("overlap, far diagonal") << square(40, 40, 20) << QPointF(200, 100) << QPointF(60, 30) << -1.0;
    // From outside, only the component leading further away is dropped; sliding along the side
    // stays free.
    QTest::newRow("left, further left") << square(-50, 40, 40) << QPointF(-5, 3) << QPointF(0, 3) << 10.0;
    // The limit is the gap of 10 plus the area's width of 100, which brings the leading edge from
    // -10 to 100.
    QTest::newRow("left, far right") << square(-50, 40, 40) << QPointF(500, 0) << QPointF(110, 0) << 10.0;
    QTest::newRow("left, above the band") << square(-50, -300, 40) << QPointF(0, -50) << QPointF(0, 0) << -2.0;
    QTest::newRow("right, further right") << square(110, 40, 40) << QPointF(20, 0) << QPointF(0, 0) << 10.0;
    QTest::newRow("right, far left") << square(110, 40, 40) << QPointF(-500, 0) << QPointF(-110, 0) << 10.0;
    QTest::newRow("above, further up") << square(40, -50, 40) << QPointF(0, -5) << QPointF(0, 0) << 10.0;
    QTest::newRow("below, further down") << square(40, 110, 40) << QPointF(3, 500) << QPointF(3, 0) << 10.0;
    QTest::newRow("off corner, away") << offCorner << QPointF(10, 10) << QPointF(0, 0) << -2.0;
    // The slanted edge goes from x + y = 220 to 0, so it ends on the opposite corner (0, 0).
    QTest::newRow("off corner, far back") << offCorner << QPointF(-500, -500) << QPointF(-110, -110) << -2.0;
}

void TestInstrumentGeometry::clipMove()
{
    QFETCH(Points, points);
    QFETCH(QPointF, move);
    QFETCH(QPointF, clipped);
    QFETCH(double, gap);
    Outline outline(points);
    double dx = move.x();
    double dy = move.y();
    // This call also clips dx and dy, so it must come before the check of the move. A return of -1
    // goes with overlap, -2 with an outline that has no single gap to a side.
    QCOMPARE(vq::clipMoveToArea(dx, dy, QRectF(0, 0, 100, 100), outline.list), gap);
    QVERIFY2(std::fabs(dx - clipped.x()) < 1e-9 && std::fabs(dy - clipped.y()) < 1e-9,
             qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
}

void TestInstrumentGeometry::clipAtCorner_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<QPointF>("clipped");

    const QRectF area(0, 0, 100, 100);
    QTest::newRow("stays in") << square(40, 40, 20) << area << QPointF(-30, 20) << QPointF(-30, 20);
    // The trailing edge lies on x + y = 80. A move of (60, 60) adds 120, so the edge ends exactly
    // on the corner (100, 100).
    QTest::newRow("diamond edge meets corner") << diamond << area << QPointF(200, 200) << QPointF(60, 60);
    QTest::newRow("vertex meets side") << diamond << area << QPointF(0, -500) << QPointF(0, -70);
    QTest::newRow("zero move") << diamond << area << QPointF(0, 0) << QPointF(0, 0);
    // The area has no width, and the outline's left side at 40 stops on x = 50.
    QTest::newRow("point area") << square(40, 40, 20) << QRectF(50, 50, 0, 0) << QPointF(100, 0)
                                << QPointF(10, 0);
    QTest::newRow("flat outline") << Points{QPointF(40, 50), QPointF(60, 50), QPointF(50, 50)} << area
                                  << QPointF(0, 300) << QPointF(0, 50);
}

void TestInstrumentGeometry::clipAtCorner()
{
    QFETCH(Points, points);
    QFETCH(QRectF, area);
    QFETCH(QPointF, move);
    QFETCH(QPointF, clipped);
    Outline outline(points);
    double dx = move.x();
    double dy = move.y();
    vq::clipMoveAtCorner(dx, dy, area, outline.list);
    QVERIFY2(std::fabs(dx - clipped.x()) < 1e-9 && std::fabs(dy - clipped.y()) < 1e-9,
             qPrintable(QStringLiteral("%1 %2").arg(dx).arg(dy)));
}

void TestInstrumentGeometry::distance_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("distance");

    QTest::newRow("gap taken") << square(-50, 40, 40) << 10.0 << 10.0;
    // The corner (100, 100) lies 20 short of the line x + y = 220, which is 20 / sqrt(2), about
    // 14.14, measured at right angles.
    QTest::newRow("off a corner") << offCorner << -2.0 << 20 / std::sqrt(2.0);
    QTest::newRow("overlapping") << square(40, 40, 20) << -1.0 << 0.0;
    // The perpendicular from (0, 0) meets the slanted edge's line at (5, -5), beyond the edge's
    // end, so the distance runs to the vertex (-10, -20).
    QTest::newRow("above left") << Points{QPointF(-50, -60), QPointF(-10, -20), QPointF(-50, -20)} << -2.0
                                << std::hypot(10.0, 20.0);
    // No edge of the outline faces the area: a vertex points at its side.
    QTest::newRow("vertex at a side") << Points{QPointF(-50, 40), QPointF(-10, 50), QPointF(-50, 60)} << -2.0
                                      << 10.0;
}

void TestInstrumentGeometry::distance()
{
    QFETCH(Points, points);
    QFETCH(double, gap);
    QFETCH(double, distance);
    Outline outline(points);
    const double d = vq::outlineDistance(QRectF(0, 0, 100, 100), outline.list, gap);
    QVERIFY(std::isfinite(d));
    QVERIFY2(std::fabs(d - distance) < 1e-9, qPrintable(QString::number(d)));
}

// The view and graphics items need the application object this macro creates. The moc file is
// included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestInstrumentGeometry)
#include "tst_instrumentgeometry.moc"
