// Erasing the layer's tiles and the eraser preview.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "scene/EraserPreviewBackup.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandSegmentTiles.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/HighlighterOverlay.h"

#include <QPainter>

namespace vq {

namespace {

// Erases a square at a point or the hexagon swept along a segment, and previews the eraser without
// recording a step. Both erasing methods scale scene points to layer pixels, end the preview, save
// each tile's state once per step and compare a cleared copy with the tile's picture. A tile left
// fully transparent is taken out, which may delete it and its column, so tile pointers must not be
// used after that. The preview changes pictures and shown flags in place, so it has to be undone
// before real erasing reads the tiles.
const QRectF wholeTile(0, 0, 256, 256);

// The image with the shape cleared to transparent (no antialiasing).
template<typename Draw>
QImage clearedCopy(const QImage &image, Draw draw)
{
    // Painting goes to a deep copy, so the caller can still compare the result with the untouched
    // original.
    QImage copy = image.copy();
    QPainter painter(&copy);
    // In this mode covered pixels become transparent whatever the brush colour; the brush only
    // makes the shape filled. A pen would widen the shape by its outline.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::black));
    draw(painter);
    painter.end();
    return copy;
}

QImage rectClearedCopy(const QImage &image, const QRectF &rect)
{
    return clearedCopy(image, [&rect](QPainter &painter) { painter.drawRects(&rect, 1); });
}

} // namespace

template<typename Visit>
void FreeHandLayer::visitTileRange(FreeHandPageDrawing *drawing, const QPoint &first,
                                   const QPoint &last, Visit visit)
{
    // Last column and row first: a visit may delete the tile and its column.
    for (int c = drawing->columnIndexFor(last.x()); c >= 0; --c) {
        FreeHandTileColumn *column = drawing->columns.at(c);
        if (column->column < first.x())
            break;
        for (int t = column->tileIndexFor(last.y()); t >= 0; --t) {
            FreeHandTile *tile = column->tiles.at(t);
            // Rows ascend, so the remaining tiles all lie above the range.
            if (tile->row < first.y())
                break;
            // A visit that deletes the column's last tile deletes the column.
            const bool lastOfColumn = column->tiles.size() == 1;
            visit(column, tile);
            // The size had to be read before the visit, as the column may be gone now. contains
            // compares only the pointer and does not follow it. Deleting one of several tiles
            // leaves the lower indices valid because the loop runs downwards.
            if (lastOfColumn && !drawing->columns.contains(column))
                break;
        }
    }
}

bool FreeHandLayer::prepareForErasing(FreeHandTile *tile, int step)
{
    // A second pass of the same step finds the earlier state already saved, so one undo takes back
    // the whole stroke.
    if (tile->stamp == step)
        return true;
    if (tile->hiddenSince != -1)
        return false;
    tile->pushState();
    tile->stamp = step;
    return true;
}

void FreeHandLayer::takeOutWhole(FreeHandPageDrawing *drawing, FreeHandTileColumn *column,
                                 FreeHandTile *tile, int step)
{
    // The tile may be deleted next, so its overlay must not stay behind under its pointer.
    delete overlays.take(tile);
    // A tile drawn in step 4 and wiped in step 5 is hidden since 5 and keeps its earlier picture
    // for undo; one made and wiped in step 4 has no earlier state and is deleted.
    if (tile->popState(step))
        drawing->deleteTile(column, tile);
}

bool FreeHandLayer::applyErased(FreeHandPageDrawing *drawing, FreeHandTileColumn *column,
                                FreeHandTile *tile, const QImage &erased, int step)
{
    // Erasing where there is no ink leaves the copy equal to the picture and does not count as a
    // change.
    if (erased == tile->image)
        return false;
    if (isTransparentTile(erased))
        takeOutWhole(drawing, column, tile, step);
    else
        tile->image = erased;
    return true;
}

bool FreeHandLayer::eraseAt(int pageId, const QPointF &center, int step, double size)
{
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found || !found->visible)
        return false;
    clearEraserPreview();
    const double s = scale();
    // At scale 2, size 10 at (130, 50) gives a square of side 20 from (250, 90), which reaches x
    // 270 and so visits columns 0 and 1. In column 1 its local left edge is -6.
    const double a = size * s;
    const double x0 = center.x() * s - a / 2;
    const double y0 = center.y() * s - a / 2;
    bool changed = false;
    visitTileRange(found, tileIndex(x0, y0), tileIndex(x0 + a, y0 + a),
                   [&](FreeHandTileColumn *column, FreeHandTile *tile) {
                       if (!prepareForErasing(tile, step))
                           return;
                       const QRectF square(x0 - 256.0 * column->column, y0 - 256.0 * tile->row, a, a);
                       // A tile wholly under the eraser needs no painting or comparison.
                       if (square.contains(wholeTile)) {
                           takeOutWhole(found, column, tile, step);
                           changed = true;
                           return;
                       }
                       if (applyErased(found, column, tile, rectClearedCopy(tile->image, square), step))
                           changed = true;
                   });
    return changed;
}

bool FreeHandLayer::eraseAlong(int pageId, const QPointF &from, const QPointF &to, int step,
                               double size)
{
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found || !found->visible)
        return false;
    clearEraserPreview();
    const double s = scale();
    QPolygonF hexagon;
    QPointF corner1, corner2;
    const QList<QPoint> tiles = freeHandSegmentTiles(from * s, to * s, size * s, hexagon, corner1, corner2);
    bool changed = false;
    for (const QPoint &at : tiles) {
        // Looked up afresh for each place, because erasing an earlier tile may have deleted this
        // column.
        FreeHandTileColumn *column = found->columnOf(at.x());
        FreeHandTile *tile = column ? column->tileOfRow(at.y()) : nullptr;
        if (!tile || !prepareForErasing(tile, step))
            continue;
        // The hexagon is in layer pixels; for tile (2, 1) it moves by (-512, -256) into the tile's
        // own pixels.
        const QPolygonF shape = hexagon.translated(-256.0 * at.x(), -256.0 * at.y());
        const QImage erased = clearedCopy(tile->image, [&shape](QPainter &painter) {
            painter.drawConvexPolygon(shape);
        });
        if (applyErased(found, column, tile, erased, step))
            changed = true;
    }
    if (changed)
        repaintSegmentBox(corner1, corner2);
    return changed;
}

void FreeHandLayer::previewEraser(int pageId, const QRectF &rect)
{
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found || !found->visible)
        return;
    // Previews must not stack: a second one would back up pictures already erased by the first.
    clearEraserPreview();
    const QPoint first = tileIndex(rect.x(), rect.y());
    const QPoint last = tileIndex(rect.x() + rect.width(), rect.y() + rect.height());
    visitTileRange(found, first, last, [&](FreeHandTileColumn *column, FreeHandTile *tile) {
        // Skipping unshown tiles matters for the way back, which sets shown on each tile listed
        // here.
        if (!tile->shown)
            return;
        const QRectF local = rect.translated(-256.0 * column->column, -256.0 * tile->row);
        // A fully covered tile is only unshown; its picture stays and needs no backup.
        if (local.contains(wholeTile)) {
            previewHiddenTiles.append(tile);
            tile->shown = false;
            return;
        }
        const QImage erased = rectClearedCopy(tile->image, local);
        if (erased == tile->image)
            return;
        EraserPreviewBackup *backup = new EraserPreviewBackup;
        backup->tile = tile;
        backup->image = tile->image;
        previewBackups.append(backup);
        tile->image = erased;
    });
}

void FreeHandLayer::clearEraserPreview()
{
    // The backups' tiles must still exist here, so this has to run before tiles are deleted. With
    // no preview active both loops do nothing.
    while (!previewBackups.isEmpty()) {
        EraserPreviewBackup *backup = previewBackups.takeLast();
        backup->tile->image = backup->image;
        delete backup;
    }
    while (!previewHiddenTiles.isEmpty())
        previewHiddenTiles.takeLast()->shown = true;
}

} // namespace vq
