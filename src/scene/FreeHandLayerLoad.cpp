// Loading a stored "freehand" row into the layer's tiles.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "scene/FreeHandDrawingPicture.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "titledb/FileItem.h"

namespace vq {

namespace {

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
    QString relative = row.src;
    target->homeFolder = NetUtils::isItemFileInHome(row.home, relative, row.createdBy);

    // The src comes from the title: the picture is read only inside the
    // folder and only when its header tells a size within the page's area.
    QImage picture;
    QString reason;
    if (!readFreeHandPicture(titlecontext::docFolderPath(target->homeFolder), row.src,
                             drawingLimit(freeHandScene), &picture, &reason)) {
        target->source.clear();
        return;
    }
    target->source = row.src;
    FreeHandTileColumn *entry = nullptr;
    for (const FreeHandTilePicture &piece : splitFreeHandPicture(picture, row.left, row.top)) {
        if (!entry || entry->column != piece.column) {
            entry = new FreeHandTileColumn(piece.column);
            target->columns.append(entry);
        }
        FreeHandTile *tile = new FreeHandTile(piece.row, -1);
        tile->image = piece.image;
        entry->tiles.append(tile);
    }
    target->rememberSaved();
}

} // namespace vq
