// The ruler, the bookmark strip, the triangle ruler and the protractor on a
// page of the demo title on a real X display, each chosen from its menu
// action and handled with the mouse through xdotool: its colours on the
// screen over what lies below, a drag of its body with its place in the
// status bar, a turn by its rotation arrow and an angle typed after a
// double-click on it; the ruler's far end dragged left to its shortest, the
// triangle ruler's corner dragged with the middle of its long side staying,
// and a press in the protractor's window selecting the rectangle below. The
// screenshots are kept under the build folder's test-artefacts.
#include "DemoTitle.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/InstrumentGeometry.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The values index actionNames and travel as plain ints through the test data, and cleanup() walks
// from the first to the last. A new kind needs its action name at the same place and a case in
// shown().
enum Kind { RulerKind, StripKind, TriangleKind, ProtractorKind };

const char *const actionNames[] = {"actionShowRuler", "actionShowMarker", "actionShowTrigRuler",
                                   "actionShowProtractor"};

QString pointText(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

QString colourText(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Compares channel by channel, the tolerance included; alpha is ignored. Screen colours need this
// slack because blending rounds.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Counts pixels whose brightest channel is below 110. The green body does not count, since half
// green over white keeps a green channel near 255, while black ticks and digits do.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 110 ? 1 : 0;
        }
    return count;
}

} // namespace

// One main window and one demo title serve all tests, which run in the order of the slots. What a
// test changes on the page or on an instrument can therefore meet the next one, so tests set the
// rotation or position they depend on, and cleanup() hides the instruments in between.
class TestPageInstrumentsXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void shownFromMenu_data();
    void shownFromMenu();
    void rulerInThePageScale();
    void rulerEndStopsAtShortest();
    void triangleCornerKeepsTopMiddle();
    void protractorWindowSelectsBelow();

private:
    vq::AbstractSVG *shown(int kind) const;
    bool showFromMenu(int kind);
    QPoint globalOf(const QPointF &scenePoint) const;
    QPoint globalOfItem(vq::AbstractSVG *item, const QPointF &itemPoint) const;
    QColor screenColour(const QPoint &global) const;
    QImage screenOf(vq::AbstractSVG *item) const;
    void keep(const QImage &image, const QString &name) const;
    // Leaves the reason of a failure in lastXdoError, which the callers put into their own failure
    // message.
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastXdoError); }
    bool drag(const QPoint &from, const QPoint &to, int steps = 8);

    // Holds the demo title's files and is deleted with the test object.
    QTemporaryDir folder;
    vq::MainWindow *window = nullptr;
    QString lastXdoError;
};

void TestPageInstrumentsXvfb::initTestCase()
{
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("DEMO_Ukazka/DEMO_Ukazka.vq"));
    QString error;
    {
        // The answerer lives just for the making of the title, and another one for its opening, so
        // that neither is still there when shownFromMenu sets up its own.
        vqtest::ModalAnswerer answers;
        QVERIFY2(demotitle::makeDemoTitle(path, error), qPrintable(error));
    }
    vq::loadPreferences();
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->showMaximized();
    // Points are turned into screen coordinates later, which needs the window to be really on the
    // display.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    }
    QVERIFY(vq::openTitle);
    // The page may appear after openTitleFile() has returned, so the wait is for the scene to
    // carry the id of the active page.
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("no page shown"));
    // A snapped position could differ from the mouse's way by more than the 1.5 pixels that
    // shownFromMenu allows.
    if (QAction *snap = window->findChild<QAction *>(QStringLiteral("snapToPointsAction")))
        snap->setChecked(false);
}

// Runs after each test and each data row, also after a failed one. Without it showFromMenu() would
// find the action still checked and return false.
void TestPageInstrumentsXvfb::cleanup()
{
    for (int kind = RulerKind; kind <= ProtractorKind; ++kind) {
        QAction *action = window->formAction(actionNames[kind]);
        // Triggered instead of unchecked by setChecked(), so that the action's own handler runs as
        // it does for the user.
        if (action && action->isChecked())
            action->trigger();
    }
}

// Asks the scene anew at each call, because the item may be another one after the page has been
// shown again. Null means there is no scene or no such instrument.
vq::AbstractSVG *TestPageInstrumentsXvfb::shown(int kind) const
{
    vq::VarnelScene *scene = window->varnelScene();
    if (!scene)
        return nullptr;
    switch (kind) {
    case RulerKind:
        return scene->ruler();
    case StripKind:
        return scene->marker();
    case TriangleKind:
        return scene->trigRuler();
    default:
        return scene->protractor();
    }
}

// Clicks through the real menu bar. An action that is already checked is refused, because the
// click would switch it off. Success needs both the checked action and the item in the scene,
// which may follow a little later.
bool TestPageInstrumentsXvfb::showFromMenu(int kind)
{
    QAction *action = window->formAction(actionNames[kind]);
    if (!action || action->isChecked())
        return false;
    QString problem;
    if (!vqtest::chooseFromMenuBar(window, action, &problem)) {
        qWarning("%s", qPrintable(problem));
        return false;
    }
    return vqtest::waitUntil([&]() { return action->isChecked() && shown(kind); });
}

// Goes from the scene to the viewport and from there to the screen. The viewport has to do the
// last step, since mapFromScene() answers in its coordinates and not in the view's. The result is
// rounded to whole pixels.
QPoint TestPageInstrumentsXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

// The item's own position and rotation enter through mapToScene(), so the same item point can be
// used after a drag or a turn.
QPoint TestPageInstrumentsXvfb::globalOfItem(vq::AbstractSVG *item, const QPointF &itemPoint) const
{
    return globalOf(item->mapToScene(itemPoint));
}

// Reads one pixel of the whole display, not of a rendered item, so the answer includes the
// blending with what lies below and anything that covers the place.
QColor TestPageInstrumentsXvfb::screenColour(const QPoint &global) const
{
    return QColor(QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixel(0, 0));
}

// The box is the upright bounding rectangle on the screen, so for a turned item the corners of the
// picture show the page around it.
QImage TestPageInstrumentsXvfb::screenOf(vq::AbstractSVG *item) const
{
    const QRect box = QRect(globalOf(item->sceneBoundingRect().topLeft()),
                            globalOf(item->sceneBoundingRect().bottomRight()))
                          .normalized();
    return QGuiApplication::primaryScreen()->grabWindow(0, box.x(), box.y(), box.width(), box.height()).toImage();
}

// Does nothing when the build folder's variable is not set. A picture that cannot be saved does
// not fail the test; one of the same name is replaced.
void TestPageInstrumentsXvfb::keep(const QImage &image, const QString &name) const
{
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    if (build.isEmpty())
        return;
    QDir dir(build);
    dir.mkpath(QStringLiteral("test-artefacts/tst_pageinstruments_xvfb"));
    image.save(dir.filePath(QStringLiteral("test-artefacts/tst_pageinstruments_xvfb/%1.png").arg(name)));
}

// Presses, moves and releases in a single xdotool call. The pointer goes in small steps with a
// pause of 0.03 s, so the program sees a row of move events and not one jump. False means that
// xdotool failed and says nothing about what the drag did.
bool TestPageInstrumentsXvfb::drag(const QPoint &from, const QPoint &to, int steps)
{
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target. For a way of
        // (60, 40) in 8 steps the first point is (7.5, 5), rounded to (8, 5), and the eighth is
        // (60, 40).
        const QPoint p = from + (to - from) * i / steps;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

void TestPageInstrumentsXvfb::shownFromMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("body");    // a plain point of the body
    QTest::addColumn<QPointF>("arrow");   // on the rotation arrow
    QTest::addColumn<bool>("opaque");     // light orange, else half-transparent green
    // The points are in the item's own coordinates. The enum is cast because the column holds an
    // int and the data stream wants exactly that type.
    QTest::newRow("ruler") << int(RulerKind) << QPointF(300, 63) << QPointF(641.5, 50) << false;
    QTest::newRow("strip") << int(StripKind) << QPointF(300, 40) << QPointF(641.5, 50) << true;
    QTest::newRow("triangle ruler") << int(TriangleKind) << QPointF(335, 175) << QPointF(584.5, 63) << false;
    QTest::newRow("protractor") << int(ProtractorKind) << QPointF(100, 240) << QPointF(8, 252) << false;
}

// The checks build on each other: the colour found first is what the hidden and shown states are
// compared with, the drag gives the centre, and the turns go round that centre. Moving a block
// means checking what it takes from those before it.
void TestPageInstrumentsXvfb::shownFromMenu()
{
    QFETCH(int, kind);
    QFETCH(QPointF, body);
    QFETCH(QPointF, arrow);
    QFETCH(bool, opaque);
    QVERIFY(showFromMenu(kind));
    vq::AbstractSVG *item = shown(kind);
    const QPoint at = globalOfItem(item, body);
    QColor with;
    // The comma expression takes a fresh sample at each try, and the message shows the last one.
    // Half green passes over any page colour: even over black its green channel is about 128,
    // above the 120 asked for.
    VQ_WAIT_VERIFY(((with = screenColour(at)), opaque ? near(with, QColor(255, 222, 143), 6) : with.green() > 120),
                   QStringLiteral("%1 at the body").arg(colourText(with)));
    const QImage shot = screenOf(item);
    keep(shot, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    // Over what lies below: the strip hides it, the others are half green.
    item->setVisible(false);
    QColor below;
    // The point must change colour when the item is hidden, which proves that the first sample
    // showed the item and not the page.
    VQ_WAIT_VERIFY(((below = screenColour(at)), below != with), QStringLiteral("%1 below").arg(colourText(below)));
    item->setVisible(true);
    // Waits until the item is painted again, since the drag below needs it back under the pointer.
    VQ_WAIT_VERIFY(screenColour(at) == with, colourText(screenColour(at)));
    if (!opaque) {
        // The mean of the colour below and pure green, rounded up. Over white that is (128, 255,
        // 128).
        const QColor expected((below.red() + 1) / 2, (below.green() + 255 + 1) / 2, (below.blue() + 1) / 2);
        QVERIFY2(near(with, expected, 8), qPrintable(colourText(with) + QStringLiteral(" for ") + colourText(expected)));
    }
    if (kind == RulerKind) {
        auto *ruler = static_cast<vq::Ruler *>(item);
        // Ticks along the top and numbers under them.
        const QImage ticks = shot.copy(QRect(0, 0, shot.width() * 600 / 661, shot.height() * 30 / 68));
        // The ruler's picture is 661 by 68 units, so the cut holds its left 600 and upper 30. That
        // leaves out the rotation arrow at the right, whose black heads would count too.
        QVERIFY2(darkPixels(ticks) > 100, qPrintable(QString::number(darkPixels(ticks))));
        const QString svg = QString::fromUtf8(ruler->svgDocument());
        // The last whole number that fits. With a length of 655.5, a unit of 3.78 and a zoom of 1
        // it is 600 / 37.8 = 15.87, cut to 15.
        const int last = int((ruler->innerLength() - 55.5) / (ruler->unit() * 10 / ruler->zoom()));
        QVERIFY2(svg.contains(QStringLiteral(">%1</text>").arg(last)), qPrintable(QString::number(last)));
    }

    // The body dragged: it moves and the status bar reads its place.
    const double scale = window->view()->transform().m11();
    const QPointF before = item->pos();
    QVERIFY2(drag(at, at + QPoint(60, 40)), qPrintable(lastXdoError));
    const QPointF moved = item->pos() - before;
    QVERIFY2(std::fabs(moved.x() - 60 / scale) <= 1.5 / scale && std::fabs(moved.y() - 40 / scale) <= 1.5 / scale,
             qPrintable(pointText(moved)));
    const QPointF centre = item->mapToScene(item->rotationCentre());
    // The status bar shows the rotation centre, not pos(), rounded to whole units. The 0º holds
    // because nothing has turned the item yet.
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("(%1,%2) 0º").arg(int(centre.x() + 0.5)).arg(int(centre.y() + 0.5)));

    // The rotation arrow dragged round the centre turns it.
    const QPoint grip = globalOfItem(item, arrow);
    const QPoint middle = globalOf(centre);
    const double radius = QLineF(middle, grip).length();
    // The screen's y grows downwards, so taking the turn away from the angle leads the pointer
    // anticlockwise.
    const double start = std::atan2(grip.y() - middle.y(), grip.x() - middle.x());
    const double turn = 0.3;
    // The target lies on the same circle as the grip. A turn of 0.3 radians is about 17 degrees,
    // so the check for more than 5 leaves room for pixel rounding and does not depend on the sign.
    const QPoint to(middle.x() + int(radius * std::cos(start - turn)), middle.y() + int(radius * std::sin(start - turn)));
    QVERIFY2(drag(grip, to, 10), qPrintable(lastXdoError));
    QVERIFY2(std::fabs(item->rotation()) > 5, qPrintable(QString::number(item->rotation())));
    const QPointF turned = item->mapToScene(item->rotationCentre());
    // Turning must not shift the centre, so the tolerance is just for floating-point error.
    QVERIFY2(QLineF(turned, centre).length() < 1e-6, qPrintable(pointText(turned)));

    // A double-click on the arrow asks for the angle: 30 turns it to -30.
    // Turned back first, and after a pause, so that the clicks are not
    // taken with the drag's release.
    vq::setRotationNormalized(item, 0);
    vqtest::ModalAnswerer answers;
    // The answer is queued before the clicks, because the question is modal and has to find it
    // waiting.
    answers.pushValue(QStringLiteral("30"));
    const QPoint again = globalOfItem(item, arrow);
    // The arrow's place is worked out again after the turn back. The two clicks come 80 ms apart,
    // close enough to count as a double-click.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(again.x()),
                  QString::number(again.y()), QStringLiteral("sleep"), QStringLiteral("0.8"), QStringLiteral("click"),
                  QStringLiteral("--repeat"), QStringLiteral("2"),
                  QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("no question for the angle"));
    QCOMPARE(answers.last().title, QStringLiteral("Nastavení úhlu"));
    VQ_WAIT_VERIFY(item->rotation() == -30.0, QString::number(item->rotation()));
    keep(screenOf(item), QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                             + QStringLiteral("-turned"));
}

// A page drawn at 3.78 pixels to the tenth of its unit: the ruler chosen
// from the menu carries the numbers 0 to 15, one every 37.8.
void TestPageInstrumentsXvfb::rulerInThePageScale()
{
    const int page = vq::openTitle->activePageId();
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.prepare(QStringLiteral("select scale from pages where id = ?;")));
    query.addBindValue(page);
    QVERIFY(query.exec() && query.next());
    // The page's own scale, written back at the end so that the tests after this one see the page
    // as it was.
    const QVariant before = query.value(0);
    QVERIFY(query.prepare(QStringLiteral("update pages set scale = ? where id = ?;")));
    query.addBindValue(QStringLiteral("3.78:1"));
    query.addBindValue(page);
    QVERIFY(query.exec());
    // The row is committed first, then the page cache reads it again and the page is shown from
    // it. The wait below makes sure that the new factor has arrived before the ruler is made.
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(std::fabs(vq::openTitle->activePageScaleFactor() - 3.78) < 1e-9,
                   QString::number(vq::openTitle->activePageScaleFactor()));
    QVERIFY(showFromMenu(RulerKind));
    auto *ruler = static_cast<vq::Ruler *>(shown(RulerKind));
    QCOMPARE(ruler->unit(), 3.78);
    // 55.5 of this length carry no scale, as in shownFromMenu. The remaining 600 hold 15.87 steps
    // of 37.8, so 15 is drawn and 16, which would need 604.8, is not.
    QCOMPARE(ruler->innerLength(), 655.5);
    const QString svg = QString::fromUtf8(ruler->svgDocument());
    // The scale's zero stands at x 15, so the tick of the first unit is at 15 + 37.8 = 52.8.
    QVERIFY2(svg.contains(QStringLiteral("<line x1=\"52.8\" y1=\"0\" x2=\"52.8\" y2=\"20\"/>"))
                 && svg.contains(QStringLiteral(">15</text>")) && !svg.contains(QStringLiteral(">16</text>")),
             qPrintable(svg.right(400)));
    // Unturned and near the view's upper left corner, so that the cut-outs of the screen below
    // match bands of the ruler.
    ruler->setRotation(0);
    ruler->setPos(window->view()->mapToScene(QPoint(20, 20)));
    // Numbers in the band under the ticks, one by each big tick.
    QImage shot;
    // Cuts out heights 40 to 56 of the 68 and the left 600 of the 661 units, again without the
    // arrow. The picture is taken anew at each try until the digits are painted.
    VQ_WAIT_VERIFY(((shot = screenOf(ruler)), darkPixels(shot.copy(QRect(0, shot.height() * 40 / 68, shot.width() * 600 / 661,
                                                                           shot.height() * 16 / 68)))
                                                   > 150),
                   QString::number(darkPixels(shot)));
    keep(shot, QStringLiteral("ruler-3.78"));
    QVERIFY(query.prepare(QStringLiteral("update pages set scale = ? where id = ?;")));
    query.addBindValue(before);
    query.addBindValue(page);
    QVERIFY(query.exec());
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    vq::openTitle->showActPage();
}

void TestPageInstrumentsXvfb::rulerEndStopsAtShortest()
{
    QVERIFY(showFromMenu(RulerKind));
    auto *ruler = static_cast<vq::Ruler *>(shown(RulerKind));
    ruler->setRotation(0);
    // Two units past the inner length is still on the ruler, whose picture is 5.5 wider than that
    // length.
    const QPoint end = globalOfItem(ruler, QPointF(ruler->innerLength() + 2, 30));
    const QPoint zero = globalOfItem(ruler, QPointF(0, 30));
    // Aims 200 pixels left of the zero, where the length would be negative without a limit. qMax
    // keeps the pointer on the screen if the ruler stands near the left edge.
    QVERIFY2(drag(end, QPoint(qMax(1, zero.x() - 200), end.y()), 12), qPrintable(lastXdoError));
    QCOMPARE(ruler->innerLength(), 50.0);
    // The drawn width follows the limit as well: 50 + 5.5 = 55.5.
    QVERIFY(QString::fromUtf8(ruler->svgDocument()).contains(QStringLiteral("<svg width=\"55.5\" height=\"68\"")));
    keep(screenOf(ruler), QStringLiteral("ruler-shortest"));
}

void TestPageInstrumentsXvfb::triangleCornerKeepsTopMiddle()
{
    QVERIFY(showFromMenu(TriangleKind));
    auto *triangle = static_cast<vq::TrigRuler *>(shown(TriangleKind));
    triangle->setRotation(0);
    // Wholly in the view, where the earlier drags may have left it partly
    // outside.
    triangle->setPos(window->view()->mapToScene(QPoint(20, 20)));
    // The size is half the long side, which lies on top, so the middle of that side is at (size,
    // 0) and the opposite corner at (size, size).
    const double size = triangle->size();
    // Kept in scene coordinates, because the point's place within the item changes with the size.
    // If the size falls from 300 to 250, the item has to move 50 to the right for this point to
    // stay.
    const QPointF topMiddle = triangle->mapToScene(QPointF(size, 0));
    // Eight units above the tip, so that the press falls on the body and not beside it.
    const QPoint corner = globalOfItem(triangle, QPointF(size, size - 8));
    QVERIFY2(drag(corner, corner - QPoint(0, 90), 10), qPrintable(lastXdoError));
    QGraphicsView *view = window->view();
    // Needed just for the failure message, which tells whether the press was inside the viewport
    // at all.
    const QPoint local = view->viewport()->mapFromGlobal(corner);
    QVERIFY2(triangle->size() < size - 20,
             qPrintable(QStringLiteral("size %1, pressed at %2,%3 of the viewport %4 x %5, zoom %6, at %7")
                            .arg(triangle->size())
                            .arg(local.x())
                            .arg(local.y())
                            .arg(view->viewport()->width())
                            .arg(view->viewport()->height())
                            .arg(triangle->zoom())
                            .arg(pointText(triangle->pos()))));
    const QPointF after = triangle->mapToScene(QPointF(triangle->size(), 0));
    QVERIFY2(QLineF(after, topMiddle).length() < 1e-6, qPrintable(pointText(after) + pointText(topMiddle)));
    keep(screenOf(triangle), QStringLiteral("triangle-resized"));
}

void TestPageInstrumentsXvfb::protractorWindowSelectsBelow()
{
    QVERIFY(showFromMenu(ProtractorKind));
    vq::AbstractSVG *protractor = shown(ProtractorKind);
    protractor->setRotation(0);
    // A point in the protractor's opening. It is kept in scene coordinates, so it stays valid when
    // the page is shown again, and it becomes a pixel shortly before the click.
    const QPointF through = protractor->mapToScene(QPointF(200, 120));
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                         "pen_color, pen_width, created_by) values(?, 'rect', ?, ?, 60, 40, 900, "
                                         "'#ff3060c0', '#ff3060c0', 1, 'ucitel');")));
    query.addBindValue(vq::openTitle->activePageId());
    // The rectangle is 60 by 40, so taking off half of each puts its middle under the point.
    query.addBindValue(int(through.x()) - 30);
    query.addBindValue(int(through.y()) - 20);
    QVERIFY(query.exec());
    const int rectId = query.lastInsertId().toInt();
    QVERIFY(vq::openTitle->commitChanges());
    const QPointF placed = protractor->pos();
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->pageScene()->getFileItemById(rectId), QStringLiteral("no rectangle on the page"));
    // Fetched again, because showing the page may have replaced the item and the old pointer must
    // not be used any more. The place has to be the same, or the click would miss the opening.
    protractor = shown(ProtractorKind);
    QVERIFY(protractor);
    QCOMPARE(protractor->pos(), placed);
    auto *rect = dynamic_cast<QGraphicsItem *>(window->pageScene()->getFileItemById(rectId));
    // Unselected before the click, so that the selection found later can only come from it.
    QVERIFY(rect && !rect->isSelected());
    const QPoint at = globalOf(through);
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(rect->isSelected(), QStringLiteral("the rectangle is not selected"));
    // The click went through: the protractor has neither moved nor been left in the middle of a
    // drag.
    QCOMPARE(protractor->pos(), placed);
    QVERIFY(!protractor->dragging);
}

QTEST_MAIN(TestPageInstrumentsXvfb)
#include "tst_pageinstruments_xvfb.moc"
