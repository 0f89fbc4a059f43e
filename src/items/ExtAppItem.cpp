#include "items/ExtAppItem.h"

namespace vq {

ExtAppItem::ExtAppItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

ExtAppItem::~ExtAppItem() = default;

} // namespace vq
