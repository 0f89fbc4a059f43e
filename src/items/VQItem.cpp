#include "items/VQItem.h"

namespace vq {

VQItem::VQItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

VQItem::~VQItem() = default;

} // namespace vq
