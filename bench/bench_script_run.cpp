// One click-run of a page script of ten calls on "q", as the program makes
// it (a new host with its web page and API object, the include text read
// from the title, the evaluation), beside the same text evaluated again in
// one page kept alive. Prints both medians, their ratio and the click-run as
// a share of a 16.7 ms frame.

#include "BenchMedian.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>

namespace {

const int scriptBenchRounds = 200;

const char *const scriptBenchText =
    "q.move(1, 1, 0); q.move(1, -1, 0); q.getX(1); q.getY(1); q.isVisible(1);"
    " q.setLayer(1, 5); q.isLayer(1, 5); q.set('k', 'v'); q.get('k'); q.itemId(1);";

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::MainWindow::setDocFolder(dir.path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Skripty");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(path, doc);
        made.commitChanges();
    }
    auto *title = new vq::VarnelFile(path);
    vq::openTitle = title;
    QSqlQuery query;
    query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                              "values(1, 1, 'rect', 10, 20, 100, 50, 3)"));
    query.exec(QStringLiteral("insert into items(id, pg_id, type, name, src, left, top, width, height, layer) "
                              "values(2, 1, 'script', 'include', 'function f_help(a) { return a; }', 0, 0, 20, "
                              "20, 1)"));
    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    vq::MainWindow::instance()->setPageScene(scene);
    title->createSceneItem(scene, vq::VarnelFile::getItem(1));

    const QString text = QString::fromLatin1(scriptBenchText);
    QList<double> clickRuns;
    vq::ScriptHost *slot = nullptr;
    for (int round = 0; round < scriptBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        vq::ScriptHost::runFor(slot, 1, text);
        clickRuns << timer.nsecsElapsed() / 1e6;
    }
    vq::ScriptHost::release(slot);

    QWebPage kept;
    vq::ScriptFunc api(1);
    kept.mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), &api);
    const QString composed = vq::VarnelFile::includeScript() + QLatin1Char('\n') + text;
    QList<double> keptRuns;
    for (int round = 0; round < scriptBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        kept.mainFrame()->evaluateJavaScript(composed);
        keptRuns << timer.nsecsElapsed() / 1e6;
    }

    const double click = benchMedian(clickRuns);
    const double same = benchMedian(keptRuns);
    out << "script of ten calls, median of " << scriptBenchRounds << " runs: click-run "
        << QString::number(click, 'f', 3) << " ms, in a page kept alive " << QString::number(same, 'f', 3)
        << " ms, ratio " << QString::number(click / same, 'f', 1) << ", click-run "
        << QString::number(click / 16.7 * 100, 'f', 1) << " % of a 16.7 ms frame\n";

    vq::MainWindow::instance()->setPageScene(nullptr);
    delete scene;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
