#include "items/PolyLineItem.h"

namespace vq {

PolyLineItem::PolyLineItem(QGraphicsView *view_, const FileItem &row)
    : PolyItem(view_, row)
{
}

PolyLineItem::~PolyLineItem() = default;

} // namespace vq
