/*
 * Ends a row change by handing drawn back to its group; a group that is no ItemGroup takes it too,
 * without a handle update.
 */
#include "items/GroupRejoin.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItemGroup>

namespace vq {

void rejoinItemGroup(GraphicsFileItem *item, QGraphicsItem *drawn, QGraphicsItemGroup *group)
{
    if (!group) {
        item->updateRacks();
        return;
    }
    setTransformOriginKeepPos(drawn, QPointF(0.0, 0.0));
    group->addToGroup(drawn);
    if (ItemGroup *pageGroup = dynamic_cast<ItemGroup *>(group))
        pageGroup->updateRacks();
}

} // namespace vq
