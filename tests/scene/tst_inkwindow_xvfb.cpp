// The pen in the real main window on an X display, driven as a user drives
// it: the pointer and keys come from xdotool as X events, the screen is read
// back with ImageMagick's import and the saved rows with the sqlite3 tool.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/ColPalToolBar.h"
#include "scene/FreeHandLayer.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "tools/Ruler.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QFileInfo>
#include <QGraphicsItem>
#include <QSlider>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>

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

} // namespace

class TestInkWindow : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void penStrokeUndoSaveReopen();
    void undoTakesBackInOrder();
    void eraserHighlighterFill();
    void strokeAlongRulerBecomesLine();

private:
    bool xdo(const QStringList &args);
    QImage screenShot();
    QPoint globalOf(const QPointF &scenePos) const;
    // Presses at from, moves there in 20 steps with the button held, releases.
    bool stroke(const QPointF &from, const QPointF &to);
    // The same along the points, 10 steps a leg, in one press.
    bool polyline(const QList<QPointF> &points);
    bool key(const QString &keys);
    // Screenshots until every point shows its colour; the failure text, or
    // empty when they all did.
    QString waitForColours(const QList<QPair<QPointF, QColor>> &expected);

    QTemporaryDir shots;
    QString lastXdoError;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    const QColor paper = QColor(255, 255, 255);
    const QColor red = QColor(255, 0, 0);
};

void TestInkWindow::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    answerer.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("inkoust"), QStringLiteral("Inkoust")));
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

void TestInkWindow::cleanupTestCase()
{
    if (window)
        window->hide();
    answerer.reset();
}

bool TestInkWindow::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

QImage TestInkWindow::screenShot()
{
    return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
}

QPoint TestInkWindow::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

bool TestInkWindow::stroke(const QPointF &from, const QPointF &to)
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

bool TestInkWindow::polyline(const QList<QPointF> &points)
{
    const QPoint start = globalOf(points.first());
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
              QString::number(start.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int leg = 1; leg < points.size(); ++leg) {
        for (int i = 1; i <= 10; ++i) {
            const QPoint at = globalOf(points.at(leg - 1) + (points.at(leg) - points.at(leg - 1)) * (i / 10.0));
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
                return false;
        }
    }
    return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool TestInkWindow::key(const QString &keys)
{
    window->activateWindow();
    vqtest::waitUntil([this]() { return window->isActiveWindow(); });
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QString TestInkWindow::waitForColours(const QList<QPair<QPointF, QColor>> &expected)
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
    QString src;
    QVERIFY2(vqtest::waitUntil([&]() {
                 const vqtest::CliResult rows = vqtest::sqliteCli(
                     titlePath, QStringLiteral("select src from items where type = 'freehand' and created_by = "
                                               "'ucitel';"));
                 src = rows.out.trimmed();
                 return rows.ok && !src.isEmpty();
             }),
             "no freehand row of the user after Ctrl+S");
    QVERIFY2(!src.contains(QLatin1Char('\n')), qPrintable(src));
    QVERIFY2(QFileInfo(titleFolder + QLatin1Char('/') + src).size() > 0, qPrintable(src));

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
    if (!vq::prefs.flag(1))
        vq::prefs.flags.toggle(1);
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
    QVERIFY2(polyline(circle), qPrintable(lastXdoError));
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
    const QList<QLineF> edges = scene->ruler()->edgeLines();
    QVERIFY(edges.size() >= 2);
    // Just outside the ruler's lower edge, along it.
    const QLineF edge = edges.at(1);
    const QPointF normal = QPointF(-(edge.dy()), edge.dx()) / edge.length();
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

QTEST_MAIN(TestInkWindow)
#include "tst_inkwindow_xvfb.moc"
