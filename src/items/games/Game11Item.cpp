#include "items/games/Game11Item.h"

namespace vq {

Game11Item::Game11Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game11Item::~Game11Item() = default;

} // namespace vq
