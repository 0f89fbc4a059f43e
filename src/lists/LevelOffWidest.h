#ifndef VQ_LEVELOFFWIDEST_H
#define VQ_LEVELOFFWIDEST_H

#include <QVector>

namespace vq {

// Takes amount pixels off widths[0..lastIndex], widest first: the widest
// widths come down together towards the next smaller one until the amount is
// used up. When the amount is too small to share, single pixels come off one
// widest width: the first when it is among the widest, else the last widest.
// No width goes below 0; the loop ends when the amount is 0 or every width is.
void levelOffWidest(QVector<int> &widths, int lastIndex, int amount);

} // namespace vq

#endif
