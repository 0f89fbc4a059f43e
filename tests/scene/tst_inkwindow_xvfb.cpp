// The pen in the real main window on an X display, driven as a user drives
// it: the pointer and keys come from xdotool as X events, the screen is read
// back with ImageMagick's import and the saved rows with the sqlite3 tool.
#include "ColourRegion.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "RunWithTimeout.h"
#include "XdoDriver.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandLayer.h"
#include "scene/MacroRec.h"
#include "scene/ToolsSnapshot.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "scene/ZoomAnimDelegate.h"
#include "tools/Ruler.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <cmath>

#include <functional>
#include <memory>

namespace {

bool inkNear(QRgb pixel, const QColor &expected, int tolerance = 40)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString inkText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The pixels of the colour that lie on a diagonal run of it (two pixels on
// either side down to the right), so that a few dots of the colour in tool
// bar icons do not count; of those, the largest touching group, so that the
// page's thumbnail in the page list does not count either.
QRect diagonalInkBox(const QImage &shot, const QColor &ink)
{
    const auto on = [&](int x, int y) { return shot.valid(x, y) && inkNear(shot.pixel(x, y), ink, 30); };
    return vqtest::largestRegionBox(shot.size(), [&](int x, int y) {
        return on(x, y) && on(x - 2, y - 2) && on(x - 1, y - 1) && on(x + 1, y + 1) && on(x + 2, y + 2);
    });
}

// The share of the rectangle's pixels near the colour.
double inkShare(const QImage &shot, const QRect &area, const QColor &ink)
{
    int near = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            ++all;
            near += shot.valid(x, y) && inkNear(shot.pixel(x, y), ink) ? 1 : 0;
        }
    return all ? double(near) / all : 0;
}

bool pictureHasInk(const QImage &picture, const QColor &ink)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 200 && inkNear(picture.pixel(x, y), ink, 30))
                return true;
    return false;
}

} // namespace

// The main window on the title and the ways a user's hand reaches it.
class InkWindowBase : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

protected:
    // The title in the main window, 1100 x 850, at zoom 1 around (400, 300).
    void openInkWindow();
    void arrangeInkWindow();
    void closeInkWindow();
    bool xdo(const QStringList &args);
    QImage screenShot();
    QPoint globalOf(const QPointF &scenePos) const;
    // Presses at from, moves there in 20 steps with the button held, releases.
    bool stroke(const QPointF &from, const QPointF &to);
    // The same along the points, 10 steps a leg unless told, in one press.
    bool polyline(const QList<QPointF> &points, int stepsPerLeg = 10);
    bool key(const QString &keys);
    // The picture path of the user's one freehand row once the picture is
    // ready; empty when that did not come.
    QString savedDrawing(const std::function<bool(const QString &path)> &ready);
    // Moves the pointer there and clicks.
    bool tap(const QPoint &global);
    // Screenshots until every point shows its colour; the failure text, or
    // empty when they all did.
    QString waitForColours(const QList<QPair<QPointF, QColor>> &expected);

    QTemporaryDir shots;
    QString lastXdoError;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    const QColor paper = QColor(255, 255, 255);
    const QColor red = QColor(255, 0, 0);
};

class TestInkWindow : public InkWindowBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { closeInkWindow(); }
    void penStrokeUndoSaveReopen();
    void undoTakesBackInOrder();
    void eraserHighlighterFill();
    void strokeAlongRulerBecomesLine();
    void strokeShownAfterRestart();
    void touchPenZoomsFirst();
    void macroRecordsRulerAndStroke();
};

// Run by the desktop run in a process of its own, its main window built for
// the touch interface with the free-hand scale 2.
class TestInkTouch : public InkWindowBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { closeInkWindow(); }
    void penPressZoomsThenDraws();
};

void TestInkWindow::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    openInkWindow();
}

void TestInkTouch::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // The window and its page view read these when they are built.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.freeHandScale = 2;
    vq::prefs.tabletToolsSize = 40;
    openInkWindow();
    QVERIFY(vq::prompts::isTouchInterface());
}

void InkWindowBase::openInkWindow()
{
    answerer.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("inkoust"), QStringLiteral("Inkoust")));
    arrangeInkWindow();
}

void InkWindowBase::arrangeInkWindow()
{
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    QVERIFY(vqtest::waitUntil([this]() { return window->isActiveWindow(); }));
    vq::VarnelView *view = window->view();
    view->setTransform(QTransform());
    view->centerOn(QPointF(400, 300));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("5"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
}

void InkWindowBase::closeInkWindow()
{
    if (window)
        window->hide();
    answerer.reset();
}

bool InkWindowBase::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

QImage InkWindowBase::screenShot()
{
    return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
}

QPoint InkWindowBase::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

bool InkWindowBase::stroke(const QPointF &from, const QPointF &to)
{
    const QPoint start = globalOf(from);
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
              QString::number(start.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int i = 1; i <= 20; ++i) {
        const QPoint at = globalOf(from + (to - from) * (i / 20.0));
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
            return false;
    }
    return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool InkWindowBase::polyline(const QList<QPointF> &points, int stepsPerLeg)
{
    const QPoint start = globalOf(points.first());
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
              QString::number(start.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int leg = 1; leg < points.size(); ++leg) {
        for (int i = 1; i <= stepsPerLeg; ++i) {
            const QPoint at =
                globalOf(points.at(leg - 1) + (points.at(leg) - points.at(leg - 1)) * (double(i) / stepsPerLeg));
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
                return false;
        }
    }
    return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

QString InkWindowBase::savedDrawing(const std::function<bool(const QString &path)> &ready)
{
    QString src;
    const bool saved = vqtest::waitUntil([&]() {
        const vqtest::CliResult rows = vqtest::sqliteCli(
            titlePath, QStringLiteral("select src from items where type = 'freehand' and created_by = 'ucitel';"));
        src = rows.out.trimmed();
        return rows.ok && !src.isEmpty() && !src.contains(QLatin1Char('\n'))
               && ready(titleFolder + QLatin1Char('/') + src);
    });
    return saved ? src : QString();
}

bool InkWindowBase::tap(const QPoint &global)
{
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                QString::number(global.y())})
           && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

bool InkWindowBase::key(const QString &keys)
{
    window->activateWindow();
    vqtest::waitUntil([this]() { return window->isActiveWindow(); });
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QString InkWindowBase::waitForColours(const QList<QPair<QPointF, QColor>> &expected)
{
    QString seen;
    const bool all = vqtest::waitUntil([&]() {
        const QImage shot = screenShot();
        seen.clear();
        bool ok = !shot.isNull();
        for (const auto &point : expected) {
            const QPoint at = globalOf(point.first);
            const QRgb pixel = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
            if (!inkNear(pixel, point.second)) {
                ok = false;
                seen += QStringLiteral("at (%1, %2) %3 instead of %4; ")
                            .arg(point.first.x())
                            .arg(point.first.y())
                            .arg(inkText(pixel), inkText(point.second.rgb()));
            }
        }
        return ok;
    });
    return all ? QString() : seen;
}

void TestInkWindow::penStrokeUndoSaveReopen()
{
    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    const QPointF from(150, 120), to(450, 420);
    QList<QPair<QPointF, QColor>> drawn;
    for (int i = 1; i <= 5; ++i) {
        const QPointF on = from + (to - from) * (i / 6.0);
        drawn << qMakePair(on, red) << qMakePair(on + QPointF(10, 0), paper);
    }
    QVERIFY2(stroke(from, to), qPrintable(lastXdoError));
    QString failure = waitForColours(drawn);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Ctrl+Z takes the stroke back: paper again.
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastXdoError));
    QList<QPair<QPointF, QColor>> blank;
    for (const auto &point : drawn)
        blank << qMakePair(point.first, paper);
    failure = waitForColours(blank);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Drawn again and saved with Ctrl+S: the user's row and its picture.
    QVERIFY2(stroke(from, to), qPrintable(lastXdoError));
    failure = waitForColours(drawn);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastXdoError));
    const QString src =
        savedDrawing([](const QString &path) { return QFileInfo(path).size() > 0; });
    QVERIFY2(!src.isEmpty(), "no freehand row of the user with its picture after Ctrl+S");

    // The drawing comes back from the title when the page is shown afresh.
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearFreeHandStrokes();
    failure = waitForColours(blank);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    vq::openTitle->showActPage();
    failure = waitForColours(drawn);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestInkWindow::undoTakesBackInOrder()
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearFreeHandStrokes();
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                           "brush_color, pen_color, pen_width, expose_layer, created_by) values(?, 'rect', 500, 100, "
                                           "150, 100, 20, '#ff0000ff', '#ff0000ff', 1, 0, 'ucitel');"),
                            {vq::openTitle->activePageId()})
            > 0);
    vq::openTitle->showActPage();
    const QColor blue(0, 0, 255);
    QString failure = waitForColours({qMakePair(QPointF(575, 150), blue)});
    QString items = QStringLiteral(" rows %1 scene items %2 page %3 scene page %4")
                        .arg(vq::VarnelFile::readItems(-1, vq::openTitle->activePageId()).size())
                        .arg(window->varnelScene()->items().size())
                        .arg(vq::openTitle->activePageId())
                        .arg(window->varnelScene()->pageId());
    for (QGraphicsItem *item : window->varnelScene()->items())
        if (auto *row = dynamic_cast<vq::FileItem *>(item))
            items += row->type + QLatin1Char(' ');
    QVERIFY2(failure.isEmpty(), qPrintable(failure + items));

    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    QVERIFY2(stroke(QPointF(100, 350), QPointF(300, 350)), qPrintable(lastXdoError));
    // The rectangle dragged down by 150 with the select tool.
    trigger("actionToolArrow");
    QVERIFY2(stroke(QPointF(575, 150), QPointF(575, 300)), qPrintable(lastXdoError));
    trigger("actionToolFreeHand");
    QVERIFY2(stroke(QPointF(100, 500), QPointF(300, 500)), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(QPointF(200, 350), red), qMakePair(QPointF(575, 300), blue),
                              qMakePair(QPointF(575, 150), paper), qMakePair(QPointF(200, 500), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(QPointF(200, 500), paper), qMakePair(QPointF(575, 300), blue),
                              qMakePair(QPointF(200, 350), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("first undo: ") + failure));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(QPointF(575, 150), blue), qMakePair(QPointF(575, 300), paper),
                              qMakePair(QPointF(200, 350), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("second undo: ") + failure));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(QPointF(200, 350), paper), qMakePair(QPointF(575, 150), blue)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("third undo: ") + failure));
}

void TestInkWindow::eraserHighlighterFill()
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearFreeHandStrokes();
    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    QVERIFY2(stroke(QPointF(100, 560), QPointF(400, 560)), qPrintable(lastXdoError));
    QString failure = waitForColours({qMakePair(QPointF(250, 560), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The eraser dragged across the stroke leaves paper.
    vq::prefs.eraserMode = false;
    // The preference as the settings dialog offers it; the test's settings
    // are empty.
    vq::prefs.eraserWidthMul = 3;
    trigger("actionToolEraser");
    QVERIFY2(stroke(QPointF(250, 520), QPointF(250, 590)), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(QPointF(250, 560), paper), qMakePair(QPointF(150, 560), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // In mode "all" a press on one's own rectangle asks the delete question.
    vq::prefs.eraserMode = true;
    if (!vq::prefs.flag(vq::PrefFlag::confirmDelete))
        vq::prefs.flags.toggle(vq::PrefFlag::confirmDelete);
    answerer->clear();
    QVERIFY2(stroke(QPointF(575, 150), QPointF(575, 152)), qPrintable(lastXdoError));
    QVERIFY2(vqtest::waitUntil([this]() { return answerer->sawText(QStringLiteral("")) && !answerer->shown().isEmpty(); }),
             "no delete question");
    QCOMPARE(answerer->last().title, QStringLiteral("Mazání"));
    vq::prefs.eraserMode = false;

    // A highlighter stroke crossing itself: the crossing is no darker.
    trigger("actionToolHighLighter");
    window->colPalToolBarObj->setPenColor(vq::highlighterColor);
    window->colPalToolBarObj->penWidthSlider()->setValue(16);
    QVERIFY2(polyline({QPointF(100, 250), QPointF(300, 450), QPointF(300, 250), QPointF(100, 450)}),
             qPrintable(lastXdoError));
    QRgb crossing = 0, beside = 0;
    const bool same = vqtest::waitUntil([&]() {
        const QImage shot = screenShot();
        crossing = shot.pixel(globalOf(QPointF(200, 350)));
        beside = shot.pixel(globalOf(QPointF(150, 300)));
        return !inkNear(beside, paper, 8) && inkNear(crossing, QColor(beside), 6);
    });
    QVERIFY2(same, qPrintable(QStringLiteral("crossing %1, beside %2").arg(inkText(crossing), inkText(beside))));

    // The fill tool inside a drawn closed circle fills it.
    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    QList<QPointF> circle;
    for (int i = 0; i <= 24; ++i)
        circle << QPointF(620 + 70 * std::cos(i * M_PI / 12), 420 + 70 * std::sin(i * M_PI / 12));
    // Its legs are 18 px long: two moves a leg close it as well as ten, and
    // each move is a run of xdotool.
    QVERIFY2(polyline(circle, 2), qPrintable(lastXdoError));
    trigger("actionToolFill");
    const QColor green(0, 160, 0);
    window->colPalToolBarObj->setPenColor(green);
    QVERIFY2(stroke(QPointF(620, 420), QPointF(620, 420)), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(QPointF(620, 420), green), qMakePair(QPointF(600, 400), green),
                              qMakePair(QPointF(690, 420), red), qMakePair(QPointF(720, 420), paper)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    trigger("actionToolArrow");
}

void TestInkWindow::strokeAlongRulerBecomesLine()
{
    vq::VarnelScene *scene = window->varnelScene();
    vq::prefs.rulerLineType = 0;
    QAction *rulerAction = window->formAction("actionShowRuler");
    QVERIFY(rulerAction);
    rulerAction->setChecked(false);
    trigger("actionShowRuler");
    QVERIFY(rulerAction->isChecked());
    QVERIFY(scene->ruler());
    const QList<QLineF> edges = scene->ruler()->drawingEdgesInScene();
    QVERIFY(edges.size() >= 2);
    // Just outside the ruler's lower edge, along it: the edges run clockwise
    // round the strip, the bottom first, so its outside lies to its left.
    const QLineF edge = edges.at(0);
    const QPointF normal = QPointF(edge.dy(), -(edge.dx())) / edge.length();
    const QPointF from = edge.pointAt(0.2) + normal * 4;
    const QPointF to = edge.pointAt(0.7) + normal * 4;
    const int before = vqtest::lastItemId();
    const int stepsBefore = scene->freeHandUndoCount;
    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    QVERIFY2(stroke(from, to), qPrintable(lastXdoError));
    QVERIFY2(vqtest::waitUntil([&]() { return vqtest::lastItemId() > before; }), "no row for the stroke");
    QSqlQuery row;
    row.prepare(QStringLiteral("select type, layer from items where id = ?"));
    row.addBindValue(vqtest::lastItemId());
    QVERIFY(row.exec() && row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("line"));
    QCOMPARE(row.value(1).toInt(), 112);
    // The free-hand stroke itself was taken back: no step stays for it.
    QCOMPARE(scene->freeHandUndoCount, stepsBefore);
    trigger("actionShowRuler");
    QVERIFY(!scene->ruler());
    trigger("actionToolArrow");
}

void TestInkWindow::strokeShownAfterRestart()
{
    // A stroke in a colour nothing else on the page has, saved with Ctrl+S.
    // The pen, whatever tool was on before.
    window->graphicsToolBarObj->selectTool(3);
    const QColor purple(140, 30, 200);
    window->colPalToolBarObj->setPenColor(purple);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    QVERIFY2(stroke(QPointF(480, 150), QPointF(730, 400)), qPrintable(lastXdoError));
    QString failure = waitForColours({qMakePair(QPointF(605, 275), purple)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastXdoError));
    const QString src =
        savedDrawing([&](const QString &path) { return pictureHasInk(QImage(path), purple); });
    QVERIFY2(!src.isEmpty(), "the user's saved drawing has no stroke after Ctrl+S");

    // This window lets the title go; the program starts again on it.
    bool closed = false;
    QVERIFY(window->closeOpenTitle(&closed));
    QVERIFY(closed);
    window->hide();
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program.setWorkingDirectory(QDir::currentPath());
    program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    QVERIFY2(program.waitForStarted(vqtest::waitMs), qPrintable(program.errorString()));

    // The stroke on its page: a diagonal as wide as high, its colour along
    // the middle and not beside it (where the page's rectangle may be).
    QString seen = QStringLiteral("no screenshot");
    const bool shown = vqtest::waitUntil([&]() {
        if (program.state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended with %1").arg(program.exitCode());
            return true;
        }
        const QImage shot = screenShot();
        const QRect box = diagonalInkBox(shot, purple);
        seen = QStringLiteral("stroke box %1, %2 %3 x %4; ")
                   .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
        if (box.width() < 100 || qAbs(box.width() - box.height()) > box.width() / 8)
            return false;
        bool ok = true;
        for (int i = 1; i <= 5; ++i) {
            const QPoint on = box.topLeft() + QPoint(box.width() * i / 6, box.height() * i / 6);
            const QPoint beside = on + QPoint(box.width() / 4, 0);
            if (!inkNear(shot.pixel(on), purple) || inkNear(shot.pixel(beside), purple)) {
                seen += QStringLiteral("at %1, %2 %3, beside %4; ")
                            .arg(on.x()).arg(on.y()).arg(inkText(shot.pixel(on)), inkText(shot.pixel(beside)));
                ok = false;
            }
        }
        return ok;
    });
    const bool running = program.state() != QProcess::NotRunning;
    program.terminate();
    if (!program.waitForFinished(vqtest::waitMs))
        program.kill();
    QVERIFY2(shown && running, qPrintable(seen));

    // This window takes the title again for the checks that follow.
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true) && vq::openTitle);
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("the title's page is not shown again"));
    arrangeInkWindow();
}

void TestInkWindow::touchPenZoomsFirst()
{
    // The touch interface is chosen when the main window is built: a
    // process of its own on the same display.
    window->hide();
    QString output;
    QVERIFY2(vqtest::runTestProgramAgain(QStringLiteral("FOLVEX_INK_TOUCH"), &output), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestInkTouch::penPressZoomsThenDraws()")), qPrintable(output));
}

// The macro bar records the ruler shown from its action and one pen stroke
// of a single move; stopping writes one script item at the view centre,
// which plays both back when it is clicked in player mode.
void TestInkWindow::macroRecordsRulerAndStroke()
{
    // The touch case before hid the window.
    arrangeInkWindow();
    trigger("actionToolArrow");
    trigger("actionStartMacroRec");
    QVERIFY(window->macroRecToolBar);
    auto *record = window->macroRecToolBar->findChild<QToolButton *>(QStringLiteral("macroRecButton"));
    QVERIFY(record);
    VQ_WAIT_VERIFY(record->isVisible(), QStringLiteral("the macro bar is not shown"));
    QVERIFY2(tap(record->mapToGlobal(record->rect().center())), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(window->macroRecorder && window->macroRecorder->isRecording(),
                   QStringLiteral("the recording did not start"));

    QAction *rulerAction = window->formAction("actionShowRuler");
    rulerAction->setEnabled(true);
    rulerAction->setChecked(false);
    rulerAction->trigger();
    VQ_WAIT_VERIFY(window->varnelScene()->ruler(), QStringLiteral("no ruler"));
    // The recorder looks at the instruments only every other tick.
    VQ_WAIT_VERIFY(window->macroRecorder->buildScript().contains(QLatin1String("q.showRuler(")),
                   window->macroRecorder->buildScript());

    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    const QPointF from(200, 420), to(420, 520);
    const QPoint start = globalOf(from), end = globalOf(to);
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
                  QString::number(start.y())}),
             qPrintable(lastXdoError));
    QVERIFY2(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}), qPrintable(lastXdoError));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QString::number(end.x()), QString::number(end.y())}),
             qPrintable(lastXdoError));
    QVERIFY2(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(lastXdoError));
    const QList<QPair<QPointF, QColor>> drawn{qMakePair((from + to) / 2, red), qMakePair(from * 0.25 + to * 0.75, red)};
    QString failure = waitForColours(drawn);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The recorder writes the stroke at its next tick.
    VQ_WAIT_VERIFY(window->varnelScene()->strokeRecordingList()
                       && window->varnelScene()->strokeRecordingList()->isEmpty(),
                   QStringLiteral("the stroke was not taken by the recorder"));

    trigger("actionToolArrow");
    // The button stops through the bar's own action: the menu's stop
    // command, which the edition hides, is not needed.
    const QPointF centre = window->viewCenterScenePos();
    QVERIFY2(tap(record->mapToGlobal(record->rect().center())), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!window->macroRecorder->isRecording(),
                   QStringLiteral("the recording did not stop; the button holds %1 (%2), visible %3, at %4,%5")
                       .arg(record->defaultAction() ? record->defaultAction()->objectName() : QStringLiteral("none"))
                       .arg(record->isEnabled() ? "enabled" : "disabled")
                       .arg(record->isVisible())
                       .arg(record->mapToGlobal(record->rect().center()).x())
                       .arg(record->mapToGlobal(record->rect().center()).y()));

    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastXdoError));
    vqtest::CliResult rows;
    VQ_WAIT_VERIFY((rows = vqtest::sqliteCli(titlePath, QStringLiteral("select left, top, src from items "
                                                                         "where type = 'script';")))
                       .ok
                       && rows.out.contains(QLatin1String("time_0();")),
                   rows.out + rows.err);
    const QString out = rows.out;
    QVERIFY2(out.startsWith(QStringLiteral("%1|%2|time_0();").arg(int(centre.x() - 16)).arg(int(centre.y() - 16))),
             qPrintable(out));
    QVERIFY2(out.count(QStringLiteral("q.showRuler(")) == 1, qPrintable(out));
    QVERIFY2(out.count(QStringLiteral("q.drawFreeHand(")) == 1, qPrintable(out));
    const QRegularExpressionMatch rulerLine =
        QRegularExpression(QStringLiteral("q\\.showRuler\\((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+),")).match(out);
    QVERIFY2(rulerLine.hasMatch(), qPrintable(out));
    const QPointF rulerAt(rulerLine.captured(1).toDouble(), rulerLine.captured(2).toDouble());
    const double rulerAngle = rulerLine.captured(3).toDouble();

    // The stroke and the ruler put away; in player mode a click on the new
    // item plays them back.
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearFreeHandStrokes();
    rulerAction->trigger();
    VQ_WAIT_VERIFY(!scene->ruler(), QStringLiteral("the ruler stayed"));
    QList<QPair<QPointF, QColor>> blank;
    for (const auto &point : drawn)
        blank << qMakePair(point.first, paper);
    failure = waitForColours(blank);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("before the replay: ") + failure));
    QAction *player = window->formAction("actionModePlayer");
    QVERIFY(player);
    player->setEnabled(true);
    if (!player->isChecked())
        player->trigger();
    QVERIFY(window->isPlayerMode());
    const QPoint item = globalOf(QPointF(int(centre.x() - 16) + 16, int(centre.y() - 16) + 16));
    QVERIFY2(tap(item), qPrintable(lastXdoError));
    failure = waitForColours(drawn);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the replay: ") + failure));
    vq::ToolsSnapshot placed;
    VQ_WAIT_VERIFY((placed = vq::ToolsSnapshot::take(scene)).ruler.present
                       && qAbs(placed.ruler.x - rulerAt.x()) <= 1 && qAbs(placed.ruler.y - rulerAt.y()) <= 1
                       && qAbs(placed.ruler.angle - rulerAngle) <= 1,
                   QStringLiteral("ruler present %1 at %2, %3 angle %4; recorded %5, %6 angle %7")
                       .arg(placed.ruler.present)
                       .arg(placed.ruler.x)
                       .arg(placed.ruler.y)
                       .arg(placed.ruler.angle)
                       .arg(rulerAt.x())
                       .arg(rulerAt.y())
                       .arg(rulerAngle));
    player->trigger();
}

void TestInkTouch::penPressZoomsThenDraws()
{
    vq::VarnelView *view = window->view();
    QCOMPARE(view->transform().m11(), 1.0);
    // The pen, whatever tool was on before.
    window->graphicsToolBarObj->selectTool(3);
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    const int page = vq::openTitle->activePageId();
    const auto inked = [&]() {
        const vq::FreeHandLayer *layer = window->varnelScene()->findLayer(QStringLiteral("ucitel"));
        return layer && layer->drawing(page);
    };

    // The first press zooms in around the finger and draws nothing; the
    // orange button shows at the top right.
    const QPointF target(300, 250);
    QVERIFY2(tap(globalOf(target)), qPrintable(lastXdoError));
    vq::ZoomAnimDelegate *delegate = view->zoomAnimDelegate();
    VQ_WAIT_VERIFY(view->transform().m11() == 2.0 && !delegate->isRunning(),
                   QStringLiteral("scale %1").arg(view->transform().m11()));
    auto *button = view->findChild<QToolButton *>(QStringLiteral("zoomOutButton"));
    QVERIFY(button);
    const QRect buttonArea(button->mapToGlobal(QPoint(0, 0)), button->size());
    QVERIFY2(buttonArea.right() > view->viewport()->mapToGlobal(QPoint(view->viewport()->width() * 3 / 4, 0)).x()
                 && buttonArea.top() <= view->viewport()->mapToGlobal(QPoint(0, 10)).y(),
             "the button is not at the top right of the page view");
    const QColor orange(255, 165, 0);
    double share = 0;
    QVERIFY2(vqtest::waitUntil([&]() {
                 share = inkShare(screenShot(), buttonArea, orange);
                 return share > 0.3;
             }),
             qPrintable(QStringLiteral("orange on %1 of the button").arg(share)));
    QString failure = waitForColours({qMakePair(target, paper)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(!inked(), "the zooming press drew");

    // The next press draws, at the new zoom.
    QVERIFY2(stroke(target, target + QPointF(60, 60)), qPrintable(lastXdoError));
    failure = waitForColours({qMakePair(target + QPointF(30, 30), red), qMakePair(target + QPointF(40, 30), paper)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(inked());
    QCOMPARE(view->transform().m11(), 2.0);

    // The orange button zooms back out and goes.
    QVERIFY2(tap(buttonArea.center()), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(view->transform().m11() == 1.0 && !delegate->isRunning() && !button->isVisible(),
                   QStringLiteral("scale %1, button %2").arg(view->transform().m11()).arg(button->isVisible()));
    QVERIFY2(vqtest::waitUntil([&]() {
                 share = inkShare(screenShot(), buttonArea, orange);
                 return share < 0.05;
             }),
             qPrintable(QStringLiteral("orange on %1 of the button's place").arg(share)));
    failure = waitForColours({qMakePair(target + QPointF(30, 30), red), qMakePair(target + QPointF(45, 30), paper)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    if (qEnvironmentVariableIsSet("FOLVEX_INK_TOUCH")) {
        TestInkTouch touch;
        return QTest::qExec(&touch, argc, argv);
    }
    TestInkWindow desktop;
    return QTest::qExec(&desktop, argc, argv);
}
#include "tst_inkwindow_xvfb.moc"
