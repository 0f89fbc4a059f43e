#ifndef VQ_GAME5ITEM_H
#define VQ_GAME5ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 5 (a "game" row with game5_config.xml).
class Game5Item : public GraphicsFileItemGI
{
public:
    Game5Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game5Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
