#ifndef VQ_GAME10ITEM_H
#define VQ_GAME10ITEM_H

#include "items/games/GameItem.h"

class QDir;

namespace vq {

class Game10ItemW;

// The page item of game 10 (a "game" row with game10_config.xml): embeds
// the word-marking game, hands it the mouse while the item is locked and
// paints the letters, the marking, the flash and the pictures.
class Game10Item : public GameItem
{
public:
    Game10Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game10Item() override;

    void setSize(int width, int height) override;
    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;
    // Game 10's configurator on an exercise folder, modal through the main
    // window's wrappers (with a page item: as that item's open dialog). The
    // dialog's result.
    static int execConfigurator(const QDir &folder, GraphicsFileItem *item = nullptr);

    Game10ItemW *runtimeWidget() const { return game; }

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Game10ItemW *game = nullptr;
};

} // namespace vq

#endif
