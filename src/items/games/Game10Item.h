#ifndef VQ_GAME10ITEM_H
#define VQ_GAME10ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class GameBlankWidget;

// The page item of game 10 (a "game" row with game10_config.xml).
// Until the game's own runtime is here it plays a blank area.
class Game10Item : public GameItem
{
public:
    Game10Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game10Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    GameBlankWidget *runtimeWidget() const { return game; }

private:
    GameBlankWidget *game = nullptr;
};

} // namespace vq

#endif
