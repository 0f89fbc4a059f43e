#include "items/games/Game1Item.h"

namespace vq {

Game1Item::Game1Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game1Item::~Game1Item() = default;

} // namespace vq
