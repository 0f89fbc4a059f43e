#include "items/games/Game2Item.h"

namespace vq {

Game2Item::Game2Item(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileItemGI(view_, row), homeHint(homeHint_)
{
}

Game2Item::~Game2Item() = default;

} // namespace vq
