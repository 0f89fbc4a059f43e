#ifndef VQ_GAMEICONITEM_H
#define VQ_GAMEICONITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A game shown as an icon that opens it in a window (a "game" row with preview image "Y").
class GameIconItem : public GraphicsFileItemGI
{
public:
    GameIconItem(QGraphicsView *view, const FileItem &row, int homeHint);
    ~GameIconItem() override;

    int homeHint;
};

} // namespace vq

#endif
