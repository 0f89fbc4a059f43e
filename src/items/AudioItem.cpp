#include "items/AudioItem.h"

namespace vq {

AudioItem::AudioItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

AudioItem::~AudioItem() = default;

} // namespace vq
