#ifndef VQ_SHAPEAPPLYSCOPE_H
#define VQ_SHAPEAPPLYSCOPE_H

#include <QtGlobal>

class QGraphicsItem;
class QGraphicsItemGroup;

namespace vq {

class GraphicsFileItem;

// The frame of applying an edited row to a shape: the position clamp is off
// and the item is out of its group while the row is applied; afterwards it
// returns to the group (whose handles follow) or its own handles follow, and
// the clamp is back. With centreOrigin the transform origin moves to the
// middle of the item while it is out of the group, without moving it.
class ShapeApplyScope
{
public:
    ShapeApplyScope(GraphicsFileItem *item, QGraphicsItem *drawn, bool centreOrigin);
    ~ShapeApplyScope();

private:
    GraphicsFileItem *item;
    QGraphicsItem *drawn;
    QGraphicsItemGroup *group;
    bool centreOrigin;
    bool wasLimited;

    Q_DISABLE_COPY(ShapeApplyScope)
};

} // namespace vq

#endif
