#ifndef VQ_FREEHANDPAGEDRAWING_H
#define VQ_FREEHANDPAGEDRAWING_H

#include <QHash>
#include <QList>
#include <QString>

namespace vq {

class FreeHandTile;
class FreeHandTileColumn;

// One user's free-hand drawing of one page: a sparse grid of 256 x 256 tiles
// kept column by column, and what is known of the "freehand" row storing it.
class FreeHandPageDrawing
{
public:
    FreeHandPageDrawing(int rowId, bool visible);
    ~FreeHandPageDrawing();
    FreeHandPageDrawing(const FreeHandPageDrawing &) = delete;
    FreeHandPageDrawing &operator=(const FreeHandPageDrawing &) = delete;

    // Index of the last column whose number is at most column; -1 when none.
    int columnIndexFor(int column) const;
    // The column of exactly that number, or null.
    FreeHandTileColumn *columnOf(int column) const;
    // The tile (column, row), or null.
    FreeHandTile *tileOf(int column, int row) const;
    // Deletes the tile (and its column when it was the column's last).
    void deleteTile(FreeHandTileColumn *column, FreeHandTile *tile);
    // Every tile, live or hidden, column by column.
    QList<FreeHandTile *> allTiles() const;

    // The live tiles differ from the state last loaded or saved.
    bool changedSinceSave() const;
    // Something a save would write: new live tiles, a changed visibility or
    // changed tiles of a stored drawing.
    bool hasSomethingToSave() const;
    // Work a reload from the stored row would lose: something to save, or
    // steps that can still be taken back.
    bool holdsUnsettledWork() const;
    // The live tiles as they are now count as saved.
    void rememberSaved();
    // Forgets every tile and the saved state.
    void dropTiles();

    int rowId = -1;
    bool storedHome = false;
    QString source;
    bool homeFolder = false;
    bool visible = true;
    bool storedVisible = true;
    QList<FreeHandTileColumn *> columns;
    // Tile to the step it had at the last load or save.
    QHash<const FreeHandTile *, int> savedSteps;

    // A saved-state key that matches no tile.
    const FreeHandTile *placeholderKey();

private:
    quintptr placeholderCount = 0;
};

} // namespace vq

#endif
