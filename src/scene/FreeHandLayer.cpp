// The free-hand layer: tiles, visibility and unsaved changes.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "scene/EraserPreviewBackup.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/HighlighterOverlay.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

namespace vq {

// Holds each page's drawing, makes tiles on demand and keeps one unsaved flag for the whole layer.
// A pen or fill step gets its tiles from tileAt, which loads or creates the page's drawing and
// saves the tile's state once per step before handing it out. Visibility is kept on the drawing
// and again on each tile, so switching it sets the drawing first and then walks the tiles. The
// eraser preview and the highlighter overlays point at tiles without owning them, so they are put
// back or dropped before tiles are hidden or deleted.
FreeHandLayer::FreeHandLayer(FreeHandScene *scene, const QString &owner)
    : ownerLogin(owner), freeHandScene(scene)
{
}

FreeHandLayer::~FreeHandLayer()
{
    // The backups are freed without giving their pictures back. previewHiddenTiles only refers to
    // tiles held by the drawings, so nothing is deleted through it.
    qDeleteAll(pageDrawings);
    qDeleteAll(previewBackups);
    qDeleteAll(overlays);
}

double FreeHandLayer::scale() const
{
    // Without a scene the factor is 1, so callers can multiply and divide by it unchecked.
    return freeHandScene ? freeHandScene->freeHandScale() : 1.0;
}

void FreeHandLayer::repaintTile(int column, int row) const
{
    if (!freeHandScene)
        return;
    // At scale 2 a tile covers 128 scene units, so tile (3, 1) is repainted from (384, 128).
    const double side = 256.0 / scale();
    freeHandScene->update(QRectF(column * side, row * side, side, side));
}

void FreeHandLayer::repaintSegmentBox(const QPointF &corner1, const QPointF &corner2) const
{
    if (!freeHandScene)
        return;
    const double s = scale();
    // corner1 must be the left corner, because the width is taken with its sign; the y values may
    // come in either order.
    freeHandScene->update(QRectF(corner1.x() / s, qMin(corner1.y(), corner2.y()) / s,
                                 (corner2.x() - corner1.x()) / s, qAbs(corner2.y() - corner1.y()) / s));
}

void FreeHandLayer::markModified()
{
    if (modified)
        return;
    modified = true;
    if (freeHandScene)
        freeHandScene->markFreeHandUnsaved();
}

bool FreeHandLayer::anyDrawingHasSomethingToSave() const
{
    for (const FreeHandPageDrawing *drawing : pageDrawings) {
        if (drawing->hasSomethingToSave())
            return true;
    }
    return false;
}

void FreeHandLayer::updateModified()
{
    // One flag covers all pages, so a single drawing with work left keeps it set. This method
    // never sets the flag, it only clears it.
    if (anyDrawingHasSomethingToSave())
        return;
    modified = false;
    if (freeHandScene)
        freeHandScene->checkFreeHandSaved();
}

void FreeHandLayer::updateModifiedFor(const FreeHandPageDrawing *drawing)
{
    if (drawing->hasSomethingToSave())
        markModified();
    else
        updateModified();
}

bool FreeHandLayer::pageDrawingId(int &id, int pageId) const
{
    const FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return false;
    id = found->rowId;
    return true;
}

bool FreeHandLayer::pageDrawingInfo(int &id, bool &visible, bool &changed, int pageId) const
{
    const FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return false;
    visible = found->visible;
    id = found->rowId;
    // A drawing without a row leaves changed as the caller set it, so the caller must initialise
    // it. When the page has no drawing, none of the three outputs is written.
    if (found->rowId != -1)
        changed = found->changedSinceSave();
    return true;
}

void FreeHandLayer::revealPage(int pageId)
{
    const FreeHandPageDrawing *found = drawing(pageId);
    if (!found || !found->visible)
        return;
    for (const FreeHandTileColumn *column : found->columns) {
        for (FreeHandTile *tile : column->tiles) {
            // A tile cleared by a step stays in the column so that the step can be taken back; it
            // must not reappear when the page is shown.
            if (tile->hiddenSince != -1)
                continue;
            tile->shown = true;
            repaintTile(column->column, tile->row);
        }
    }
}

void FreeHandLayer::setDrawingVisible(FreeHandPageDrawing *drawing, bool visible)
{
    if (drawing->visible == visible)
        return;
    drawing->visible = visible;
    // Without a row there is no stored visibility to compare with. With one, hiding a drawing
    // stored as visible marks the layer modified, and showing it again can clear the flag if no
    // drawing has anything else to save.
    if (drawing->rowId == -1)
        return;
    // Back to the stored visibility: unsaved only when the tiles changed.
    if (drawing->storedVisible != visible)
        markModified();
    else if (!drawing->changedSinceSave())
        updateModified();
}

void FreeHandLayer::hidePageDrawing(int pageId)
{
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return;
    // Must come before the loop: ending the preview sets shown on the tiles it had hidden, which
    // would bring them back in a hidden drawing.
    clearEraserPreview();
    setDrawingVisible(found, false);
    for (const FreeHandTileColumn *column : found->columns) {
        for (FreeHandTile *tile : column->tiles) {
            if (!tile->shown)
                continue;
            tile->shown = false;
            repaintTile(column->column, tile->row);
        }
    }
}

void FreeHandLayer::showPageDrawing(int pageId)
{
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return;
    clearEraserPreview();
    // The drawing must be switched first, since revealPage does nothing for an invisible one.
    setDrawingVisible(found, true);
    revealPage(pageId);
}

void FreeHandLayer::unshowPageTiles(int pageId)
{
    const FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return;
    for (FreeHandTile *tile : found->allTiles())
        tile->shown = false;
}

FreeHandTile *FreeHandLayer::tileAt(int pageId, int column, int row, int step)
{
    FreeHandPageDrawing *found = drawing(pageId);
    // Stored rows are looked up only while the page has no drawing in memory, so unsaved strokes
    // are not replaced by the stored picture. If no row belongs to the owner, a new drawing is
    // started below.
    if (!found && freeHandScene && freeHandScene->isMainScene() && openTitle) {
        // The user's stored drawing of the page is drawn on, not covered.
        const QList<FileItem> rows = VarnelFile::readItems(-1, pageId, itemkind::freehand);
        for (const FileItem &stored : rows) {
            if (stored.createdBy == ownerLogin) {
                loadDrawing(stored);
                // Loaded tiles start unshown: the stroke would otherwise
                // hide the drawing under it and itself where it crosses it.
                revealPage(pageId);
                break;
            }
        }
        found = drawing(pageId);
    }
    if (!found) {
        // Row id -1 marks a drawing that has no row in the title yet.
        found = new FreeHandPageDrawing(-1, true);
        pageDrawings.insert(pageId, found);
    }
    if (!found->visible)
        showPageDrawing(pageId);

    // The index is that of the last column not beyond the wanted one, or -1. With columns 2, 5 and
    // 9, asking for 6 gives 1, so the new column goes in at index 2 and the order stays ascending,
    // which the binary searches need.
    const int columnAt = found->columnIndexFor(column);
    FreeHandTileColumn *entry = nullptr;
    int tileAtIndex = -1;
    if (columnAt >= 0 && found->columns.at(columnAt)->column == column) {
        entry = found->columns.at(columnAt);
        tileAtIndex = entry->tileIndexFor(row);
        if (tileAtIndex >= 0 && entry->tiles.at(tileAtIndex)->row == row) {
            FreeHandTile *tile = entry->tiles.at(tileAtIndex);
            // The state before this step is already saved; saving again in the middle of a stroke
            // would make a half-drawn picture an undo state.
            if (tile->stamp == step)
                return tile;
            tile->pushState();
            tile->stamp = step;
            if (tile->hiddenSince == -1)
                return tile;
            // Drawing on a cleared tile: taking the step back must leave it
            // hidden since the step that cleared it.
            if (tile->hiddenSince != step) {
                // For a tile cleared in step 7 and drawn on in step 9, a marker stamped 7 goes on
                // top of the snapshots.
                FreeHandTileState marker;
                marker.stamp = tile->hiddenSince;
                tile->snapshots.append(marker);
            }
            tile->hiddenSince = -1;
            tile->image = QImage(256, 256, QImage::Format_ARGB32);
            tile->image.fill(0);
            tile->shown = true;
            return tile;
        }
    } else {
        entry = new FreeHandTileColumn(column);
        found->columns.insert(columnAt + 1, entry);
    }
    FreeHandTile *tile = new FreeHandTile(row, step);
    // In a new column the index is still -1, so the tile goes in at 0; otherwise it follows the
    // nearest lower row.
    entry->tiles.insert(tileAtIndex + 1, tile);
    tile->image = QImage(256, 256, QImage::Format_ARGB32);
    // QImage leaves new pixels uninitialised, so the fill is what makes the tile transparent.
    tile->image.fill(0);
    tile->shown = true;
    return tile;
}

void FreeHandLayer::dropPageDrawing(int pageId)
{
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return;
    clearEraserPreview();
    // Asked before the delete, and the drawing leaves the hash before updateModified runs, so it
    // no longer counts as unsaved.
    const bool hadSomethingToSave = found->hasSomethingToSave();
    pageDrawings.remove(pageId);
    delete found;
    if (hadSomethingToSave)
        updateModified();
}

void FreeHandLayer::dropSettledPageDrawing(int pageId)
{
    const FreeHandPageDrawing *found = drawing(pageId);
    if (found && !found->holdsUnsettledWork())
        dropPageDrawing(pageId);
}

void FreeHandLayer::clearAll()
{
    // The tiles go, so the preview's pictures are not given back.
    qDeleteAll(previewBackups);
    previewBackups.clear();
    previewHiddenTiles.clear();
    // The overlays are keyed by tile pointers, so they go before the tiles do.
    dropHighlighterOverlays();
    qDeleteAll(pageDrawings);
    pageDrawings.clear();
    if (modified) {
        modified = false;
        if (freeHandScene)
            freeHandScene->checkFreeHandSaved();
    }
}

} // namespace vq
