#include "items/LineItem.h"

namespace vq {

LineItem::LineItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

LineItem::~LineItem() = default;

} // namespace vq
