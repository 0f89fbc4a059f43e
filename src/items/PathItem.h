#ifndef VQ_PATHITEM_H
#define VQ_PATHITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QPointF>

namespace vq {

// A Bezier curve (type "polyline" whose script begins "##PATH##"). It starts
// at the row's left and top; the script holds the two control points and
// the end point in item coordinates: "##PATH##x,y#x,y#x,y#...".
class PathItem : public GraphicsFileItemGI
{
public:
    PathItem(QGraphicsView *view, const FileItem &row);
    ~PathItem() override;

    QPointF controlPoint1;
    QPointF controlPoint2;
    QPointF endPoint;
};

} // namespace vq

#endif
