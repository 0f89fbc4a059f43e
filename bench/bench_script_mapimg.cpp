// One page-script run of q.mapImg cutting a 2400 x 1600 picture into three
// 800 x 1600 image items of the page, against memcpy of the same strips row
// by row in the same program run; each as a median of the rounds, and their
// ratio. Rounds alternate two different sources so that every round changes
// every pixel of the targets.

#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "BenchTitle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstring>

namespace {

const int mapRounds = 5;
const int mapWidth = 2400;
const int mapHeight = 1600;
const int mapTargets = 3;

QImage mapPicture(int width, int height, int seed)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x + seed) & 0xff, (y * 3 + seed) & 0xff, (x ^ y ^ seed) & 0xff);
    }
    return picture;
}

double mapScriptMs(int source, const QList<int> &targets)
{
    vq::ScriptHost host(1);
    const QString script = QStringLiteral("q.mapImg(%1, %2, %3, %4);")
                               .arg(source)
                               .arg(targets.at(0))
                               .arg(targets.at(1))
                               .arg(targets.at(2));
    QElapsedTimer clock;
    clock.start();
    host.run(script);
    return clock.nsecsElapsed() / 1.0e6;
}

double mapMemcpyMs(const QImage &source, QList<QImage> &targets)
{
    QElapsedTimer clock;
    clock.start();
    int offset = 0;
    for (QImage &target : targets) {
        const int cols = qMin(target.width(), source.width() - offset);
        const int rows = qMin(target.height(), source.height());
        for (int r = 0; r < rows; ++r)
            std::memcpy(target.scanLine(r), source.constScanLine(r) + size_t(offset) * 4, size_t(cols) * 4);
        offset += target.width();
    }
    return clock.nsecsElapsed() / 1.0e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir pictures;
    if (!dir.isValid() || !pictures.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    if (!benchOpenTitleWithPages(path, QStringLiteral("bench-script-map"), 1)
        || !benchCommitTitle(QStringLiteral("bench-script-map")))
        return 1;
    vq::MainWindow::setDocFolder(dir.path(), 0);
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen())
        return 1;
    vq::openTitle = title;
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    auto *view = new QGraphicsView;
    view->resize(1100, 800);
    auto *scene = new vq::VarnelScene(view, 2400, 1600, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    window->setPageScene(scene);
    QApplication::processEvents();

    const QImage sources[2] = {mapPicture(mapWidth, mapHeight, 0), mapPicture(mapWidth, mapHeight, 77)};
    int sourceIds[2] = {0, 0};
    QList<int> targetIds;
    for (int i = 0; i < 2; ++i) {
        const QString file = QDir(pictures.path()).filePath(QStringLiteral("zdroj%1.png").arg(i));
        vq::ImageItem *item = sources[i].save(file) ? window->insertImageFile(nullptr, 1, file, 0, 0) : nullptr;
        if (!item)
            return 1;
        sourceIds[i] = item->id;
    }
    for (int i = 0; i < mapTargets; ++i) {
        const QString file = QDir(pictures.path()).filePath(QStringLiteral("cil%1.png").arg(i));
        vq::ImageItem *item = mapPicture(mapWidth / mapTargets, mapHeight, 200 + i).save(file)
                                  ? window->insertImageFile(nullptr, 1, file, 800.0 * i, 0)
                                  : nullptr;
        if (!item)
            return 1;
        targetIds << item->id;
    }

    QList<double> script;
    QList<double> baseline;
    QList<QImage> copies;
    for (int i = 0; i < mapTargets; ++i)
        copies << mapPicture(mapWidth / mapTargets, mapHeight, 200 + i);
    for (int round = 0; round < mapRounds; ++round) {
        script << mapScriptMs(sourceIds[round % 2], targetIds);
        baseline << mapMemcpyMs(sources[round % 2], copies);
    }
    const double scriptMs = benchMedian(script);
    const double copyMs = benchMedian(baseline);
    QTextStream out(stdout);
    out << "q.mapImg of a " << mapWidth << " x " << mapHeight << " picture onto " << mapTargets
        << " image items: " << QString::number(scriptMs, 'f', 2) << " ms; memcpy of the same strips: "
        << QString::number(copyMs, 'f', 3) << " ms; ratio " << QString::number(copyMs > 0 ? scriptMs / copyMs : 0.0, 'f', 1)
        << " (fill steps " << window->itemTable.size() << ")\n";
    window->clearItemTable();
    window->setPageScene(nullptr);
    delete view;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
