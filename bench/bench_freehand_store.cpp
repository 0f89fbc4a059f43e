// Saving and loading the free-hand drawing of a 1600 x 1200 page at
// free-hand scale 2 (3200 x 2400 layer pixels, 13 x 10 tiles) through the
// layer's save and load, against writing and reading the same picture with
// plain QImage PNG in the same run; prints both times and their ratio.

#include "items/FreeHandTile.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int storeBenchRounds = 7;
const QSize storeBenchPage(1600, 1200);
const double storeBenchScale = 2;

// Handwriting-like strokes over the whole page: a few hundred curved lines.
void storeBenchDraw(vq::FreeHandLayer *layer, int pageId)
{
    const QSize area = storeBenchPage * storeBenchScale;
    // Adding 255 rounds up to whole tiles: 3200 gives 3455 / 256 = 13 columns and 2400 gives 2655
    // / 256 = 10 rows.
    const int columns = (area.width() + 255) / 256;
    const int rows = (area.height() + 255) / 256;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            vq::FreeHandTile *tile = layer->tileAt(pageId, c, r, 1);
            QPainter painter(&tile->image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Moves the page origin so that tile (c, r) shows its own 256-pixel part. Each tile
            // draws all strokes and its image clips them, so lines run on unbroken across tile
            // borders.
            painter.translate(-256 * c, -256 * r);
            painter.setPen(QPen(QColor(20, 40, 200), 5, Qt::SolidLine, Qt::RoundCap));
            // Forty lines, 60 pixels apart, from y = 20 to y = 2360, which stays within the 2400
            // pixels of height.
            for (int line = 0; line < 40; ++line) {
                const int y = line * 60 + 20;
                QPainterPath path(QPointF(40, y));
                for (int x = 40; x < area.width() - 40; x += 80)
                    path.quadTo(x + 20, y - 25 + (x * 7 + line * 13) % 50, x + 40, y + (x % 3) * 4);
                painter.drawPath(path);
            }
        }
    }
    // The strokes went straight into the tile images and not through a call of the layer, so its
    // modified state is brought up to date here. The save loop does the same after its own change.
    layer->updateModifiedFor(layer->drawing(pageId));
}

QString storeBenchMs(double seconds)
{
    return QString::number(seconds * 1000, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    // Set only when the caller chose no platform, and before QApplication is created, because the
    // platform plugin is picked there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    if (!benchMakeEmptyTitle(path, QStringLiteral("Bench"), storeBenchPage.width(), storeBenchPage.height()))
        return 1;
    vq::titlecontext::setDocFolder(dir.path(), 0);
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen())
        return 1;
    vq::openTitle = title;
    const int pageId = title->activePageId();

    vq::FreeHandScene scene;
    scene.setFreeHandScale(storeBenchScale);
    scene.setFreeHandPageRect(QRectF(QPointF(0, 0), QSizeF(storeBenchPage)));
    vq::FreeHandLayer *layer = scene.layerFor(QString());
    storeBenchDraw(layer, pageId);

    QList<double> saves;
    QList<double> loads;
    // The first drawing used 1 for every tile, so the changes of the rounds count on from 2.
    int step = 2;
    for (int round = 0; round < storeBenchRounds; ++round) {
        // One small change makes the drawing something to save again.
        QPainter(&layer->tileAt(pageId, 0, 0, step++)->image).fillRect(round, 0, 1, 1, Qt::black);
        layer->updateModifiedFor(layer->drawing(pageId));
        QElapsedTimer clock;
        clock.start();
        layer->save();
        saves << clock.nsecsElapsed() / 1e9;

        // Read after the save, with the row id the drawing then holds, and outside both timed
        // stretches.
        vq::FileItem row = vq::VarnelFile::getItem(layer->drawing(pageId)->rowId);
        // A new scene for each round starts without the drawing, so the load cannot profit from
        // tiles of an earlier round. Its scale and page rectangle are set before the clock
        // restarts and are not timed.
        vq::FreeHandScene other;
        other.setFreeHandScale(storeBenchScale);
        other.setFreeHandPageRect(QRectF(QPointF(0, 0), QSizeF(storeBenchPage)));
        clock.restart();
        other.layerFor(QString())->loadDrawing(row);
        loads << clock.nsecsElapsed() / 1e9;
    }

    // The layer's saved picture is read back as the input of the plain PNG rounds, so both sides
    // handle the same pixels. A null image means that no readable file is there.
    const QString picturePath = dir.filePath(QStringLiteral("images/user_images/fh%1.png").arg(pageId));
    const QImage picture(picturePath);
    if (picture.isNull()) {
        out << "the drawing was not written\n";
        return 1;
    }
    const QString plainPath = dir.filePath(QStringLiteral("plain.png"));
    QList<double> plainSaves;
    QList<double> plainLoads;
    for (int round = 0; round < storeBenchRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        picture.save(plainPath, "PNG");
        plainSaves << clock.nsecsElapsed() / 1e9;
        clock.restart();
        const QImage back(plainPath);
        plainLoads << clock.nsecsElapsed() / 1e9;
        // A failed read gives a null image of size 0 x 0, which ends the run here before its time
        // enters the figures.
        if (back.size() != picture.size())
            return 1;
    }
    const double save = benchMedian(saves), plainSave = benchMedian(plainSaves);
    const double load = benchMedian(loads), plainLoad = benchMedian(plainLoads);
    out << "picture " << picture.width() << " x " << picture.height() << "\n";
    out << "save: layer " << storeBenchMs(save) << " ms, QImage PNG " << storeBenchMs(plainSave)
        << " ms, ratio " << QString::number(save / plainSave, 'f', 2) << "\n";
    out << "load: layer " << storeBenchMs(load) << " ms, QImage PNG " << storeBenchMs(plainLoad)
        << " ms, ratio " << QString::number(load / plainLoad, 'f', 2) << "\n";
    // Cleared before the delete so that the global never points at a deleted title. The scene is a
    // local of main and is destroyed only afterwards, with no title open.
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
