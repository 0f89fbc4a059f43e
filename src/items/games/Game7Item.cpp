#include "items/games/Game7Item.h"

namespace vq {

Game7Item::Game7Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game7Item::~Game7Item() = default;

} // namespace vq
