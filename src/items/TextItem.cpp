#include "items/TextItem.h"

namespace vq {

TextItem::TextItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

TextItem::~TextItem() = default;

} // namespace vq
