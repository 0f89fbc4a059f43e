#include "items/SingleChoiceItem.h"

namespace vq {

SingleChoiceItem::SingleChoiceItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

SingleChoiceItem::~SingleChoiceItem() = default;

} // namespace vq
