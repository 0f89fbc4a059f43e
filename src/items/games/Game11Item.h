#ifndef VQ_GAME11ITEM_H
#define VQ_GAME11ITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of game 11 (a "game" row with game11_config.xml).
class Game11Item : public GraphicsFileItemGI
{
public:
    Game11Item(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~Game11Item() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
