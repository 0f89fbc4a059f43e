#include "items/AnimGifItem.h"

namespace vq {

AnimGifItem::AnimGifItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

AnimGifItem::~AnimGifItem() = default;

} // namespace vq
