#ifndef VQ_GAME1ITEM_H
#define VQ_GAME1ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 1 (a "game" row with game1_config.xml).
class Game1Item : public GraphicsFileItemGI
{
public:
    Game1Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game1Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
