#ifndef VQ_GAME7ITEM_H
#define VQ_GAME7ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class GameBlankWidget;

// The page item of game 7 (a "game" row with game7_config.xml).
// Until the game's own runtime is here it plays a blank area under the header strip of its file.
class Game7Item : public GameItem
{
public:
    Game7Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game7Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    GameBlankWidget *runtimeWidget() const { return game; }

private:
    GameBlankWidget *game = nullptr;
};

} // namespace vq

#endif
