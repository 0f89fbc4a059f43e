// A measuring instrument on the program's own page on a real X display,
// handled with the mouse through xdotool: its ticks and numbers on the
// screen, a drag with its place in the status bar, a drag far out of the
// view, a Shift turn by its grip, an angle typed after a double-click, a
// press through its window to the page, the rotation centre caught by a
// rectangle's corner, two instruments glued edge to edge that slide together
// and part, and the close cross; the protractor and the compass chosen from
// the menu and the geometry tool bar on a page turned to, seen on it.
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsItemExtension.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "props/toolbars/GeomToolBar.h"
#include "tools/AbstractSVG.h"
#include "tools/Compass.h"
#include "tools/InstrumentSvg.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <cmath>

namespace {

// A strip 400 x 60 with a transparent window from x 150 to 250, ticks and
// numbers along its top edge, a rotation grip in its left-bottom corner and
// a close cross in its right-top corner; it turns about its middle. Its top
// edge runs left to right, its bottom edge right to left: two strips glue
// the bottom of one to the top of the other.
class TestInstrument : public vq::AbstractSVGRectRot
{
public:
    TestInstrument(QGraphicsView *view, vq::VarnelScene *scene) : vq::AbstractSVGRectRot(view, scene)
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
        addDrawingEdge(QPointF(0, 0), QPointF(400, 0), true);
        addDrawingEdge(QPointF(400, 60), QPointF(0, 60), true);
    }
    void glueTo(AbstractSVG *other) { setGlueCandidate(other); }
};

// Dark pixels of an image: the black of ticks and numbers, smoothed at
// their edges, never the pale body or the white page.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 160 ? 1 : 0;
        }
    return count;
}

// The protractor's half-transparent green over the white page.
int greenPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qGreen(p) > 200 && qRed(p) < 190 && qBlue(p) < 190 ? 1 : 0;
        }
    return count;
}

QString pointText(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

class TestInstrumentsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ticksAndNumbersOnScreen();
    void dragShowsPlaceInStatusBar();
    void dragFarStaysTouchingView();
    void shiftDragTurnsInSteps();
    void typedAngleTurns();
    void pressOnWindowSelectsBelow();
    void centreCaughtByCorner();
    void twoInstrumentsGlueSlideAndPart();
    void closeCrossHides();
    void rulerAndTriangleGlue_data();
    void rulerAndTriangleGlue();
    void triangleResizeWhileGlued_data();
    void triangleResizeWhileGlued();
    void protractorAndCompassOnPageTwo();

private:
    QPoint globalOf(const QPointF &scenePoint) const;
    QPoint globalOfItem(TestInstrument *item, const QPointF &itemPoint) const;
    bool xdo(const QStringList &args);
    // Presses at from, moves in steps to to and releases there (global
    // screen points); keys are held during the drag.
    bool drag(const QPoint &from, const QPoint &to, const QString &keys = QString(), int steps = 8);
    QImage screenOf(const QRectF &sceneRect) const;
    // The part of the page that the view shows (scene coordinates), less
    // the page's edge.
    QRectF visiblePage() const;
    // Waits until the view shows the scene as it stands (no scrolling or
    // zoom still coming).
    bool viewSettled();

    TestInstrument *instrument = nullptr;
    TestInstrument *second = nullptr;
    QString lastXdoError;
    int rectId = 0;
};

void TestInstrumentsXvfb::initTestCase()
{
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("pravitka"), QStringLiteral("Pravítka")));
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                         "pen_color, pen_width, created_by) values(?, 'rect', 420, 380, 200, 120, "
                                         "10, '#ff3060c0', '#ff3060c0', 1, 'ucitel');")));
    query.addBindValue(vq::openTitle->activePageId());
    QVERIFY(query.exec());
    rectId = query.lastInsertId().toInt();
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->pageScene()->getFileItemById(rectId), QStringLiteral("no rectangle on the page"));
    QVERIFY(viewSettled());
}

void TestInstrumentsXvfb::init()
{
    instrument = new TestInstrument(window->view(), window->varnelScene());
    instrument->setPos(100, 100);
    window->varnelScene()->addItem(instrument);
    window->varnelScene()->clearSelection();
    QAction *snap = window->findChild<QAction *>(QStringLiteral("snapToPointsAction"));
    QVERIFY(snap);
    QCOMPARE(snap->toolTip(), QStringLiteral("Přichytávat k bodům"));
    snap->setChecked(false);
}

void TestInstrumentsXvfb::cleanup()
{
    delete second;
    second = nullptr;
    delete instrument;
    instrument = nullptr;
}

QPoint TestInstrumentsXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

QPoint TestInstrumentsXvfb::globalOfItem(TestInstrument *item, const QPointF &itemPoint) const
{
    return globalOf(item->mapToScene(itemPoint));
}

bool TestInstrumentsXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

bool TestInstrumentsXvfb::drag(const QPoint &from, const QPoint &to, const QString &keys, int steps)
{
    QStringList args;
    if (!keys.isEmpty())
        args << QStringLiteral("keydown") << keys;
    args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(from.x())
         << QString::number(from.y()) << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    if (!keys.isEmpty())
        args << QStringLiteral("keyup") << keys;
    return xdo(args);
}

QImage TestInstrumentsXvfb::screenOf(const QRectF &sceneRect) const
{
    const QRect onScreen(globalOf(sceneRect.topLeft()), globalOf(sceneRect.bottomRight()));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRectF TestInstrumentsXvfb::visiblePage() const
{
    QGraphicsView *view = window->view();
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    return shown.intersected(QRectF(0, 0, 800, 600)).adjusted(3, 3, -3, -3);
}

bool TestInstrumentsXvfb::viewSettled()
{
    QString last;
    const bool steady = vqtest::waitSteady(
        [this]() {
            const QPoint at = globalOf(QPointF(0, 0));
            const QPoint far = globalOf(QPointF(800, 600));
            return QStringLiteral("%1,%2 %3,%4").arg(at.x()).arg(at.y()).arg(far.x()).arg(far.y());
        },
        &last);
    if (!steady)
        qWarning("the view did not settle: %s", qPrintable(last));
    return steady;
}

void TestInstrumentsXvfb::ticksAndNumbersOnScreen()
{
    // The band of the ticks and the band of the numbers, left of the window.
    const QRectF ticks(instrument->mapToScene(QPointF(5, 0)), instrument->mapToScene(QPointF(145, 15)));
    const QRectF numbers(instrument->mapToScene(QPointF(5, 20)), instrument->mapToScene(QPointF(145, 36)));
    const QRectF window(instrument->mapToScene(QPointF(170, 40)), instrument->mapToScene(QPointF(230, 55)));
    VQ_WAIT_VERIFY(darkPixels(screenOf(ticks)) > 8 && darkPixels(screenOf(numbers)) > 8,
                   QStringLiteral("%1 dark pixels among the ticks, %2 among the numbers")
                       .arg(darkPixels(screenOf(ticks)))
                       .arg(darkPixels(screenOf(numbers))));
    // Through the window the white page shows.
    const QImage through = screenOf(window);
    QCOMPARE(QColor(through.pixel(through.width() / 2, through.height() / 2)), QColor(Qt::white));
}

void TestInstrumentsXvfb::dragShowsPlaceInStatusBar()
{
    const double scale = window->view()->transform().m11();
    const QPoint from = globalOfItem(instrument, QPointF(100, 30));
    QVERIFY2(drag(from, from + QPoint(120, 60)), qPrintable(lastXdoError));
    const QPointF moved = instrument->pos() - QPointF(100, 100);
    QVERIFY2(std::fabs(moved.x() - 120 / scale) <= 1.5 / scale && std::fabs(moved.y() - 60 / scale) <= 1.5 / scale,
             qPrintable(pointText(moved)));
    const QPointF centre = instrument->mapToScene(QPointF(200, 30));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("(%1,%2) 0º").arg(int(centre.x() + 0.5)).arg(int(centre.y() + 0.5)));
    QVERIFY(!instrument->dragging);
}

void TestInstrumentsXvfb::dragFarStaysTouchingView()
{
    const QRectF area = vq::visibleSceneArea(window->view());
    const QPoint from = globalOfItem(instrument, QPointF(100, 30));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Up to the top of the screen, past the view's top edge, over the
    // window's menu and tool bars.
    QVERIFY(globalOf(area.topLeft()).y() > screen.top() + 20);
    QVERIFY2(drag(from, QPoint(from.x(), screen.top() + 1), QString(), 16), qPrintable(lastXdoError));
    const QRectF shown = instrument->sceneBoundingRect();
    const QString seen = QStringLiteral("instrument from %1 to %2, visible from %3")
                             .arg(shown.top())
                             .arg(shown.bottom())
                             .arg(area.top());
    QVERIFY2(!instrument->isOutside(area), qPrintable(seen));
    QVERIFY2(shown.intersects(area.adjusted(-1, -1, 1, 1)), qPrintable(seen));
    // Stopped at the edge, not short of it.
    QVERIFY2(shown.top() < area.top(), qPrintable(seen));
}

void TestInstrumentsXvfb::shiftDragTurnsInSteps()
{
    const QPointF centre = instrument->mapToScene(QPointF(200, 30));
    const QPoint grip = globalOfItem(instrument, QPointF(8, 52));
    // A quarter turn round the centre, with Shift held.
    const QPoint middle = globalOf(centre);
    const double radius = QLineF(middle, grip).length();
    QStringList args{QStringLiteral("keydown"), QStringLiteral("shift"), QStringLiteral("mousemove"),
                     QStringLiteral("--sync"), QString::number(grip.x()), QString::number(grip.y()),
                     QStringLiteral("mousedown"), QStringLiteral("1")};
    const double start = std::atan2(grip.y() - middle.y(), grip.x() - middle.x());
    QList<double> seen;
    for (int i = 1; i <= 12; ++i) {
        const double a = start + M_PI / 2 * i / 12;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync")
             << QString::number(middle.x() + int(radius * std::cos(a))) << QString::number(middle.y() + int(radius * std::sin(a)))
             << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("keyup") << QStringLiteral("shift");
    QVERIFY2(xdo(args), qPrintable(lastXdoError));
    const double r = instrument->rotation();
    QVERIFY2(std::fabs(r / 45 - std::round(r / 45)) < 1e-9 && std::fabs(r) > 1, qPrintable(QString::number(r)));
    // It turned about its centre.
    const QPointF after = instrument->mapToScene(QPointF(200, 30));
    QVERIFY2(QLineF(after, centre).length() < 1e-6, qPrintable(pointText(after)));
}

void TestInstrumentsXvfb::typedAngleTurns()
{
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("90"));
    const QPoint grip = globalOfItem(instrument, QPointF(8, 52));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(grip.x()),
                  QString::number(grip.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                  QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("no question for the angle"));
    QCOMPARE(answers.last().title, QStringLiteral("Nastavení úhlu"));
    QCOMPARE(instrument->rotation(), -90.0);
}

void TestInstrumentsXvfb::pressOnWindowSelectsBelow()
{
    QGraphicsItem *rect = dynamic_cast<QGraphicsItem *>(window->pageScene()->getFileItemById(rectId));
    QVERIFY(rect);
    // The window over the rectangle's middle.
    instrument->placeAnchorAt(QPointF(520, 440));
    const QPointF placed = instrument->pos();
    QVERIFY(!rect->isSelected());
    const QPoint through = globalOfItem(instrument, QPointF(200, 45));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(through.x()),
                  QString::number(through.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(rect->isSelected(), QStringLiteral("the rectangle is not selected"));
    QCOMPARE(instrument->pos(), placed);
    QVERIFY(!instrument->dragging);
}

void TestInstrumentsXvfb::centreCaughtByCorner()
{
    window->findChild<QAction *>(QStringLiteral("snapToPointsAction"))->setChecked(true);
    const double scale = window->view()->transform().m11();
    // The centre 10 screen pixels right of the rectangle's top-left corner.
    instrument->placeAnchorAt(QPointF(420 + 10 / scale, 380));
    const QPoint body = globalOfItem(instrument, QPointF(100, 30));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(body.x()),
                  QString::number(body.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    const QPointF centre = instrument->mapToScene(QPointF(200, 30));
    QVERIFY2(QLineF(centre, QPointF(420, 380)).length() < 1e-6, qPrintable(pointText(centre)));
}

void TestInstrumentsXvfb::twoInstrumentsGlueSlideAndPart()
{
    window->findChild<QAction *>(QStringLiteral("snapToPointsAction"))->setChecked(true);
    const double scale = window->view()->transform().m11();
    instrument->setPos(100, 200);
    second = new TestInstrument(window->view(), window->varnelScene());
    window->varnelScene()->addItem(second);
    second->glueTo(instrument);
    // The second strip above the first, a little turned and 10 screen
    // pixels short of it: released there, its bottom lies on the first's top.
    second->setPos(160, 200 - 60 - 10 / scale);
    second->setRotation(3);
    const QPoint grab = globalOfItem(second, QPointF(100, 30));
    QVERIFY2(drag(grab, grab + QPoint(4, 0), QString(), 2), qPrintable(lastXdoError));
    QCOMPARE(second->gluePartner(), static_cast<vq::AbstractSVG *>(instrument));
    QCOMPARE(instrument->gluePartner(), static_cast<vq::AbstractSVG *>(second));
    QCOMPARE(second->rotation(), 0.0);
    const QLineF top(instrument->mapToScene(QPointF(0, 0)), instrument->mapToScene(QPointF(400, 0)));
    const QPointF bottomLeft = second->mapToScene(QPointF(0, 60));
    QVERIFY2(std::fabs(bottomLeft.y() - top.y1()) < 1e-6, qPrintable(pointText(bottomLeft)));

    // Dragged along the edge (and a little across it) it slides on the first.
    const QPoint along = globalOfItem(second, QPointF(100, 30));
    QVERIFY2(drag(along, along + QPoint(-80, 15)), qPrintable(lastXdoError));
    QVERIFY(second->gluePartner());
    const QPointF slid = second->mapToScene(QPointF(0, 60));
    QVERIFY2(std::fabs(slid.y() - top.y1()) < 1e-6 && slid.x() < bottomLeft.x() - 60 / scale,
             qPrintable(pointText(slid)));

    // Pulled 50 screen pixels away across the edge, it comes off.
    const QPoint away = globalOfItem(second, QPointF(100, 30));
    const QPointF beforePull = second->pos();
    QVERIFY2(drag(away, away + QPoint(0, -60)), qPrintable(lastXdoError));
    QVERIFY2(!second->gluePartner(), qPrintable(pointText(beforePull) + pointText(second->pos())));
    QVERIFY(!instrument->gluePartner());
    QVERIFY2(second->mapToScene(QPointF(0, 60)).y() < top.y1() - 40 / scale,
             qPrintable(pointText(second->mapToScene(QPointF(0, 60)))));
}

void TestInstrumentsXvfb::closeCrossHides()
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->placeRuler(100, 400, 0, 400, 1.0f);
    vq::Ruler *ruler = scene->ruler();
    QVERIFY(ruler && ruler->isVisible() && ruler->scene() == scene);
    instrument->setPos(100, 100);
    const QPoint cross = globalOfItem(instrument, QPointF(385, 15));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(cross.x()),
                  QString::number(cross.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!scene->ruler() || !scene->ruler()->isVisible() || !scene->ruler()->scene(),
                   QStringLiteral("the ruler is still shown"));
    // The instrument itself stays: the slot puts away the scene's ruler.
    QCOMPARE(instrument->scene(), static_cast<QGraphicsScene *>(scene));

    // The slot runs after the press has been handled, not inside it.
    scene->placeRuler(100, 400, 0, 400, 1.0f);
    QVERIFY(scene->ruler());
    QWidget *viewport = window->view()->viewport();
    const QPoint onView = viewport->mapFromGlobal(cross);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onView);
    QVERIFY(scene->ruler());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onView);
    VQ_WAIT_VERIFY(!scene->ruler(), QStringLiteral("the ruler is still shown"));
}

// The page's own ruler and triangle ruler: the triangle turned over, its
// long side released near the ruler's top, glues to it when the two run
// antiparallel within 5 degrees and snapping is on.
void TestInstrumentsXvfb::rulerAndTriangleGlue_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<bool>("glued");
    QTest::newRow("long side on the ruler's top") << 180.0 << true << true;
    QTest::newRow("2 degrees off") << 182.0 << true << true;
    QTest::newRow("20 degrees off") << 200.0 << true << false;
    QTest::newRow("snapping off") << 180.0 << false << false;
}

void TestInstrumentsXvfb::rulerAndTriangleGlue()
{
    QFETCH(double, rotation);
    QFETCH(bool, snap);
    QFETCH(bool, glued);
    window->findChild<QAction *>(QStringLiteral("snapToPointsAction"))->setChecked(snap);
    vq::VarnelScene *scene = window->varnelScene();
    const double scale = window->view()->transform().m11();
    scene->placeRuler(100, 300, 0, 400, 1.0f);
    scene->placeTrigRuler(600, 300, 0, 1.0f);
    vq::Ruler *ruler = scene->ruler();
    vq::TrigRuler *triangle = scene->trigRuler();
    QVERIFY(ruler && triangle);
    QCOMPARE(ruler->rotation(), 0.0);
    // Turned over about the end of its long side, 10 screen pixels above the
    // ruler's top.
    triangle->setRotation(rotation);
    triangle->placeAnchorAt(QPointF(600, 300 - 10 / scale));
    const QPoint body = globalOf(triangle->mapToScene(QPointF(350, 100)));
    QVERIFY2(drag(body, body + QPoint(4, 0), QString(), 2), qPrintable(lastXdoError));
    const bool partners = triangle->gluePartner() == ruler && ruler->gluePartner() == triangle;
    const QPointF left = triangle->mapToScene(QPointF(0, 0));
    const QPointF right = triangle->mapToScene(QPointF(700, 0));
    scene->hideRuler();
    scene->hideTrigRuler();
    QCOMPARE(partners, glued);
    if (glued) {
        // The long side lies on the ruler's top edge.
        QVERIFY2(std::fabs(left.y() - 300) < 1e-6 && std::fabs(right.y() - 300) < 1e-6,
                 qPrintable(pointText(left) + pointText(right)));
    }
}

// The triangle ruler glued to the ruler, then made smaller by its corner:
// glued along its long side (which only grows and shrinks about its middle)
// the glue holds; glued along a leg it is released at the first move, and
// the release of the resize does not glue again.
void TestInstrumentsXvfb::triangleResizeWhileGlued_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("edgeFrom");   // the glued edge, item points
    QTest::addColumn<QPointF>("edgeTo");
    QTest::addColumn<bool>("keepsGlue");
    QTest::newRow("long side") << 180.0 << QPointF(0, 0) << QPointF(300, 0) << true;
    QTest::newRow("right leg") << 45.0 << QPointF(300, 0) << QPointF(150, 150) << false;
    QTest::newRow("left leg") << -45.0 << QPointF(150, 150) << QPointF(0, 0) << false;
}

void TestInstrumentsXvfb::triangleResizeWhileGlued()
{
    QFETCH(double, rotation);
    QFETCH(QPointF, edgeFrom);
    QFETCH(QPointF, edgeTo);
    QFETCH(bool, keepsGlue);
    window->findChild<QAction *>(QStringLiteral("snapToPointsAction"))->setChecked(true);
    vq::VarnelScene *scene = window->varnelScene();
    scene->removeItem(instrument);
    const double scale = window->view()->transform().m11();
    scene->placeRuler(100, 300, 0, 400, 1.0f);
    scene->placeTrigRuler(600, 300, 0, 1.0f);
    vq::Ruler *ruler = scene->ruler();
    vq::TrigRuler *triangle = scene->trigRuler();
    QVERIFY(ruler && triangle);
    triangle->setSize(150);
    // The edge turned antiparallel to the ruler's top, 10 screen pixels
    // above it, over its middle.
    triangle->setRotation(rotation);
    const QPointF middle = (triangle->mapToScene(edgeFrom) + triangle->mapToScene(edgeTo)) / 2;
    triangle->moveBy(285 - middle.x(), 300 - 10 / scale - middle.y());
    const QPoint body = globalOf(triangle->mapToScene(QPointF(150, 14)));
    QVERIFY2(drag(body, body + QPoint(4, 0), QString(), 2), qPrintable(lastXdoError));
    QVERIFY2(triangle->gluePartner() == ruler && ruler->gluePartner() == triangle,
             qPrintable(QStringLiteral("not glued at rotation %1").arg(triangle->rotation())));

    // The right-angle corner dragged 30 units towards the long side.
    const QPoint corner = globalOf(triangle->mapToScene(QPointF(150, 143)));
    const QPoint smaller = globalOf(triangle->mapToScene(QPointF(150, 113)));
    QVERIFY2(drag(corner, smaller, QString(), 6), qPrintable(lastXdoError));
    const double size = triangle->size();
    const bool partners = triangle->gluePartner() == ruler && ruler->gluePartner() == triangle;
    const bool unglued = !triangle->gluePartner() && !ruler->gluePartner();
    const QPointF left = triangle->mapToScene(QPointF(0, 0));
    const QPointF right = triangle->mapToScene(QPointF(2 * size, 0));
    scene->hideRuler();
    scene->hideTrigRuler();
    QVERIFY2(size < 140 && size > 100, qPrintable(QString::number(size)));
    QCOMPARE(partners, keepsGlue);
    QCOMPARE(unglued, !keepsGlue);
    if (keepsGlue) {
        // The long side still lies on the ruler's top edge.
        QVERIFY2(std::fabs(left.y() - 300) < 1e-6 && std::fabs(right.y() - 300) < 1e-6,
                 qPrintable(pointText(left) + pointText(right)));
    }
}

// On the title's second page, "Pomůcky › Úhloměr" shows the protractor on
// the page and taking it from the menu again puts it away; the compass of
// the geometry tool bar ("Pomůcky › Geometrický režim") shows on the page
// too, not above its top edge.
void TestInstrumentsXvfb::protractorAndCompassOnPageTwo()
{
    vq::VarnelScene *scene = window->varnelScene();
    // The test strip stays off the page: turning the page would delete it.
    scene->removeItem(instrument);
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.prepare(QStringLiteral("insert into pages(doc_id, ord, name) select doc_id, 2, 'Druhá' from pages "
                                         "where id = ?;")));
    query.addBindValue(vq::openTitle->activePageId());
    QVERIFY(query.exec());
    const int second = query.lastInsertId().toInt();
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->commitChanges());
    QVERIFY(vq::openTitle->setActivePage(second) >= 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == second,
                   QStringLiteral("page %1 shown").arg(window->varnelScene() ? window->varnelScene()->pageId() : -1));
    scene = window->varnelScene();
    QVERIFY(viewSettled());
    QString problem;

    QAction *protractor = window->formAction("actionShowProtractor");
    QVERIFY(protractor && !protractor->isChecked());
    QVERIFY2(vqtest::chooseFromMenuBar(window, protractor, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(protractor->isChecked() && scene->protractor(),
                   QStringLiteral("checked %1, in the scene %2")
                       .arg(protractor->isChecked())
                       .arg(bool(scene->protractor())));
    VQ_WAIT_VERIFY(greenPixels(screenOf(visiblePage())) > 5000,
                   QStringLiteral("%1 green pixels on the page").arg(greenPixels(screenOf(visiblePage()))));
    QVERIFY2(vqtest::chooseFromMenuBar(window, protractor, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!protractor->isChecked() && !scene->protractor() && greenPixels(screenOf(visiblePage())) == 0,
                   QStringLiteral("checked %1, %2 green pixels on the page")
                       .arg(protractor->isChecked())
                       .arg(greenPixels(screenOf(visiblePage()))));

    QAction *mode = window->formAction("actionGeomMode");
    QVERIFY(mode && !mode->isChecked());
    QVERIFY2(vqtest::chooseFromMenuBar(window, mode, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(window->geomToolBar && window->geomToolBar->isVisible() && window->compassAction,
                   QStringLiteral("checked %1").arg(mode->isChecked()));
    auto *bar = qobject_cast<QToolBar *>(window->geomToolBar);
    QVERIFY(bar);
    // The new tool bar takes room from the view.
    QVERIFY(viewSettled());
    QCOMPARE(darkPixels(screenOf(visiblePage())), 0);
    QVERIFY2(vqtest::clickWidget(bar->widgetForAction(window->compassAction), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(window->compassAction->isChecked() && scene->compass(),
                   QStringLiteral("checked %1").arg(window->compassAction->isChecked()));
    VQ_WAIT_VERIFY(darkPixels(screenOf(visiblePage())) > 600,
                   QStringLiteral("%1 dark pixels on the page, the compass at %2")
                       .arg(darkPixels(screenOf(visiblePage())))
                       .arg(pointText(scene->compass() ? scene->compass()->scenePos() : QPointF())));
    window->compassAction->setChecked(false);
    mode->trigger();
}

QTEST_MAIN(TestInstrumentsXvfb)
#include "tst_instruments_xvfb.moc"
