#ifndef VQ_GROUPREJOIN_H
#define VQ_GROUPREJOIN_H

class QGraphicsItem;
class QGraphicsItemGroup;

namespace vq {

class GraphicsFileItem;

// The end of applying a row to a picture, text or game item that was taken
// out of its group (drawn is its Qt part): the transform origin back at the
// item's corner and the item back in the group, whose handles follow; with
// no group, the item's own handles updated.
void rejoinItemGroup(GraphicsFileItem *item, QGraphicsItem *drawn, QGraphicsItemGroup *group);

} // namespace vq

#endif
