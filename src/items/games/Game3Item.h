#ifndef VQ_GAME3ITEM_H
#define VQ_GAME3ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class GameBlankWidget;

// The page item of game 3 (a "game" row with game3_config.xml).
// Until the game's own runtime is here it plays a blank area.
class Game3Item : public GameItem
{
public:
    Game3Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game3Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;
    // The configurator of game 3 on an exercise folder, run modally; the
    // dialog's result.
    static int configureFolder(const QString &folder);

    GameBlankWidget *runtimeWidget() const { return game; }

private:
    GameBlankWidget *game = nullptr;
};

} // namespace vq

#endif
