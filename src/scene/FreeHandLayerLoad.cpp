// Loading a stored "freehand" row into the layer's tiles.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "titledb/FileItem.h"
#include "util/PathConfinement.h"

#include <QImageReader>

namespace vq {

namespace {

// The row's picture, or a null image. The path comes from the title, so it
// must stay inside the folder, and the picture is measured before it is
// decoded: one larger than the page's free-hand area is refused.
QImage readStoredDrawing(const QString &folder, const QString &src, const QSize &limit)
{
    const QString path = resolveInside(folder, src);
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > limit.width() || size.height() > limit.height())
        return QImage();
    QImage picture;
    if (!reader.read(&picture))
        return QImage();
    return picture;
}

// The page's free-hand area in layer pixels, held inside the int range.
QSize drawingLimit(const FreeHandScene *scene)
{
    if (!scene)
        return QSize(1 << 15, 1 << 15);
    const qint64 across = (qint64(scene->lastFreeHandTile().x()) - scene->firstFreeHandTile().x() + 1) * 256;
    const qint64 down = (qint64(scene->lastFreeHandTile().y()) - scene->firstFreeHandTile().y() + 1) * 256;
    const qint64 most = 1 << 30;
    return QSize(int(qMin(across, most)), int(qMin(down, most)));
}

int floorDiv256(int v)
{
    return v >= 0 ? v / 256 : -((-v + 255) / 256);
}

} // namespace

void FreeHandLayer::loadDrawing(const FileItem &row)
{
    FreeHandPageDrawing *target = drawing(row.pgId);
    if (target) {
        if (target->rowId == row.id)
            return;
        clearEraserPreview();
        const bool hadSomethingToSave = target->hasSomethingToSave();
        target->dropTiles();
        target->rowId = row.id;
        target->visible = row.visible;
        target->storedVisible = row.visible;
        if (hadSomethingToSave)
            updateModified();
    } else {
        target = new FreeHandPageDrawing(row.id, row.visible);
        pageDrawings.insert(row.pgId, target);
    }
    target->storedHome = row.home;
    const QString titleFolder = MainWindow::docFolderPath(false);
    target->homeFolder = row.home || NetUtils::isFileMissing(row.src, titleFolder);

    QImage picture = readStoredDrawing(MainWindow::docFolderPath(target->homeFolder), row.src,
                                       drawingLimit(freeHandScene));
    if (picture.isNull()) {
        target->source.clear();
        return;
    }
    target->source = row.src;
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.width() == 1 && picture.height() == 1 && qAlpha(picture.pixel(0, 0)) == 0)
        return;

    const int left = row.left;
    const int top = row.top;
    const int firstColumn = floorDiv256(left);
    const int lastColumn = floorDiv256(left + picture.width() - 1);
    const int firstRow = floorDiv256(top);
    const int lastRow = floorDiv256(top + picture.height() - 1);
    const QRect pictureRect(0, 0, picture.width(), picture.height());
    for (int column = firstColumn; column <= lastColumn; ++column) {
        FreeHandTileColumn *entry = nullptr;
        for (int tileRow = firstRow; tileRow <= lastRow; ++tileRow) {
            QImage image(256, 256, QImage::Format_ARGB32);
            image.fill(0);
            const QRect wanted = QRect(256 * column - left, 256 * tileRow - top, 256, 256)
                                     .intersected(pictureRect);
            bool visiblePixel = false;
            for (int y = wanted.top(); y <= wanted.bottom(); ++y) {
                const QRgb *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                QRgb *to = reinterpret_cast<QRgb *>(image.scanLine(y - (256 * tileRow - top)));
                for (int x = wanted.left(); x <= wanted.right(); ++x) {
                    to[x - (256 * column - left)] = from[x];
                    visiblePixel = visiblePixel || qAlpha(from[x]) > 0;
                }
            }
            if (!visiblePixel)
                continue;
            if (!entry) {
                entry = new FreeHandTileColumn(column);
                target->columns.append(entry);
            }
            FreeHandTile *tile = new FreeHandTile(tileRow, -1);
            tile->image = image;
            entry->tiles.append(tile);
        }
    }
    target->rememberSaved();
}

} // namespace vq
