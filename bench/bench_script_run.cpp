// Click-runs of a page script of ten calls on "q", 50, 200 and 800 in a
// row, as the program makes them (a new host with its web page, its
// confinement and API object, the include text read from the title, the
// evaluation, the host before it let go). Each run starts from a clean
// script context, so the floor for the same job in the same process is a
// fresh confined QWebPage per click with "q" added and the same include and
// text evaluated; beside it, for scale, the page reset to an empty document
// and evaluated again (clean globals without a new page), and the text
// evaluated again in one page kept alive (globals carried over: not the same
// job). Prints the time per click-run of each at each size, the ratio to the
// floor, the spread of the program's time per click-run over the sizes and
// the click-run as a share of a 16.7 ms frame.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>

#include <algorithm>
#include <memory>

namespace {

const int scriptBenchRounds = 3;

const char *const scriptBenchText =
    "q.move(1, 1, 0); q.move(1, -1, 0); q.getX(1); q.getY(1); q.isVisible(1);"
    " q.setLayer(1, 5); q.isLayer(1, 5); q.set('k', 'v'); q.get('k'); q.itemId(1);";

// The milliseconds of each of the rounds of clicks runs of the work.
template <typename Work>
double perClickMs(int clicks, Work work)
{
    QList<double> rounds;
    for (int round = 0; round < scriptBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int click = 0; click < clicks; ++click)
            work();
        rounds << timer.nsecsElapsed() / 1e6 / clicks;
    }
    return benchMedian(rounds);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!benchMakeEmptyTitle(path, QStringLiteral("Skripty"), 800, 600)) {
        QTextStream(stderr) << "could not make the title\n";
        return 1;
    }
    auto *title = new vq::VarnelFile(path);
    vq::openTitle = title;
    {
        QSqlQuery query;
        query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                  "values(1, 1, 'rect', 10, 20, 100, 50, 3)"));
        query.exec(QStringLiteral("insert into items(id, pg_id, type, name, src, left, top, width, height, layer) "
                                  "values(2, 1, 'script', 'include', 'function f_help(a) { return a; }', 0, 0, 20, "
                                  "20, 1)"));
    }
    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    vq::MainWindow::instance()->setPageScene(scene);
    title->createSceneItem(scene, vq::VarnelFile::getItem(1));

    const QString text = QString::fromLatin1(scriptBenchText);
    vq::ScriptHost *slot = nullptr;
    std::unique_ptr<QWebPage> fresh;
    QWebPage reset;
    vq::isolateWebPage(&reset);
    vq::ScriptFunc resetApi(1);
    QWebPage kept;
    vq::ScriptFunc keptApi(1);
    kept.mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), &keptApi);
    // Warm every path once: the first page of the process loads WebKit.
    vq::ScriptHost::runFor(slot, 1, text);

    QList<double> perClick;
    for (const int clicks : {50, 200, 800}) {
        const double program = perClickMs(clicks, [&]() { vq::ScriptHost::runFor(slot, 1, text); });
        const double floor = perClickMs(clicks, [&]() {
            std::unique_ptr<QWebPage> page(new QWebPage);
            vq::isolateWebPage(page.get());
            vq::ScriptFunc api(1);
            page->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), &api);
            page->mainFrame()->evaluateJavaScript(vq::VarnelFile::includeScript() + QLatin1Char('\n') + text);
            fresh = std::move(page);
        });
        fresh.reset();
        const double cleared = perClickMs(clicks, [&]() {
            reset.mainFrame()->setHtml(QString());
            reset.mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), &resetApi);
            reset.mainFrame()->evaluateJavaScript(vq::VarnelFile::includeScript() + QLatin1Char('\n') + text);
        });
        const QString composed = vq::VarnelFile::includeScript() + QLatin1Char('\n') + text;
        const double same = perClickMs(clicks, [&]() { kept.mainFrame()->evaluateJavaScript(composed); });
        perClick << program;
        out << clicks << " click-runs of ten calls, median of " << scriptBenchRounds << ": program "
            << QString::number(program, 'f', 3) << " ms a run, fresh confined page "
            << QString::number(floor, 'f', 3) << " ms, ratio " << QString::number(program / floor, 'f', 2)
            << "; page reset to an empty document " << QString::number(cleared, 'f', 3)
            << " ms, page kept alive " << QString::number(same, 'f', 3) << " ms; click-run "
            << QString::number(program / 16.7 * 100, 'f', 1) << " % of a 16.7 ms frame\n";
        out.flush();
    }
    vq::ScriptHost::release(slot);
    const BenchSpread spread = benchSpread(perClick);
    const double low = spread.low;
    const double high = spread.high;
    out << "program time per click-run over the sizes: " << QString::number(low, 'f', 3) << " to "
        << QString::number(high, 'f', 3) << " ms, spread +-" << QString::number(spread.percent, 'f', 1)
        << " %\n";

    vq::MainWindow::instance()->setPageScene(nullptr);
    delete scene;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
