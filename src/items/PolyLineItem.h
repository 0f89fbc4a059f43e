#ifndef VQ_POLYLINEITEM_H
#define VQ_POLYLINEITEM_H

#include "items/PolyItem.h"

namespace vq {

// An open polyline (type "polyline" without the path marker): placed like
// the polygon from the row's region points.
class PolyLineItem : public PolyItem
{
public:
    PolyLineItem(QGraphicsView *view, const FileItem &row);
    ~PolyLineItem() override;

    // The points of the open path in item coordinates (setPoints replaces them).
    QPolygonF points() const { return polygon(); }
};

} // namespace vq

#endif
