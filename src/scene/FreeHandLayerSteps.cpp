// Taking free-hand steps back, settling them and clearing a page.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/HighlighterOverlay.h"

namespace vq {

// Takes back whatever carries this step. A tile stamped with it returns to its latest snapshot or,
// having none, is deleted; a tile merely hidden by it becomes live again. The loops run backwards
// because deleteTile may shorten the lists being walked.
void FreeHandLayer::undoStep(int step)
{
    clearEraserPreview();
    const int active = freeHandScene ? freeHandScene->activePageId() : 0;
    for (auto it = pageDrawings.begin(); it != pageDrawings.end(); ++it) {
        FreeHandPageDrawing *drawing = it.value();
        const bool onActivePage = drawing->visible && it.key() == active;
        for (int c = drawing->columns.size() - 1; c >= 0; --c) {
            FreeHandTileColumn *column = drawing->columns.at(c);
            const int columnNumber = column->column;
            for (int t = column->tiles.size() - 1; t >= 0; --t) {
                FreeHandTile *tile = column->tiles.at(t);
                if (tile->stamp == step) {
                    const bool wasShown = tile->shown;
                    const int row = tile->row;
                    if (tile->snapshots.isEmpty()) {
                        // Overlays are keyed by the tile's address, so the entry goes before the
                        // tile does; a later tile at the same address would otherwise find it.
                        delete overlays.take(tile);
                        drawing->deleteTile(column, tile);
                    } else {
                        FreeHandTileState entry = tile->snapshots.takeLast();
                        if (entry.isWipeMarker()) {
                            tile->shown = false;
                            tile->hiddenSince = entry.stamp;
                            if (!tile->snapshots.isEmpty())
                                entry = tile->snapshots.takeLast();
                        }
                        tile->loadState(entry);
                    }
                    if (wasShown)
                        repaintTile(columnNumber, row);
                    // deleteTile frees the column with its last tile. Only the pointer's value is
                    // compared here, and the inner loop must not go on.
                    if (!drawing->columns.contains(column))
                        break;
                } else if (tile->hiddenSince == step) {
                    tile->hiddenSince = -1;
                    // Live does not mean shown: on another page, or in an invisible drawing, the
                    // tile only loses its hidden mark.
                    if (onActivePage) {
                        tile->shown = true;
                        repaintTile(columnNumber, tile->row);
                    }
                }
            }
        }
    }
    // Taking a step back can bring the tiles to their saved steps again, in which case the layer
    // stops counting as modified.
    if (anyDrawingHasSomethingToSave()) {
        markModified();
    } else if (modified) {
        modified = false;
        if (freeHandScene)
            freeHandScene->checkFreeHandSaved();
    }
    if (!strokePointList.isEmpty())
        strokePointList = {strokePointList.last()};
}

void FreeHandLayer::dropUndoHistory()
{
    clearEraserPreview();
    for (FreeHandPageDrawing *drawing : pageDrawings) {
        // Asked before the loop below resets the stamps, since changedSinceSave compares them with
        // savedSteps.
        const bool changed = drawing->rowId != -1 && drawing->changedSinceSave();
        for (int c = drawing->columns.size() - 1; c >= 0; --c) {
            FreeHandTileColumn *column = drawing->columns.at(c);
            for (int t = column->tiles.size() - 1; t >= 0; --t) {
                FreeHandTile *tile = column->tiles.at(t);
                if (tile->hiddenSince == -1) {
                    tile->stamp = -1;
                    tile->snapshots.clear();
                    continue;
                }
                // Read before deleteTile, which may free the column.
                const bool lastOfColumn = column->tiles.size() == 1;
                drawing->deleteTile(column, tile);
                if (lastOfColumn)
                    break;
            }
        }
        if (drawing->rowId == -1)
            continue;
        if (changed) {
            // Settled tiles all carry step -1; one entry that matches no tile
            // keeps the drawing counted as changed.
            drawing->savedSteps.clear();
            // With no live tile the counts differ, 0 against 1; with one live tile its lookup
            // fails.
            drawing->savedSteps.insert(drawing->placeholderKey(), -1);
        } else {
            // The stamps are -1 now, so the recorded steps must follow or an unchanged drawing
            // would look changed.
            drawing->rememberSaved();
        }
    }
}

// Hides the live tiles under this step instead of deleting them, so that undoStep can bring them
// back. Returns false when the page had no live tile.
bool FreeHandLayer::clearPage(int pageId, int step)
{
    clearEraserPreview();
    FreeHandPageDrawing *found = drawing(pageId);
    if (!found)
        return false;
    bool any = false;
    for (const FreeHandTileColumn *column : found->columns) {
        for (FreeHandTile *tile : column->tiles) {
            // A tile hidden earlier keeps its own step; overwriting it would make undoing this
            // clearing reveal it too.
            if (tile->hiddenSince != -1)
                continue;
            any = true;
            tile->hiddenSince = step;
            if (tile->shown) {
                tile->shown = false;
                repaintTile(column->column, tile->row);
            }
        }
    }
    if (any)
        updateModifiedFor(found);
    return any;
}

} // namespace vq
