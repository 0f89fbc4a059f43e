#include "items/AlbumItem.h"

namespace vq {

AlbumItem::AlbumItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

AlbumItem::~AlbumItem() = default;

} // namespace vq
