#include "items/games/GameIconItem.h"

namespace vq {

GameIconItem::GameIconItem(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileItemGI(view_, row), homeHint(homeHint_)
{
}

GameIconItem::~GameIconItem() = default;

} // namespace vq
