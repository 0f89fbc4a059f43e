#include "items/SingleChoiceImageItem.h"

namespace vq {

SingleChoiceImageItem::SingleChoiceImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

SingleChoiceImageItem::~SingleChoiceImageItem() = default;

} // namespace vq
