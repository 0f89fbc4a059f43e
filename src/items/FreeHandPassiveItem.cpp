#include "items/FreeHandPassiveItem.h"

namespace vq {

FreeHandPassiveItem::FreeHandPassiveItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

FreeHandPassiveItem::~FreeHandPassiveItem() = default;

} // namespace vq
