#include "items/TimeLineItem.h"

namespace vq {

TimeLineItem::TimeLineItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

TimeLineItem::~TimeLineItem() = default;

} // namespace vq
