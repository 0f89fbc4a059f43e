#include "items/games/Game3Item.h"

namespace vq {

Game3Item::Game3Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game3Item::~Game3Item() = default;

} // namespace vq
