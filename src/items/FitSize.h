#ifndef VQ_FITSIZE_H
#define VQ_FITSIZE_H

#include <QSize>

namespace vq {

// The size of a w x h picture fitted into the bound (bw, bh) with its aspect
// ratio kept; never below 1 on a side. A size one pixel short of the bound is
// stretched to it when the exact value lies above bound - 1. A size or bound
// with a side of 0 or less has nothing to fit and gives (0, 0).
QSize fitSize(int w, int h, int bw, int bh);

} // namespace vq

#endif
