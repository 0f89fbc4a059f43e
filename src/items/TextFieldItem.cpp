#include "items/TextFieldItem.h"

namespace vq {

TextFieldItem::TextFieldItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
}

TextFieldItem::~TextFieldItem() = default;

} // namespace vq
