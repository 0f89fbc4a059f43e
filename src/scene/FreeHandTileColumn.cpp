/*
 * Finds tiles by binary search in the row-sorted list and deletes them with the column; code that
 * inserts into tiles must keep that order.
 */
#include "scene/FreeHandTileColumn.h"

#include "items/FreeHandTile.h"

namespace vq {

FreeHandTileColumn::FreeHandTileColumn(int column_)
    : column(column_)
{
}

FreeHandTileColumn::~FreeHandTileColumn()
{
    qDeleteAll(tiles);
}

int FreeHandTileColumn::tileIndexFor(int row) const
{
    return lastIndexAtMost(tiles, row, [](const FreeHandTile *tile) { return tile->row; });
}

FreeHandTile *FreeHandTileColumn::tileOfRow(int row) const
{
    const int at = tileIndexFor(row);
    // With rows 2, 5 and 9, asking for 6 finds row 5, so the row is compared again.
    if (at < 0 || tiles.at(at)->row != row)
        return nullptr;
    return tiles.at(at);
}

} // namespace vq
