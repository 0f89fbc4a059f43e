#ifndef VQ_SNAPSHOTSIZE_H
#define VQ_SNAPSHOTSIZE_H

#include <QSize>
#include <QSizeF>
#include <QtGlobal>

#include <cmath>

namespace vq {

// One extent of a region snapshot: 50 times the region when the page is
// larger than that, twice the region when the page is smaller, the page's
// own extent in between.
inline int snapshotExtent(int pageExtent, double regionExtent)
{
    const int most = int(std::lround(50 * regionExtent));
    if (pageExtent >= most)
        return most > 0 ? most : 1;
    const int least = int(std::ceil(2 * regionExtent));
    return pageExtent <= least ? least : pageExtent;
}

// The other extent, in the region's proportions and at least 1.
inline int snapshotFollowingExtent(int chosen, double along, double across)
{
    return qMax(1, int(std::lround(chosen * across / along)));
}

// The picture size of a snapshot of the region on a page of pageW x pageH:
// the side in which the region is relatively larger than the page is
// chosen first.
inline QSize snapshotSize(int pageW, int pageH, const QSizeF &region)
{
    const double w = region.width();
    const double h = region.height();
    if (double(pageW) * h > double(pageH) * w) {
        const int height = snapshotExtent(pageH, h);
        return QSize(snapshotFollowingExtent(height, h, w), height);
    }
    const int width = snapshotExtent(pageW, w);
    return QSize(width, snapshotFollowingExtent(width, w, h));
}

} // namespace vq

#endif
