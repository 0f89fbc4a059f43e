#include "items/games/Game4Item.h"

namespace vq {

Game4Item::Game4Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game4Item::~Game4Item() = default;

} // namespace vq
