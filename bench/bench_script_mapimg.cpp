// One page-script run of q.mapImg cutting a picture into three image items of
// the page (strips of a third of its width each), beside the floor of the
// same job in the same run: the source read from its PNG file (the page
// holds only its shown copy), the strips copied into the targets as they are
// at hand, and every changed target kept as an undo step, a PNG in memory at
// the fastest compression. Three sizes (600 x 400, 1200 x 800 and
// 2400 x 1600 pixels); the time per megapixel of both as a median of the
// rounds, and their ratio. Rounds alternate two different sources so that
// every round changes every pixel of the targets.
//
// Undo steps are compressed in the floor too: kept whole, sixteen steps of
// the largest size would hold 250 MB. What the program does beyond the floor:
// it reads each target back from its newest undo step (a PNG decode each),
// compresses the steps at the PNG default, and tells the page's items to
// show the new pictures.

#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstring>

namespace {

const int mapRounds = 5;
const QSize mapSizes[] = {QSize(600, 400), QSize(1200, 800), QSize(2400, 1600)};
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

// The floor: the source decoded from its file, the strips copied row by
// row, each target kept as a PNG at the fastest compression.
double mapFloorMs(const QString &sourceFile, QList<QImage> &targets, QList<QByteArray> &steps)
{
    QElapsedTimer clock;
    clock.start();
    const QImage source = QImage(sourceFile).convertToFormat(QImage::Format_ARGB32);
    int offset = 0;
    steps.clear();
    for (QImage &target : targets) {
        const int cols = qMin(target.width(), source.width() - offset);
        const int rows = qMin(target.height(), source.height());
        for (int r = 0; r < rows; ++r)
            std::memcpy(target.scanLine(r), source.constScanLine(r) + size_t(offset) * 4, size_t(cols) * 4);
        offset += target.width();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        writer.setCompression(1);
        writer.write(target);
        steps << png;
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
    vq::titlecontext::setDocFolder(dir.path(), 0);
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

    QTextStream out(stdout);
    QList<double> perMegapixel;
    for (const QSize &size : mapSizes) {
        const int width = size.width();
        const int height = size.height();
        const QImage sources[2] = {mapPicture(width, height, 0), mapPicture(width, height, 77)};
        QString sourceFiles[2];
        int sourceIds[2] = {0, 0};
        QList<int> targetIds;
        for (int i = 0; i < 2; ++i) {
            sourceFiles[i] = QDir(pictures.path()).filePath(QStringLiteral("zdroj%1_%2.png").arg(width).arg(i));
            vq::ImageItem *item = sources[i].save(sourceFiles[i])
                                      ? window->insertImageFile(nullptr, 1, sourceFiles[i], 0, 0)
                                      : nullptr;
            if (!item)
                return 1;
            sourceIds[i] = item->id;
        }
        for (int i = 0; i < mapTargets; ++i) {
            const QString file = QDir(pictures.path()).filePath(QStringLiteral("cil%1_%2.png").arg(width).arg(i));
            vq::ImageItem *item = mapPicture(width / mapTargets, height, 200 + i).save(file)
                                      ? window->insertImageFile(nullptr, 1, file, 800.0 * i, 0)
                                      : nullptr;
            if (!item)
                return 1;
            targetIds << item->id;
        }

        QList<double> script;
        QList<double> floor;
        QList<QImage> copies;
        QList<QByteArray> steps;
        for (int i = 0; i < mapTargets; ++i)
            copies << mapPicture(width / mapTargets, height, 200 + i);
        const int before = window->itemTable.size();
        for (int round = 0; round < mapRounds; ++round) {
            script << mapScriptMs(sourceIds[round % 2], targetIds);
            floor << mapFloorMs(sourceFiles[round % 2], copies, steps);
        }
        const double megapixels = width * height / 1.0e6;
        const double scriptMs = benchMedian(script) / megapixels;
        const double floorMs = benchMedian(floor) / megapixels;
        perMegapixel << scriptMs;
        out << "q.mapImg of a " << width << " x " << height << " picture onto " << mapTargets
            << " image items: " << QString::number(scriptMs, 'f', 2) << " ms per megapixel; source decoded, strips "
            << "copied, fast PNG undo steps: " << QString::number(floorMs, 'f', 2) << " ms per megapixel; ratio "
            << QString::number(floorMs > 0 ? scriptMs / floorMs : 0.0, 'f', 2) << " (items with undo steps "
            << window->itemTable.size() - before << ")\n";
        out.flush();
    }
    const double least = *std::min_element(perMegapixel.begin(), perMegapixel.end());
    const double most = *std::max_element(perMegapixel.begin(), perMegapixel.end());
    out << "program time per megapixel over the sizes: from " << QString::number(least, 'f', 2) << " to "
        << QString::number(most, 'f', 2) << " ms (" << QString::number((most / least - 1) * 100, 'f', 0)
        << " % above the least)\n";
    window->clearItemTable();
    window->setPageScene(nullptr);
    delete view;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
