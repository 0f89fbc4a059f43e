#ifndef VQ_LARGESTFREERECT_H
#define VQ_LARGESTFREERECT_H

#include <QList>
#include <QRect>

namespace vq {

// The free rectangles of area around the obstacles, scored by
// min(width, height * aspect): best is the highest-scoring one, bestNear the
// highest-scoring one that meets preferred. Both start as the empty
// rectangle with score 0, so a free rectangle must score above 0 to count.
void largestFreeRect(QRect &best, double &bestScore, QRect &bestNear, double &nearScore,
                     const QRect &preferred, const QRect &area, double aspect,
                     const QList<QRect> &obstacles);

} // namespace vq

#endif
