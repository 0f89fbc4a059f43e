// 10,000 chained free-hand segments drawn by one page-script run
// (q.drawFreeHand, each starting where the last ended, so one stroke) into
// the page scene's layer, against appending the same segments to a
// QPainterPath in the same program run; each as a median of the rounds, and
// their ratio.

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

namespace {

const int scriptSegments = 10000;
const int scriptRounds = 5;

// The zig-zag of the script: step i of a band across the page, in whole
// pixels as scripts pass them.
QPoint scriptPathPoint(int i)
{
    return QPoint(40 + (i * 4) % 900, 120 + int(std::lround(30 * std::sin(i / 10.0))));
}

const char scriptText[] =
    "var px = 40, py = 120;\n"
    "for (var i = 1; i <= %1; ++i) {\n"
    "  var x = 40 + (i * 4) %% 900, y = 120 + Math.round(30 * Math.sin(i / 10));\n"
    "  q.drawFreeHand(px, py, x - px, y - py, '#ffc80000', 6);\n"
    "  px = x; py = y;\n"
    "}\n";

// steps: the undo steps the run made (1 when the segments made one stroke).
double scriptRunMs(vq::VarnelScene *scene, int page, int *steps)
{
    scene->clearFreeHand(QString(), page);
    scene->finishStroke(page);
    const int before = scene->freeHandUndoCount;
    const QString script = QString::fromLatin1(scriptText).replace(QLatin1String("%%"), QLatin1String("%"))
                               .replace(QLatin1String("%1"), QString::number(scriptSegments));
    vq::ScriptHost host(1);
    QElapsedTimer clock;
    clock.start();
    host.run(script);
    scene->finishStroke(page);
    const double ms = clock.nsecsElapsed() / 1.0e6;
    *steps = scene->freeHandUndoCount - before;
    return ms;
}

double pathAppendMs()
{
    QElapsedTimer clock;
    clock.start();
    QPainterPath path(scriptPathPoint(0));
    for (int i = 1; i <= scriptSegments; ++i)
        path.lineTo(scriptPathPoint(i));
    const double ms = clock.nsecsElapsed() / 1.0e6;
    // Read back, so that the appends are not thrown away.
    return path.elementCount() == scriptSegments + 1 ? ms : -1;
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
    if (!benchOpenTitleWithPages(path, QStringLiteral("bench-script-ink"), 1)
        || !benchCommitTitle(QStringLiteral("bench-script-ink")))
        return 1;
    vq::titlecontext::setDocFolder(dir.path(), 0);
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen())
        return 1;
    vq::openTitle = title;
    vq::MainWindow *window = vq::MainWindow::instance();
    auto *view = new QGraphicsView;
    view->resize(1100, 800);
    auto *scene = new vq::VarnelScene(view, 1024, 768, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    window->setPageScene(scene);
    QApplication::processEvents();
    const int page = title->activePageId();

    QList<double> script;
    int steps = 0;
    QList<double> baseline;
    for (int round = 0; round < scriptRounds; ++round) {
        script << scriptRunMs(scene, page, &steps);
        baseline << pathAppendMs();
    }
    const double scriptMs = benchMedian(script);
    const double pathMs = benchMedian(baseline);
    QTextStream out(stdout);
    out << scriptSegments << " chained drawFreeHand segments in one script run: " << QString::number(scriptMs, 'f', 2)
        << " ms (" << QString::number(1000.0 * scriptMs / scriptSegments, 'f', 2) << " us a segment, " << steps
        << " undo step); "
        << "QPainterPath appends of the same segments: " << QString::number(pathMs, 'f', 3) << " ms; ratio "
        << QString::number(pathMs > 0 ? scriptMs / pathMs : 0.0, 'f', 1) << "\n";
    window->setPageScene(nullptr);
    delete view;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
