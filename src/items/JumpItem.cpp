#include "items/JumpItem.h"

namespace vq {

JumpItem::JumpItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

JumpItem::~JumpItem() = default;

} // namespace vq
