#ifndef VQ_GAME3ITEM_H
#define VQ_GAME3ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 3 (a "game" row with game3_config.xml).
class Game3Item : public GraphicsFileItemGI
{
public:
    Game3Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game3Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
