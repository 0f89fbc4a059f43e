#include "items/games/Game10Item.h"

namespace vq {

Game10Item::Game10Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game10Item::~Game10Item() = default;

} // namespace vq
