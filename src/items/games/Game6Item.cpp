#include "items/games/Game6Item.h"

namespace vq {

Game6Item::Game6Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game6Item::~Game6Item() = default;

} // namespace vq
