#include "items/RectItem.h"

namespace vq {

RectItem::RectItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

RectItem::~RectItem() = default;

} // namespace vq
