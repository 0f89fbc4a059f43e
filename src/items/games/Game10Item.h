#ifndef VQ_GAME10ITEM_H
#define VQ_GAME10ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 10 (a "game" row with game10_config.xml).
class Game10Item : public GraphicsFileItemGI
{
public:
    Game10Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game10Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
