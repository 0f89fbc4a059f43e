// The compass and the guide lines on a page of the demo title on a real X
// display, handled with the mouse through xdotool. The compass comes from
// its menu entry "Kružítko"; its body, pencil leg, hinge and upper hole are
// dragged; arcs drawn from its lower hole are saved as arc rows and drawn
// again when the page is shown; the top of its head closes it. The guide
// lines come from "Zobrazit vodítka": a line pulled from the top ruler,
// dropped back, the rulers after a zoom, a rectangle snapping to a line and
// the lines of two pages. Screenshots are kept under the build folder's
// test-artefacts.
#include "DemoTitle.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/Compass.h"
#include "tools/GuideLines.h"
#include "tools/GuideLinesLine.h"
#include "tools/GuideLinesRuler.h"
#include "util/ColorText.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Drives the real main window with xdotool and checks the outcome on the live objects, in the
// title's database and in pixels taken from the screen. The tests share one window and one title
// and build on each other: initTestCase() opens the title and sets the pen, the first test brings
// up the compass that the arc tests use, and the first stored arc is remembered for the test that
// shows the page again. Before a drag, layCompass() or settle() brings the view to rest; then item
// points are mapped to screen points and drag() plays them in one xdotool run. SQL on the open
// title also sees rows not yet saved, while arcRows() reads the file from outside, so ctrl+s comes
// before a new row is looked for there.
QString pointText(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

class TestCompassGuidesXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compassShownAndDragged();
    void arcsDrawnAndSaved_data();
    void arcsDrawnAndSaved();
    void arcDrawnAgainOnThePage();
    void headTopClosesIt();
    void guideLinesPulledAndDropped();
    void guideLinesAfterZoomAndSnapping();
    void guideLinesKeptPerPage();

private:
    // Looked up at each use and not kept, since hiding the compass or showing another page can
    // make an old pointer invalid. Null also stands for a page without a compass, which is what
    // the waits test.
    vq::Compass *compass() const { return window->varnelScene() ? window->varnelScene()->compass() : nullptr; }
    vq::GuideLines *guides() const { return window->varnelScene() ? window->varnelScene()->guideLines : nullptr; }
    void layCompass();
    void settle();
    QPoint globalOf(const QPointF &scenePoint) const;
    QPoint globalOfItem(const QGraphicsItem *item, const QPointF &itemPoint) const;
    QImage screen() const;
    void keep(const QImage &image, const QString &name) const;
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastXdoError); }
    bool drag(const QList<QPoint> &points);
    bool drag(const QPoint &from, const QPoint &to, int steps = 8);
    bool key(const QString &keys);
    QStringList arcRows() const;
    int arcItems() const;

    QTemporaryDir folder;
    QString titlePath;
    vq::MainWindow *window = nullptr;
    QString lastXdoError;
    // Taken from the first arc that reaches the file and used by arcDrawnAgainOnThePage(); 0 means
    // that none was stored yet.
    int drawnId = 0;
    QPointF drawnCentre;
    double drawnRadius = 0;
    double drawnStart = 0;
    // A strong red: the search on the screen asks for red over 150 with green and blue under 100,
    // and this meets it with room to spare.
    QColor penColour = QColor(220, 20, 20);
};

void TestCompassGuidesXvfb::initTestCase()
{
    QVERIFY(folder.isValid());
    titlePath = folder.filePath(QStringLiteral("DEMO_Ukazka/DEMO_Ukazka.vq"));
    QString error;
    {
        vqtest::ModalAnswerer answers;
        QVERIFY2(demotitle::makeDemoTitle(titlePath, error), qPrintable(error));
    }
    vq::loadPreferences();
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(window->openTitleFile(titlePath, nullptr, 0, 0, true));
    }
    QVERIFY(vq::openTitle);
    // Opening the file is not enough: the scene must already show the title's active page, or the
    // tests would work on a scene about to be replaced.
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("no page shown"));
    // Snapping would pull dragged things off the pointer's path and spoil the distances checked
    // later. The snapping test switches it on for its own drag.
    if (QAction *snap = vq::MainWindow::snapToPointsAction())
        snap->setChecked(false);
    // Both values come back later as text from the stored arc row: this colour, and the width as
    // "5".
    window->colPalToolBarObj->setPenColor(penColour);
    window->colPalToolBarObj->penWidthSlider()->setValue(5);
}

// From the scene to the viewport to the screen, rounded to whole pixels. The result holds until
// the view scrolls or zooms, so it is computed just before it is used.
QPoint TestCompassGuidesXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

QPoint TestCompassGuidesXvfb::globalOfItem(const QGraphicsItem *item, const QPointF &itemPoint) const
{
    return globalOf(item->mapToScene(itemPoint));
}

QImage TestCompassGuidesXvfb::screen() const
{
    // Window 0 stands for the whole screen, so this shows what is really displayed. Callers look
    // up pixels by global position, which needs a primary screen that starts at (0, 0) with one
    // image pixel per screen unit.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void TestCompassGuidesXvfb::keep(const QImage &image, const QString &name) const
{
    // Pictures are extras for a person to look at: without the build folder in the environment
    // none is written, and no test depends on them.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    if (build.isEmpty())
        return;
    QDir dir(build);
    dir.mkpath(QStringLiteral("test-artefacts/tst_compassguides_xvfb"));
    image.save(dir.filePath(QStringLiteral("test-artefacts/tst_compassguides_xvfb/%1.png").arg(name)));
}

// Plays the points as one press at the first, moves through the others and a release at the last,
// all in one xdotool run. The list must hold at least one point. False comes back with the reason
// in lastXdoError.
bool TestCompassGuidesXvfb::drag(const QList<QPoint> &wanted)
{
    settle();
    // On the screen: xdotool waits in vain for a pointer sent past its edge.
    const QRect area = QGuiApplication::primaryScreen()->geometry().adjusted(2, 2, -2, -2);
    QList<QPoint> points;
    // Nor does it wait well for a pointer sent where it already is.
    for (const QPoint &p : wanted) {
        // On a screen 1920 wide, x is held between 2 and 1917. Holding points at the edge can make
        // neighbours equal, and these are then merged by the check below.
        const QPoint on(qBound(area.left(), p.x(), area.right()), qBound(area.top(), p.y(), area.bottom()));
        if (points.isEmpty() || points.last() != on)
            points << on;
    }
    // Through a point beside the start: the pointer may be at the start
    // already, as where the hinge followed it.
    const QPoint beside = points.first() + QPoint(points.first().x() > area.left() + 8 ? -7 : 7, 0);
    // The move to the point beside goes without --sync, as the pointer might already be there and
    // the wait would not end well. The move to the start is then a real one and can be waited for,
    // so the press happens in the right place.
    QStringList args{QStringLiteral("mousemove"), QString::number(beside.x()), QString::number(beside.y()),
                     QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(points.first().x()),
                     QString::number(points.first().y()), QStringLiteral("sleep"), QStringLiteral("0.1"),
                     QStringLiteral("mousedown"), QStringLiteral("1")};
    // Each point is waited for and followed by a short pause, so that the window gets the path as
    // separate moves and not as one jump to the end.
    for (int i = 1; i < points.size(); ++i)
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(points.at(i).x())
             << QString::number(points.at(i).y()) << QStringLiteral("sleep") << QStringLiteral("0.01");
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

bool TestCompassGuidesXvfb::drag(const QPoint &from, const QPoint &to, int steps)
{
    QList<QPoint> points{from};
    // Multiplied before dividing, so the last point is exactly the target and rounding does not
    // add up: 100 in 8 steps gives 300 / 8 = 37.5, rounded to 38, for the third.
    for (int i = 1; i <= steps; ++i)
        points << from + (to - from) * i / steps;
    return drag(points);
}

bool TestCompassGuidesXvfb::key(const QString &keys)
{
    // xdotool types into whatever window has the focus, so ours is brought to the front and waited
    // for first. Modifiers still held are lifted for the key by --clearmodifiers.
    window->activateWindow();
    vqtest::waitUntil([this]() { return window->isActiveWindow(); });
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// Reads the file through a separate client, so it sees just what has been committed. Each line has
// six fields: id, region, colour, width, left and top. The region uses semicolons inside, so
// splitting at the bar is unambiguous, and the order by id puts the newest arc last.
QStringList TestCompassGuidesXvfb::arcRows() const
{
    const vqtest::CliResult rows = vqtest::sqliteCli(
        titlePath, QStringLiteral("select id || '|' || region || '|' || pen_color || '|' || pen_width || '|' || "
                                  "left || '|' || top from items where type = 'arc' order by id;"));
    return rows.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int TestCompassGuidesXvfb::arcItems() const
{
    int count = 0;
    // Counts what is on the page scene, whether or not it is stored, which is how an arc left over
    // without a row would show.
    for (QGraphicsItem *item : window->pageScene()->items())
        count += dynamic_cast<vq::ArcItem *>(item) ? 1 : 0;
    return count;
}

// The page view takes in a compass that reaches past the scene by a queued
// call that scrolls it: that call has run before screen points are taken.
void TestCompassGuidesXvfb::settle()
{
    // Several rounds, because a call handled in one of them may queue another that runs in the
    // next.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The compass in the middle of the view, open to 150 pixels of the page
// towards the right.
void TestCompassGuidesXvfb::layCompass()
{
    vq::Compass *c = compass();
    // A failed check here leaves this helper alone and not the calling test, so the caller has to
    // have a compass on the page before it calls.
    QVERIFY(c);
    QGraphicsView *view = window->view();
    const QPointF middle = view->mapToScene(view->viewport()->rect().center());
    c->openWithDefaultLegs(0, 150);
    // Taking the rotation back to 0 also undoes the turn that laid the pencil to the right of the
    // needle, so the compass is opened once more. The pose then does not depend on how an earlier
    // drag left it.
    c->setRotation(0);
    c->openWithDefaultLegs(0, 150);
    const QPointF needle = c->mapToScene(c->needleTip());
    // The needle goes 60 left of the middle and 120 below it, which puts the pencil 90 to the
    // right and leaves room above for the legs and the head. The move follows the opening, since
    // opening can shift the needle.
    c->moveBy(middle.x() - 60 - needle.x(), middle.y() + 120 - needle.y());
    settle();
}

void TestCompassGuidesXvfb::compassShownAndDragged()
{
    QVERIFY(window->compassAction);
    QCOMPARE(window->compassAction->text(), QStringLiteral("Kružítko"));
    QString problem;
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->compassAction, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(compass(), QStringLiteral("no compass on the page"));
    layCompass();
    vq::Compass *c = compass();
    QCOMPARE(c->zValue(), 930.0);
    // The hinge disc is black on the screen.
    QColor seen;
    // The comma expression takes a new picture at each try and keeps its colour in seen, so a
    // failure reports the colour last found and not the first one.
    VQ_WAIT_VERIFY(((seen = screen().pixelColor(globalOfItem(c, c->hinge()))), seen.value() < 40),
                   seen.name());
    keep(screen().copy(QRect(globalOf(c->sceneBoundingRect().topLeft()),
                             globalOf(c->sceneBoundingRect().bottomRight()))),
         QStringLiteral("compass"));
    // Screen pixels for one scene unit. The drags are given in pixels and the compass moves in
    // scene units, so the expected distances are divided by it: 50 pixels at scale 0.5 are 100
    // units.
    const double scale = window->view()->transform().m11();

    // The body.
    settle();
    const QPointF before = c->pos();
    const QPoint body = globalOfItem(c, c->hinge() + QPointF(-11, 150));
    QVERIFY2(drag(body, body + QPoint(50, -30)), qPrintable(lastXdoError));
    const QPointF moved = c->pos() - before;
    // One and a half pixels of tolerance cover the rounding of the press and of the release to
    // whole pixels.
    QVERIFY2(std::fabs(moved.x() - 50 / scale) <= 1.5 / scale && std::fabs(moved.y() + 30 / scale) <= 1.5 / scale,
             qPrintable(pointText(moved)));

    // The pencil leg's band: it opens.
    const double opening = c->opening();
    settle();
    // The band lies 11 across the pencil leg and 80 before its end. This point is turned by the
    // opening about the hinge, because the pencil leg stands at that angle to the needle leg,
    // which hangs straight down in the item.
    const double s = std::sin(opening);
    const double co = std::cos(opening);
    const double y = c->legLength() - 80;
    const QPoint band = globalOfItem(c, c->hinge() + QPointF(11 * co + y * s, -11 * s + y * co));
    QVERIFY2(drag(band, band + QPoint(70, 0)), qPrintable(lastXdoError));
    QVERIFY2(c->opening() > opening + 0.05,
             qPrintable(QStringLiteral("%1 -> %2").arg(opening).arg(c->opening())));

    // The hinge: pulled away from the needle the legs grow; pushed onto the
    // needle they stop at their shortest.
    const double extension = c->legExtension();
    // The last drag opened the legs and may have made the view scroll, so waiting calls run first
    // and the hinge is mapped again.
    settle();
    QPoint hinge = globalOfItem(c, c->hinge());
    QVERIFY2(drag(hinge, hinge + QPoint(0, -40)), qPrintable(lastXdoError));
    const double longer = c->legExtension();
    QVERIFY2(longer > extension + 20, qPrintable(QString::number(longer)));
    settle();
    hinge = globalOfItem(c, c->hinge());
    const QPoint needle = globalOfItem(c, c->needleTip());
    // One and a half times the way to the needle, so the pointer passes it and ends beyond. The
    // legs must stop at their limit there instead of turning over.
    QVERIFY2(drag(hinge, hinge + (needle - hinge) * 3 / 2, 12), qPrintable(lastXdoError));
    const QString legs = QStringLiteral("extension %1 -> %2 -> %3, mode %4, opening %5")
                             .arg(extension)
                             .arg(longer)
                             .arg(c->legExtension())
                             .arg(c->dragMode())
                             .arg(qRadiansToDegrees(c->opening()));
    QVERIFY2(c->legLength() >= 210.5, qPrintable(legs));
    // Compared in item units, so the view's zoom plays no part. The tiny allowance is for legs
    // that stand exactly at the length the radius needs.
    QVERIFY2(c->legLength() >= vq::Compass::legForRadiusAtFullOpening(
                                   QLineF(c->needleTip(), c->pencilTip()).length()) - 1e-9,
             qPrintable(legs));
    QVERIFY2(c->legExtension() < extension, qPrintable(legs));

    // The upper hole turns it about the needle and draws nothing.
    layCompass();
    const int arcs = arcRows().size();
    const QPointF needleAt = c->mapToScene(c->needleTip());
    const QPoint upper = globalOfItem(c, c->upperHoleCentre());
    const QPoint centre = globalOf(needleAt);
    const QPointF arm = upper - centre;
    QList<QPoint> turn{upper};
    for (int i = 1; i <= 8; ++i) {
        // Eight steps of 0.05 radians against the clock make 0.4, about 23 degrees, well over the
        // 10 asked for below. The points keep to the hole's own circle about the needle.
        const double a = std::atan2(arm.y(), arm.x()) - 0.05 * i;
        turn << centre + QPoint(int(std::lround(std::hypot(arm.x(), arm.y()) * std::cos(a))),
                                int(std::lround(std::hypot(arm.x(), arm.y()) * std::sin(a))));
    }
    const double rotation = c->rotation();
    QVERIFY2(drag(turn), qPrintable(lastXdoError));
    QVERIFY2(std::fabs(std::remainder(c->rotation() - rotation, 360.0)) > 10, qPrintable(QString::number(c->rotation())));
    QVERIFY(QLineF(needleAt, c->mapToScene(c->needleTip())).length() < 1e-6);
    QVERIFY(!c->arcPreview());
    // Asked on the title's own connection, where an arc that was stored but not yet saved would
    // show as well.
    QSqlQuery count(*vq::openTitle->database);
    QVERIFY(count.exec(QStringLiteral("select count(*) from items where type = 'arc';")) && count.next());
    QCOMPARE(count.value(0).toInt(), arcs);
}

void TestCompassGuidesXvfb::arcsDrawnAndSaved_data()
{
    QTest::addColumn<double>("turn");     // of the pointer, in turns clockwise on the screen
    QTest::addColumn<bool>("back");       // returns to where it began
    QTest::addColumn<double>("span");     // stored; 0 for no row
    QTest::newRow("a quarter") << 0.25 << false << -90.0;
    // The pointer goes 432 degrees, but the stored arc stops just short of a full circle. The row
    // below returns to its start, sweeps nothing and must store nothing.
    QTest::newRow("more than a full turn") << 1.2 << false << -359.999;
    QTest::newRow("ended where it began") << 0.15 << true << 0.0;
}

// Draws one arc from the lower hole, saves, and compares the new row in the file with the pose of
// the compass before the drag.
void TestCompassGuidesXvfb::arcsDrawnAndSaved()
{
    QFETCH(double, turn);
    QFETCH(bool, back);
    QFETCH(double, span);
    layCompass();
    vq::Compass *c = compass();
    const QStringList before = arcRows();
    const QPointF needleAt = c->mapToScene(c->needleTip());
    const QPoint centre = globalOf(needleAt);
    const QPoint from = globalOfItem(c, c->lowerHoleCentre());
    const QPointF arm = from - centre;
    const double r = std::hypot(arm.x(), arm.y());
    const double a0 = std::atan2(arm.y(), arm.x());
    // 48 steps a turn, rounded up: a quarter takes 12 steps of 7.5 degrees, 1.2 turns take 58.
    // Small steps leave no doubt which way round the pointer went.
    const int steps = int(std::ceil(turn * 48));
    QList<QPoint> path{from};
    for (int i = 1; i <= steps; ++i) {
        const double a = a0 + 2 * M_PI * turn * i / steps;
        path << centre + QPoint(int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a))));
    }
    if (back) {
        // The same points in reverse order, without the turning point twice, and then the start
        // itself, so the sweep comes back to nothing.
        for (int i = steps - 1; i >= 1; --i)
            path << path.at(i);
        path << from;
    }
    // Read before the drag, which carries the pencil away: the stored start angle and radius
    // belong to this place.
    const QPointF pencilAt = c->mapToScene(c->pencilTip());
    const int itemsBefore = arcItems();
    QVERIFY2(drag(path), qPrintable(lastXdoError));
    QVERIFY(!c->arcPreview());
    // Nothing is saved in this case, so the file could not show a stray row; the open title and
    // the page are asked instead.
    if (span == 0) {
        // No row in the open title and no arc on the page.
        QSqlQuery count(*vq::openTitle->database);
        QVERIFY(count.exec(QStringLiteral("select count(*) from items where type = 'arc';")) && count.next());
        QCOMPARE(count.value(0).toInt(), before.size());
        QCOMPARE(arcItems(), itemsBefore);
        return;
    }
    // Up to here the row is in the open title alone. Saving puts it into the file, where arcRows()
    // can find it.
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastXdoError));
    QSqlQuery count(*vq::openTitle->database);
    QVERIFY(count.exec(QStringLiteral("select count(*) from items where type = 'arc';")) && count.next());
    const QString drawn = QStringLiteral("%1 arc rows in the title, %2 in the file before, mode %3, sweep %4")
                              .arg(count.value(0).toInt())
                              .arg(before.size())
                              .arg(c->dragMode())
                              .arg(c->sweep());
    QStringList after;
    VQ_WAIT_VERIFY(((after = arcRows()), after.size() == before.size() + 1),
                   after.join(QLatin1Char(' ')) + QStringLiteral("; ") + drawn);
    const QStringList fields = after.last().split(QLatin1Char('|'));
    QCOMPARE(fields.size(), 6);
    const QStringList region = fields.at(1).split(QLatin1Char(';'));
    QCOMPARE(region.size(), 3);
    const double radius = region.at(0).toDouble();
    const double start = region.at(1).toDouble();
    const double stored = region.at(2).toDouble();
    QVERIFY2(std::fabs(radius - QLineF(needleAt, pencilAt).length()) < 1e-3, qPrintable(fields.at(1)));
    const QPointF reach = pencilAt - needleAt;
    // Stored angles run against the clock while vectorAngle() runs with it, hence 360 minus the
    // angle: a pencil straight below the needle, at 90, is stored as 270. The remainder lets 0 and
    // 360 count as the same.
    QVERIFY2(std::fabs(std::remainder(start - (360 - vq::vectorAngle(reach.x(), reach.y())), 360.0)) < 1e-3,
             qPrintable(fields.at(1)));
    // The limit for a full circle is a fixed number and is compared as text, exactly as stored. A
    // quarter depends on where whole pixels put the pointer and is given 4 degrees.
    if (std::fabs(span) > 359)
        QCOMPARE(region.at(2), QString::number(span, 'g', 6));
    else
        QVERIFY2(std::fabs(stored - span) < 4, qPrintable(fields.at(1)));
    QCOMPARE(fields.at(2), vq::colorToString(penColour));
    QCOMPARE(fields.at(3), QStringLiteral("5"));
    QCOMPARE(fields.at(4).toInt(), int(std::lround(needleAt.x())));
    QCOMPARE(fields.at(5).toInt(), int(std::lround(needleAt.y())));
    // Keeps the first stored arc, the quarter, whose middle can be worked out from its start. The
    // centre is taken from the row's whole numbers, since the arc is shown again from these.
    if (drawnId == 0) {
        drawnId = fields.at(0).toInt();
        drawnCentre = QPointF(fields.at(4).toInt(), fields.at(5).toInt());
        drawnRadius = radius;
        drawnStart = start;
    }
}

void TestCompassGuidesXvfb::arcDrawnAgainOnThePage()
{
    // Relies on arcsDrawnAndSaved() having stored its quarter; run alone, this test stops here.
    QVERIFY(drawnId > 0);
    QVERIFY(compass());
    // Taken while the compass still exists. The compass has to be off the page before the arc is
    // looked for, and this black spot tells when the screen has really been redrawn.
    const QPoint hingeOnScreen = globalOfItem(compass(), compass()->hinge());
    window->compassAction->setChecked(false);
    VQ_WAIT_VERIFY(!compass(), QStringLiteral("the compass still shown"));
    QColor under;
    VQ_WAIT_VERIFY(((under = screen().pixelColor(hingeOnScreen)), under.value() > 60),
                   QStringLiteral("the hinge still on the screen: ") + under.name());
    // Shows the page again from the title, so the arc found by its id is one built from the stored
    // row.
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(dynamic_cast<vq::ArcItem *>(window->pageScene()->getFileItemById(drawnId)),
                   QStringLiteral("no arc %1 on the page").arg(drawnId));
    // The middle of the quarter, clockwise on the screen from the start.
    const double middle = qDegreesToRadians(-drawnStart + 45);
    const QPointF on = drawnCentre + drawnRadius * QPointF(std::cos(middle), std::sin(middle));
    QString seen;
    const bool red = vqtest::waitUntil([&]() {
        const QImage shot = screen();
        const QPoint at = globalOf(on);
        // Seven by seven pixels round the point, because the centre was rounded to whole units and
        // the point once more to whole pixels, which can lead off the middle of the line.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = shot.pixelColor(at + QPoint(dx, dy));
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        seen = shot.pixelColor(at).name();
        return false;
    });
    QVERIFY2(red, qPrintable(seen + QStringLiteral(" at ") + pointText(on)));
    const QPoint corner = globalOf(drawnCentre - QPointF(drawnRadius + 10, drawnRadius + 10));
    keep(screen().copy(QRect(corner, globalOf(drawnCentre + QPointF(drawnRadius + 10, drawnRadius + 10)))),
         QStringLiteral("arc-on-page"));
}

void TestCompassGuidesXvfb::headTopClosesIt()
{
    // The test before switched the compass off, so it is shown anew and laid in its known pose.
    window->compassAction->setChecked(true);
    VQ_WAIT_VERIFY(compass(), QStringLiteral("no compass"));
    layCompass();
    vq::Compass *c = compass();
    // 35 above the hinge is within the part of the head that closes, well clear of the lower part
    // that lengthens the legs.
    const QPoint top = globalOfItem(c, c->headAxisPoint(35));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(top.x()),
                  QString::number(top.y()), QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("click"),
                  QStringLiteral("1")}),
             qPrintable(lastXdoError));
    // Both must follow the click: the compass leaves the page and the menu entry loses its tick,
    // or the next choice of the entry would do the opposite of what it shows.
    VQ_WAIT_VERIFY(!window->compassAction->isChecked() && !compass(), QStringLiteral("still shown"));
}

void TestCompassGuidesXvfb::guideLinesPulledAndDropped()
{
    QAction *show = window->formAction("actionShowGuideLines");
    QVERIFY(show);
    QCOMPARE(show->text(), QStringLiteral("Zobrazit vodítka"));
    // Choosing the entry switches it over, so it is chosen only when it is off; otherwise this
    // would hide the guide lines.
    if (!show->isChecked()) {
        QString problem;
        QVERIFY2(vqtest::chooseFromMenuBar(window, show, &problem), qPrintable(problem));
    }
    VQ_WAIT_VERIFY(guides() && guides()->isShown(), QStringLiteral("no guide lines"));
    vq::GuideLinesRuler *top = guides()->topRuler();
    vq::GuideLinesRuler *left = guides()->leftRuler();
    QGraphicsView *view = window->view();
    // The rulers are scene items, so their size is mapped to the view before it is compared: they
    // have to stay 15 pixels thick whatever the zoom.
    const auto onScreen = [&](const QGraphicsItem *item) {
        return view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    };
    QVERIFY2(std::abs(onScreen(top).height() - 15) <= 1, qPrintable(QString::number(onScreen(top).height())));
    QVERIFY2(std::abs(onScreen(left).width() - 15) <= 1, qPrintable(QString::number(onScreen(left).width())));
    keep(screen().copy(QRect(view->viewport()->mapToGlobal(QPoint(0, 0)), QSize(400, 300))),
         QStringLiteral("rulers"));
    guides()->clearLines();

    // Within the ruler nothing comes out; past its lower edge a line does.
    const QPoint inRuler = view->viewport()->mapToGlobal(QPoint(300, 4));
    // From 4 to 12 pixels down, which is still inside the ruler's 15. The next drag ends at 124,
    // well past its edge.
    QVERIFY2(drag(inRuler, inRuler + QPoint(40, 8), 4), qPrintable(lastXdoError));
    QVERIFY(top->lineItems().isEmpty());
    QVERIFY2(drag(inRuler, inRuler + QPoint(0, 120), 8), qPrintable(lastXdoError));
    QCOMPARE(top->lineItems().size(), 1);
    const double y = top->lineItems().first()->position();
    // The line has to lie where the pointer let it go. The position is in scene units, so 1.5
    // pixels are divided by the view's scale.
    QVERIFY2(std::fabs(y - view->mapToScene(QPoint(300, 124)).y()) <= 1.5 / view->transform().m11(),
             qPrintable(QString::number(y)));
    // Shown sharp in the lines' blue.
    QColor seen;
    VQ_WAIT_VERIFY(((seen = screen().pixelColor(globalOf(QPointF(view->mapToScene(QPoint(500, 0)).x(), y)))),
                    seen.blue() > 150 && seen.red() < 100),
                   seen.name());
    // Dropped back onto the ruler it goes.
    const QPoint onLine = globalOf(QPointF(view->mapToScene(QPoint(400, 0)).x(), y));
    // The line is taken hold of at a distance from the place it was pulled to and dropped 5 pixels
    // below the view's top, inside the ruler.
    QVERIFY2(drag(onLine, view->viewport()->mapToGlobal(QPoint(400, 5)), 8), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(top->lineItems().isEmpty(), QString::number(top->lineItems().size()));
}

void TestCompassGuidesXvfb::guideLinesAfterZoomAndSnapping()
{
    QVERIFY(guides() && guides()->isShown());
    QGraphicsView *view = window->view();
    // A vertical line pulled out of the left ruler.
    const QPoint inRuler = view->viewport()->mapToGlobal(QPoint(5, 300));
    QVERIFY2(drag(inRuler, inRuler + QPoint(250, 0), 8), qPrintable(lastXdoError));
    vq::GuideLinesRuler *left = guides()->leftRuler();
    QCOMPARE(left->lineItems().size(), 1);
    // The place of the pulled line in scene units. The rectangle at the end of this test must land
    // on its whole part.
    const double x = left->lineItems().first()->position();
    guides()->setLines({260}, {});
    QList<double> across, down;
    guides()->getLines(across, down);

    window->zoomBy(1.5);
    VQ_WAIT_VERIFY(std::abs(view->mapFromScene(guides()->topRuler()->sceneBoundingRect()).boundingRect().height() - 15)
                       <= 1,
                   QString::number(view->transform().m11()));
    QList<double> across2, down2;
    guides()->getLines(across2, down2);
    // Lines belong to the page and not to the screen, so zooming must leave their numbers exactly
    // as they were, while the rulers keep their thickness in pixels.
    QCOMPARE(across2, across);
    QCOMPARE(down2, down);
    QVERIFY(std::abs(view->mapFromScene(left->sceneBoundingRect()).boundingRect().width() - 15) <= 1);
    // Scrolled, the rulers stay along the view's edges.
    QScrollBar *bar = view->verticalScrollBar();
    const int scrolled = bar->value();
    // Scrolls 40 down, or up when the bar already stands at its end, so the view moves wherever it
    // was before. The check below makes sure that it did.
    bar->setValue(bar->value() < bar->maximum() ? qMin(bar->maximum(), scrolled + 40) : qMax(0, scrolled - 40));
    QVERIFY2(bar->value() != scrolled, qPrintable(QString::number(bar->maximum())));
    const auto rulerTop = [&]() { return view->mapFromScene(guides()->topRuler()->scenePos()).y(); };
    VQ_WAIT_VERIFY(std::abs(rulerTop()) <= 1, QString::number(rulerTop()));
    // Back to the earlier zoom, as the drag below works out its pixel distance from the scale of
    // that moment.
    window->zoomBy(1 / 1.5);

    // A rectangle dragged to 8 pixels of the line snaps onto it.
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                         "pen_color, pen_width, created_by) values(?, 'rect', ?, ?, 80, 50, 900, "
                                         "'#ff30c060', '#ff30c060', 1, 'ucitel');")));
    const QPointF place = view->mapToScene(view->viewport()->rect().center());
    query.addBindValue(vq::openTitle->activePageId());
    // The rectangle begins 100 to the right of the line, too far off to be on it already. Written
    // straight into the table, it appears once the page is shown again.
    query.addBindValue(int(x) + 100);
    query.addBindValue(int(place.y()));
    QVERIFY(query.exec());
    const int rectId = query.lastInsertId().toInt();
    QVERIFY(vq::openTitle->commitChanges());
    QList<double> keepAcross, keepDown;
    // Fills the two lists with the scene's lines, which are set again after the page has been
    // rebuilt, so that there is a line left to snap to.
    window->varnelScene()->alignToGuideLines(keepAcross, keepDown);
    vq::openTitle->showActPage();
    window->varnelScene()->setGuideLines(keepAcross, keepDown);
    VQ_WAIT_VERIFY(window->pageScene()->getFileItemById(rectId), QStringLiteral("no rectangle"));
    QGraphicsItem *rect = dynamic_cast<QGraphicsItem *>(window->pageScene()->getFileItemById(rectId));
    QVERIFY(rect);
    vq::MainWindow::snapToPointsAction()->setChecked(true);
    const double scale = view->transform().m11();
    // The middle of the rectangle of 80 by 50: 100 + 40 across and 25 down from its corner.
    const QPoint grab = globalOf(QPointF(int(x) + 140, int(place.y()) + 25));
    // 92 units to the left, turned into pixels, leave the left edge 8 short of the line. Without
    // snapping it would be stored about 8 beside it, so the exact match below can come from the
    // snap alone.
    const QPoint to = grab - QPoint(int(std::lround((100 - 8) * scale)), 0);
    QVERIFY2(drag(grab, to, 10), qPrintable(lastXdoError));
    // Off again as soon as the drag is done, as initTestCase() left it for the other tests.
    vq::MainWindow::snapToPointsAction()->setChecked(false);
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastXdoError));
    QString left2;
    VQ_WAIT_VERIFY(((left2 = vqtest::sqliteCli(titlePath, QStringLiteral("select left from items where id = %1;")
                                                              .arg(rectId))
                                 .out.trimmed()),
                    left2 == QString::number(int(x))),
                   left2 + QStringLiteral(" for the line at ") + QString::number(x));
}

void TestCompassGuidesXvfb::guideLinesKeptPerPage()
{
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(guides() && guides()->isShown());
    const int first = vq::openTitle->activePageId();
    scene->setGuideLines({110, 220}, {90});
    // The lines of the first page are set before leaving it, and what follows tests that they
    // neither travel along nor get lost.
    const int second = vq::openTitle->goToNextPage(true);
    QVERIFY(second > 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("page 2 not shown"));
    // Fetched again, because the page change may have put another scene in place of the one held
    // here.
    scene = window->varnelScene();
    QList<double> h, v;
    scene->alignToGuideLines(h, v);
    // The second page starts without lines; those of the first must not show up on it.
    QVERIFY(h.isEmpty() && v.isEmpty());
    scene->setGuideLines({333}, {44, 55});
    QVERIFY(vq::openTitle->goToPrevPage(true) > 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == first, QStringLiteral("page 1 not shown"));
    window->varnelScene()->alignToGuideLines(h, v);
    // Coming back gives both lists unchanged, in their order and each in its own direction. The
    // second page is given different numbers and different counts, so a mix-up of pages or
    // directions would show.
    QCOMPARE(h, (QList<double>{110, 220}));
    QCOMPARE(v, QList<double>{90});
    QVERIFY(vq::openTitle->goToNextPage(true) > 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() != first, QStringLiteral("page 2 not shown again"));
    window->varnelScene()->alignToGuideLines(h, v);
    QCOMPARE(h, QList<double>{333});
    QCOMPARE(v, (QList<double>{44, 55}));
    // Drawn on the screen: the vertical line at 55 in the lines' blue.
    QGraphicsView *view = window->view();
    // The second list holds the vertical lines, so 55 is an x. Half the height of the view keeps
    // the point clear of the ruler along the top.
    const QPoint onLine = globalOf(QPointF(55, view->mapToScene(view->viewport()->rect().center()).y()));
    QColor seen;
    VQ_WAIT_VERIFY(((seen = screen().pixelColor(onLine)), seen.blue() > 150 && seen.red() < 100), seen.name());
    keep(screen().copy(QRect(view->viewport()->mapToGlobal(QPoint(0, 0)), QSize(500, 400))),
         QStringLiteral("page-2-lines"));
}

QTEST_MAIN(TestCompassGuidesXvfb)
#include "tst_compassguides_xvfb.moc"
