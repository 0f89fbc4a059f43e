#include "items/MathMLItem.h"

namespace vq {

MathMLItem::MathMLItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

MathMLItem::~MathMLItem() = default;

} // namespace vq
