/*
 * Shrinks the widest widths step by step until the requested amount is used up. For example, {50,
 * 30, 50} less 45 first becomes {30, 30, 30} with 5 left, then {29, 29, 29} with 2 left, and
 * single pixels finally give {28, 29, 28}.
 */
#include "lists/LevelOffWidest.h"

#include <algorithm>

namespace vq {

namespace {

struct WidestWidths
{
    int width = 0;      // the largest width
    int count = 0;      // how many widths have it
    int gap = 0;        // down to the next smaller width, or to 0
};

WidestWidths findWidest(const QVector<int> &widths, int last)
{
    WidestWidths widest;
    widest.width = *std::max_element(widths.constBegin(), widths.constBegin() + last + 1);
    // Starting from 0 makes the gap reach down to 0 when all widths are equal.
    int next = 0;
    for (int i = 0; i <= last; ++i) {
        if (widths[i] == widest.width)
            ++widest.count;
        else if (widths[i] > next)
            next = widths[i];
    }
    widest.gap = widest.width - std::max(next, 0);
    return widest;
}

} // namespace

void levelOffWidest(QVector<int> &widths, int lastIndex, int amount)
{
    // An empty vector gives -1 here and returns before findWidest, which needs at least one
    // element.
    const int last = std::min(lastIndex, widths.size() - 1);
    if (last < 0)
        return;
    while (amount > 0) {
        const WidestWidths widest = findWidest(widths, last);
        if (widest.width <= 0)
            return;
        const int step = std::min(widest.gap, amount);
        const int share = amount / widest.count;
        if (share > 0) {
            // Capped by the gap so that the widest do not drop below the next width, and by the
            // share so that amount cannot go negative. Both are at least 1 here, so each pass
            // makes progress.
            const int cut = std::min(step, share);
            for (int i = 0; i <= last; ++i) {
                if (widths[i] == widest.width) {
                    widths[i] -= cut;
                    amount -= cut;
                }
            }
            continue;
        }
        int one = last;
        if (widths[0] == widest.width) {
            one = 0;
        } else {
            while (widths[one] != widest.width)
                --one;
        }
        --widths[one];
        --amount;
    }
}

} // namespace vq
