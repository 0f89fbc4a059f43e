#include "items/EditableTextItem.h"

namespace vq {

EditableTextItem::EditableTextItem(QGraphicsView *view_, const FileItem &row, int editMode_)
    : GraphicsFileItemGI(view_, row), editMode(editMode_)
{
}

EditableTextItem::~EditableTextItem() = default;

} // namespace vq
