/*
 * Keeps one page's tiles in columns and judges whether they differ from the state last loaded or
 * saved. Pixels are not compared: savedSteps maps each tile that was live then to its stamp, and
 * changedSinceSave holds the live tiles against it. Code that removes tiles therefore has to go
 * through deleteTile or dropTiles, which keep that map in line with the columns. Hidden tiles stay
 * in the columns so that their step can be undone, but count as absent for saving.
 */
#include "scene/FreeHandPageDrawing.h"

#include "items/FreeHandTile.h"
#include "scene/FreeHandTileColumn.h"

namespace vq {

FreeHandPageDrawing::FreeHandPageDrawing(int rowId_, bool visible_)
    : rowId(rowId_), visible(visible_), storedVisible(visible_)
{
}

FreeHandPageDrawing::~FreeHandPageDrawing()
{
    qDeleteAll(columns);
}

int FreeHandPageDrawing::columnIndexFor(int column) const
{
    return lastIndexAtMost(columns, column,
                           [](const FreeHandTileColumn *entry) { return entry->column; });
}

FreeHandTileColumn *FreeHandPageDrawing::columnOf(int column) const
{
    const int at = columnIndexFor(column);
    // With columns 2, 5 and 9, asking for 6 finds index 1, whose number 5 does not match, so the
    // result is null.
    if (at < 0 || columns.at(at)->column != column)
        return nullptr;
    return columns.at(at);
}

FreeHandTile *FreeHandPageDrawing::tileOf(int column, int row) const
{
    const FreeHandTileColumn *entry = columnOf(column);
    return entry ? entry->tileOfRow(row) : nullptr;
}

// Frees the column too when it becomes empty, so a caller must not use either pointer afterwards
// without checking.
void FreeHandPageDrawing::deleteTile(FreeHandTileColumn *column, FreeHandTile *tile)
{
    column->tiles.removeOne(tile);
    // A saved tile that goes away is still a change since the save; its entry
    // moves to a key no later tile can have, even at the same address.
    const auto known = savedSteps.find(tile);
    if (known != savedSteps.end()) {
        // Copied out first, because erasing ends the iterator's validity.
        const int step = known.value();
        savedSteps.erase(known);
        savedSteps.insert(placeholderKey(), step);
    }
    delete tile;
    if (column->tiles.isEmpty()) {
        columns.removeOne(column);
        delete column;
    }
}

const FreeHandTile *FreeHandPageDrawing::placeholderKey()
{
    // Small odd numbers are never the address of an allocated tile.
    placeholderCount += 2;
    // Gives 1, 3, 5 and so on. The pointer serves as a key only and must never be followed.
    return reinterpret_cast<const FreeHandTile *>(quintptr(placeholderCount - 1));
}

QList<FreeHandTile *> FreeHandPageDrawing::allTiles() const
{
    QList<FreeHandTile *> all;
    for (const FreeHandTileColumn *column : columns)
        all += column->tiles;
    return all;
}

bool FreeHandPageDrawing::changedSinceSave() const
{
    int live = 0;
    for (const FreeHandTileColumn *column : columns) {
        for (const FreeHandTile *tile : column->tiles) {
            if (tile->hiddenSince != -1)
                continue;
            ++live;
            const auto known = savedSteps.constFind(tile);
            if (known == savedSteps.constEnd() || known.value() != tile->stamp)
                return true;
        }
    }
    // Catches tiles that have gone: with three saved and one now hidden, the two live ones match,
    // but 2 is not 3.
    return live != savedSteps.size();
}

bool FreeHandPageDrawing::hasSomethingToSave() const
{
    // Without a row, visibility alone is nothing to save; only a live tile is.
    if (rowId == -1) {
        for (const FreeHandTileColumn *column : columns) {
            for (const FreeHandTile *tile : column->tiles) {
                if (tile->hiddenSince == -1)
                    return true;
            }
        }
        return false;
    }
    return visible != storedVisible || changedSinceSave();
}

bool FreeHandPageDrawing::holdsUnsettledWork() const
{
    if (hasSomethingToSave())
        return true;
    for (const FreeHandTileColumn *column : columns) {
        for (const FreeHandTile *tile : column->tiles) {
            // Loaded and settled tiles carry stamp -1, so any other stamp, a snapshot or a hidden
            // mark means a step can still be undone.
            if (tile->stamp != -1 || !tile->snapshots.isEmpty() || tile->hiddenSince != -1)
                return true;
        }
    }
    return false;
}

void FreeHandPageDrawing::rememberSaved()
{
    savedSteps.clear();
    for (const FreeHandTileColumn *column : columns) {
        for (const FreeHandTile *tile : column->tiles) {
            // Hidden tiles must stay out: changedSinceSave counts live ones only, and the totals
            // would never agree.
            if (tile->hiddenSince == -1)
                savedSteps.insert(tile, tile->stamp);
        }
    }
}

void FreeHandPageDrawing::dropTiles()
{
    qDeleteAll(columns);
    columns.clear();
    // The keys are addresses, so a stale entry could match a new tile allocated at the same place.
    savedSteps.clear();
}

} // namespace vq
