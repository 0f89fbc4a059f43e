#ifndef VQ_GAME6ITEM_H
#define VQ_GAME6ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class GameBlankWidget;

// The page item of game 6 (a "game" row with game6_config.xml).
// Until the game's own runtime is here it plays a blank area.
class Game6Item : public GameItem
{
public:
    Game6Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game6Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    GameBlankWidget *runtimeWidget() const { return game; }

private:
    GameBlankWidget *game = nullptr;
};

} // namespace vq

#endif
