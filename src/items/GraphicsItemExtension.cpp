#include "items/GraphicsItemExtension.h"

namespace vq {

GraphicsItemExtension::GraphicsItemExtension(QGraphicsView *view_, QGraphicsItem *graphicsItem_,
                                             GraphicsFileItem *fileItem_, ItemGroup *itemGroup_,
                                             QObject *notifyObject_, bool rotatable_)
    : view(view_), drawnItem(graphicsItem_), fileItem(fileItem_), itemGroup(itemGroup_),
      notifyObject(notifyObject_), rotatable(rotatable_)
{
}

GraphicsItemExtension::~GraphicsItemExtension() = default;

void GraphicsItemExtension::updateRacks()
{
}

} // namespace vq
