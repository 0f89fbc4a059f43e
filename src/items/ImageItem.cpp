#include "items/ImageItem.h"

namespace vq {

ImageItem::ImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

ImageItem::~ImageItem() = default;

} // namespace vq
