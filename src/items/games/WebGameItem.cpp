#include "items/games/WebGameItem.h"

namespace vq {

WebGameItem::WebGameItem(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

WebGameItem::~WebGameItem() = default;

} // namespace vq
