// Writing a layer's changed page drawings into the title: one PNG picture of
// the visible pixels and one "freehand" items row per drawing.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "titledb/TitleContext.h"
#include "scene/FreeHandDrawingPicture.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"

#include <QFileInfo>

#include <climits>

namespace vq {

namespace {

const QString freeHandPictureFolder = QStringLiteral("images/user_images");

// The live tiles, columns ascending and rows ascending in a column.
QList<FreeHandTilePicture> freeHandLiveTiles(const FreeHandPageDrawing *drawing)
{
    QList<FreeHandTilePicture> tiles;
    for (const FreeHandTileColumn *column : drawing->columns) {
        for (const FreeHandTile *tile : column->tiles) {
            if (tile->hiddenSince == -1 && !tile->image.isNull())
                tiles.append({column->column, tile->row, tile->image});
        }
    }
    return tiles;
}

// The new "freehand" row of a drawing written to src. Its home flag tells
// where the picture was written (the title's folder or its home copy), as
// every other row's does: whatever copies or moves the title's files finds
// the picture by that flag, not by looking in both folders.
FileItem freeHandRow(int pageId, const FreeHandPlacedPicture &placed, const QString &src,
                     bool home, bool visible)
{
    FileItem row(-1, pageId, QStringLiteral("freehand"), placed.topLeft.x(), placed.topLeft.y(),
                 placed.image.width(), placed.image.height(), src, 907, QStringLiteral("N"),
                 QString(), QString(), QString(), 1, home, QString(), 0, false, false, 0, 0,
                 QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.visible = visible;
    return row;
}

} // namespace

void FreeHandLayer::save()
{
    if (!modified || !openTitle)
        return;
    clearEraserPreview();
    const bool home = titlecontext::homeMode != 0;
    const QString base = titlecontext::docFolderPath(home);
    bool allWritten = true;
    for (auto it = pageDrawings.constBegin(); it != pageDrawings.constEnd(); ++it)
        allWritten = saveDrawing(it.key(), it.value(), home, base) && allWritten;
    // A drawing that could not be written keeps its changes and the layer
    // stays modified, so the title still counts as unsaved.
    if (allWritten) {
        modified = false;
        if (freeHandScene)
            freeHandScene->checkFreeHandSaved();
    }
}

bool FreeHandLayer::saveDrawing(int pageId, FreeHandPageDrawing *drawing, bool home,
                                const QString &base)
{
    bool written = true;
    if (drawing->rowId == -1 || drawing->changedSinceSave())
        written = writeDrawing(pageId, drawing, home, base);
    if (drawing->rowId != -1 && drawing->visible != drawing->storedVisible) {
        drawing->storedVisible = drawing->visible;
        openTitle->setItemHidden(drawing->rowId, drawing->visible);
    }
    return written;
}

bool FreeHandLayer::writeDrawing(int pageId, FreeHandPageDrawing *drawing, bool home,
                                 const QString &base)
{
    const QList<FreeHandTilePicture> tiles = freeHandLiveTiles(drawing);
    if (tiles.isEmpty() && drawing->rowId == -1)
        return true;
    const FreeHandPlacedPicture placed = composeFreeHandPicture(tiles);

    // A stored source comes from the title: it is written over only while it
    // stays inside the folder; otherwise the drawing gets a new file.
    QString path;
    if (drawing->rowId != -1 && !drawing->source.isEmpty()
        && (drawing->storedHome == home || drawing->homeFolder == home))
        path = resolveInside(base, drawing->source);
    const bool newFile = path.isEmpty();
    if (newFile) {
        if (!makePathOrWarn(base + freeHandPictureFolder))
            return false;
        path = safeUniqueFilePath(base + freeHandPictureFolder + QStringLiteral("/fh%1.png").arg(pageId));
    }
    QString reason;
    if (!writeFreeHandPicture(path, placed.image, &reason)) {
        reportFreeHandWriteFailure(path, reason);
        return false;
    }
    QString src = newFile ? freeHandPictureFolder + QLatin1Char('/') + QFileInfo(path).fileName()
                          : drawing->source;
    if (drawing->rowId == -1) {
        FileItem row = freeHandRow(pageId, placed, src, home, drawing->visible);
        const int id = openTitle->insertItem(row, pageId);
        if (id < 1)
            return false;
        drawing->rowId = id;
        drawing->storedVisible = drawing->visible;
    } else {
        openTitle->setItemPos(drawing->rowId, placed.topLeft.x(), placed.topLeft.y());
        openTitle->setItemSize(drawing->rowId, placed.image.width(), placed.image.height());
        if (newFile || drawing->storedHome != home)
            openTitle->setItemSrc(drawing->rowId, home, src);
    }
    // The drawing follows its row, so that the next save writes the same file.
    drawing->source = src;
    drawing->storedHome = home;
    drawing->homeFolder = home;
    drawing->rememberSaved();
    return true;
}

} // namespace vq
