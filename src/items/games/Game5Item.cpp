#include "items/games/Game5Item.h"

namespace vq {

Game5Item::Game5Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game5Item::~Game5Item() = default;

} // namespace vq
