// One ink segment on the path a 200 Hz pen takes: a pointer move through
// the page scene's penMoveEvent into the user's layer, then the touched part
// of the page view repainted off screen. Three cases: the steady state
// (segments in tiles the stroke has already touched), the first touch of a
// tile in a step (its state is pushed as PNG before it changes), and the
// highlighter (the tile recomposed from its overlay). Each as a median in
// microseconds, as a share of the pen's 5 ms period, and as a ratio against
// a plain antialiased QPainter line of the same length and width into one
// 256 x 256 ARGB picture measured in the same run.

#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandLayer.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

namespace {

const double inkPenPeriodUs = 5000.0;
const int inkSegments = 400;
const double inkStepPx = 4.0;    // a brisk hand at 200 samples a second
const int inkPenWidth = 6;

struct InkBench
{
    QGraphicsView *view = nullptr;
    vq::VarnelScene *scene = nullptr;
    int page = 0;
};

// A pen move from a to b as the scene gets it, then the touched part of
// the view painted at once.
double inkMoveUs(InkBench &bench, const QPointF &a, const QPointF &b)
{
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setLastScenePos(a);
    move.setScenePos(b);
    move.setButtons(Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    bench.scene->penMoveEvent(QString(), bench.page, &move);
    const QRect touched = bench.view->mapFromScene(QRectF(a, b).normalized().adjusted(-8, -8, 8, 8)).boundingRect();
    bench.view->viewport()->repaint(touched);
    return clock.nsecsElapsed() / 1000.0;
}

void inkPress(InkBench &bench, const QPointF &at)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(at);
    press.setButton(Qt::LeftButton);
    bench.scene->penPressEvent(QString(), bench.page, &press);
}

// The point of the zig-zag path after i steps within a band of the page.
QPointF inkPath(int i, double top)
{
    const double x = 40 + std::fmod(i * inkStepPx, 900.0);
    return QPointF(x, top + 30 * std::sin(i / 10.0));
}

QList<double> inkSteady(InkBench &bench, int tool)
{
    vq::windowtoolbars::graphics()->selectTool(tool);
    QList<double> times;
    inkPress(bench, inkPath(0, 120));
    // A first pass touches the tiles; the measured pass runs in them.
    for (int i = 1; i <= inkSegments; ++i)
        inkMoveUs(bench, inkPath(i - 1, 120), inkPath(i, 120));
    for (int i = 1; i <= inkSegments; ++i)
        times << inkMoveUs(bench, inkPath(i - 1, 120), inkPath(i, 120));
    bench.scene->finishStroke(bench.page);
    return times;
}

// Each measured segment crosses into a tile that holds ink but that the
// step has not touched yet.
QList<double> inkFirstTouch(InkBench &bench)
{
    vq::windowtoolbars::graphics()->selectTool(3);
    // Ink in every tile of the band first.
    inkPress(bench, QPointF(10, 300));
    for (int x = 10; x < 1000; x += 4)
        inkMoveUs(bench, QPointF(x, 300), QPointF(x + 4, 300));
    bench.scene->finishStroke(bench.page);
    QList<double> times;
    for (int round = 0; round < 60; ++round) {
        const double y = 290 + (round % 10);
        const double edge = 256.0 * (1 + round % 3);
        inkPress(bench, QPointF(edge - 6, y));
        times << inkMoveUs(bench, QPointF(edge - 6, y), QPointF(edge + 2, y));
        bench.scene->finishStroke(bench.page);
    }
    return times;
}

QList<double> inkBaseline(double width)
{
    QImage picture(256, 256, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    QPen pen(QColor(200, 0, 0), width, Qt::SolidLine, Qt::RoundCap);
    QList<double> times;
    for (int i = 1; i <= inkSegments; ++i) {
        const QPointF a(20 + std::fmod((i - 1) * inkStepPx, 200.0), 128);
        const QPointF b = a + QPointF(inkStepPx, 1);
        QElapsedTimer clock;
        clock.start();
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawLine(a, b);
        painter.end();
        times << clock.nsecsElapsed() / 1000.0;
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    if (!benchOpenTitleWithPages(path, QStringLiteral("bench-ink"), 1) || !benchCommitTitle(QStringLiteral("bench-ink")))
        return 1;
    vq::titlecontext::setDocFolder(dir.path(), 0);
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen())
        return 1;
    vq::openTitle = title;
    vq::MainWindow::instance();
    InkBench bench;
    bench.page = title->activePageId();
    bench.view = new QGraphicsView;
    bench.view->resize(1100, 800);
    bench.scene = new vq::VarnelScene(bench.view, 1024, 768, nullptr, nullptr, 0, QString(), 50);
    bench.view->setScene(bench.scene);
    bench.view->show();
    QApplication::processEvents();
    bench.scene->setDrawingPen(QColor(200, 0, 0), inkPenWidth);

    const double baseline = benchMedian(inkBaseline(inkPenWidth));
    QTextStream out(stdout);
    out << "one ink segment (" << inkStepPx << " px, pen " << inkPenWidth
        << "), median of the rounds; baseline: plain QPainter line into 256 x 256 ARGB = " << baseline << " us\n";
    auto report = [&](const char *name, const QList<double> &times) {
        const double median = benchMedian(times);
        out << QString::asprintf("%-34s %9.1f us  %6.2f %% of the 5 ms period  %8.1f x baseline%s\n", name, median,
                                 100.0 * median / inkPenPeriodUs, baseline > 0 ? median / baseline : 0.0,
                                 median > inkPenPeriodUs ? "  EXCEEDS THE PERIOD" : "");
    };
    report("steady state", inkSteady(bench, 3));
    report("first touch of a tile in a step", inkFirstTouch(bench));
    bench.scene->setDrawingPen(QColor(255, 255, 0, 112), 20);
    report("highlighter", inkSteady(bench, 10));
    delete bench.view;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
