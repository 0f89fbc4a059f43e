#ifndef VQ_GAME2ITEM_H
#define VQ_GAME2ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 2 (a "game" row with game2_config.xml).
class Game2Item : public GraphicsFileItemGI
{
public:
    Game2Item(QGraphicsView *view, const FileItem &row, int homeHint);
    ~Game2Item() override;

    int homeHint;
};

} // namespace vq

#endif
