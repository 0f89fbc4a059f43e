#ifndef VQ_GAME6ITEM_H
#define VQ_GAME6ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 6 (a "game" row with game6_config.xml).
class Game6Item : public GraphicsFileItemGI
{
public:
    Game6Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game6Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
