#ifndef VQ_FREEHANDTILECOLUMN_H
#define VQ_FREEHANDTILECOLUMN_H

#include <QList>

namespace vq {

class FreeHandTile;

// One column of a page's free-hand tiles: the tiles that exist in it, sorted
// by row, no row twice. The column owns its tiles.
class FreeHandTileColumn
{
public:
    explicit FreeHandTileColumn(int column);
    ~FreeHandTileColumn();
    FreeHandTileColumn(const FreeHandTileColumn &) = delete;
    FreeHandTileColumn &operator=(const FreeHandTileColumn &) = delete;

    // Index of the last tile whose row is at most row; -1 when there is none.
    int tileIndexFor(int row) const;
    // The tile of exactly that row, or null.
    FreeHandTile *tileOfRow(int row) const;

    int column = 0;
    QList<FreeHandTile *> tiles;
};

// Index of the last of the ascending keys that is at most key; -1 when the
// list is empty or its first key is greater.
template<typename List, typename KeyOf>
int lastIndexAtMost(const List &list, int key, KeyOf keyOf)
{
    if (list.isEmpty() || key < keyOf(list.first()))
        return -1;
    int lo = 0;
    int hi = list.size() - 1;
    while (lo != hi) {
        const int mid = (lo + hi) / 2;
        if (key < keyOf(list.at(mid + 1)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace vq

#endif
