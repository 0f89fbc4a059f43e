#include "items/games/Game8Item.h"

namespace vq {

Game8Item::Game8Item(QGraphicsView *view_, const FileItem &row, int mode_, int homeHint_)
    : GraphicsFileItemGI(view_, row), mode(mode_), homeHint(homeHint_)
{
}

Game8Item::~Game8Item() = default;

} // namespace vq
