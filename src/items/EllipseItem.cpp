#include "items/EllipseItem.h"

namespace vq {

EllipseItem::EllipseItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

EllipseItem::~EllipseItem() = default;

} // namespace vq
