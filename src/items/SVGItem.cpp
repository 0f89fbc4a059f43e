#include "items/SVGItem.h"

namespace vq {

SVGItem::SVGItem(QGraphicsView *view_, const FileItem &row, bool fixedSize_, int homeHint_)
    : GraphicsFileItemGI(view_, row), fixedSize(fixedSize_), homeHint(homeHint_)
{
}

SVGItem::~SVGItem() = default;

} // namespace vq
