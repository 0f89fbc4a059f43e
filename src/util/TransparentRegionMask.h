#ifndef VQ_TRANSPARENTREGIONMASK_H
#define VQ_TRANSPARENTREGIONMASK_H

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

namespace vq {

// The 4-connected region of fully transparent pixels around start, as a bit
// mask over its bounding rectangle (which goes to rect): one bit a pixel,
// column after column (bit (x - left) * height + (y - top), bit 0 of a word
// the lowest). Empty when start is not strictly inside the picture, its
// pixel is not fully transparent, or the region reaches the picture's edge
// (it is not enclosed).
QVector<quint32> transparentRegionMask(QRect &rect, const QImage &picture, const QPoint &start);

} // namespace vq

#endif
