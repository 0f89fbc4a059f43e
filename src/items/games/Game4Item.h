#ifndef VQ_GAME4ITEM_H
#define VQ_GAME4ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class GameBlankWidget;

// The page item of game 4 (a "game" row with game4_config.xml).
// Until the game's own runtime is here it plays a blank area under the header strip of its file.
class Game4Item : public GameItem
{
public:
    Game4Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game4Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    GameBlankWidget *runtimeWidget() const { return game; }

private:
    GameBlankWidget *game = nullptr;
};

} // namespace vq

#endif
