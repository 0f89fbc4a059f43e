#ifndef VQ_GAME7ITEM_H
#define VQ_GAME7ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 7 (a "game" row with game7_config.xml).
class Game7Item : public GraphicsFileItemGI
{
public:
    Game7Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game7Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
