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

    // The configurator of game 2 on an exercise folder, run modally; the
    // dialog's result.
    static int configureFolder(const QString &folder);
    // The place, size and layer dialog of a game 2 row (item may be none);
    // saves on OK.
    static void editRecordProp(const FileItem &row, Game2Item *item);

    int homeHint;
};

} // namespace vq

#endif
