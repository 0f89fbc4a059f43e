#include "items/NoteItem.h"

namespace vq {

NoteItem::NoteItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

NoteItem::~NoteItem() = default;

} // namespace vq
