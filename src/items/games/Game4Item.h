#ifndef VQ_GAME4ITEM_H
#define VQ_GAME4ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 4 (a "game" row with game4_config.xml).
class Game4Item : public GraphicsFileItemGI
{
public:
    Game4Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game4Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
