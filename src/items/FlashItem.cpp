#include "items/FlashItem.h"

namespace vq {

FlashItem::FlashItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

FlashItem::~FlashItem() = default;

} // namespace vq
