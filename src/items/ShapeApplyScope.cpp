/*
 * Constructor and destructor bracket the change of a shape: the destructor undoes the
 * constructor's steps in reverse order, so the object must live until the row is applied.
 */
#include "items/ShapeApplyScope.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItemGroup>

namespace vq {

// The group is noted before the removal, since the item no longer knows it afterwards.
ShapeApplyScope::ShapeApplyScope(GraphicsFileItem *item_, QGraphicsItem *drawn_, bool centreOrigin_)
    : item(item_), drawn(drawn_), group(drawn_->group()), centreOrigin(centreOrigin_),
      wasLimited(item_->limitPosition)
{
    // The applied position is the user's own choice: no clamping.
    item->limitPosition = false;
    if (group) {
        group->removeFromGroup(drawn);
        if (centreOrigin)
            setTransformOriginKeepPos(drawn, drawn->boundingRect().center());
    }
}

ShapeApplyScope::~ShapeApplyScope()
{
    if (group) {
        if (centreOrigin)
            setTransformOriginKeepPos(drawn, QPointF(0.0, 0.0));
        group->addToGroup(drawn);
        if (ItemGroup *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateRacks();
    } else {
        item->updateRacks();
    }
    // Last, so that regrouping and handle updates still run unclamped.
    item->limitPosition = wasLimited;
}

} // namespace vq
