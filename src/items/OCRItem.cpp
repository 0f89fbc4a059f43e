#include "items/OCRItem.h"

namespace vq {

OCRItem::OCRItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

OCRItem::~OCRItem() = default;

} // namespace vq
