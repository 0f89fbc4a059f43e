/*
 * Finds the column's 4-bit key in the order word, then reads its direction or moves it to the
 * front; a column without a key changes nothing and counts as not descending.
 */
#include "util/SortOrderWord.h"

namespace vq {

namespace {

int sortKeyPosition(int order, int column, int keyCount)
{
    for (int i = 0; i < keyCount; ++i) {
        if (((order >> (4 * i)) & 7) == column)
            return i;
    }
    return -1;
}

} // namespace

void promoteSortKey(int &order, int column, int keyCount)
{
    const int position = sortKeyPosition(order, column, keyCount);
    if (position < 0)
        return;
    if (position == 0) {
        order ^= 8;
        return;
    }
    const int key = (order >> (4 * position)) & 0xF;
    const int belowMask = (1 << (4 * position)) - 1;
    const int above = order & ~((1 << (4 * (position + 1))) - 1);
    // For 0xB21 and column 3, the key is 0xB and the part below it 0x21, giving 0x21B.
    order = above | ((order & belowMask) << 4) | key;
}

bool sortKeyDescending(int order, int column, int keyCount)
{
    const int position = sortKeyPosition(order, column, keyCount);
    return position >= 0 && ((order >> (4 * position)) & 8) != 0;
}

} // namespace vq
