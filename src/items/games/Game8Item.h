#ifndef VQ_GAME8ITEM_H
#define VQ_GAME8ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 8 (a "game" row with game8_config.xml).
class Game8Item : public GraphicsFileItemGI
{
public:
    Game8Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game8Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
