#ifndef VQ_WEBGAMEITEM_H
#define VQ_WEBGAMEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The page item of the HTML5 game (game 9, a "game" row with game9_config.xml).
class WebGameItem : public GraphicsFileItemGI
{
public:
    WebGameItem(QGraphicsView *view, const FileItem &row, int mode, int homeHint);
    ~WebGameItem() override;

    int mode;
    int homeHint;
};

} // namespace vq

#endif
