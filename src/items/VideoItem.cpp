#include "items/VideoItem.h"

namespace vq {

VideoItem::VideoItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

VideoItem::~VideoItem() = default;

} // namespace vq
