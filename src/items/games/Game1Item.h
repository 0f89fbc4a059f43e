#ifndef VQ_GAME1ITEM_H
#define VQ_GAME1ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class GameBlankWidget;

// The page item of game 1 (a "game" row with game1_config.xml).
// Until the game's own runtime is here it plays a blank area under the header strip of its file.
class Game1Item : public GameItem
{
public:
    Game1Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game1Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;
    // The configurator of game 1 on an exercise folder, run modally; the
    // grid size is set only when both values are above 0. The dialog's result.
    static int configureFolder(const QString &folder, int gridWidth, int gridHeight);

    GameBlankWidget *runtimeWidget() const { return game; }

private:
    GameBlankWidget *game = nullptr;
};

} // namespace vq

#endif
