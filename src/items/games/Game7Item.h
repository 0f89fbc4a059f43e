#ifndef VQ_GAME7ITEM_H
#define VQ_GAME7ITEM_H

#include "items/games/GameItem.h"

namespace vq {

class Game7ItemW;
class GameItemPixmap;

// The page item of game 7 (a "game" row with game7_config.xml): embeds the
// game's runtime and paints the board from its state.
class Game7Item : public GameItem
{
public:
    Game7Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game7Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    Game7ItemW *runtimeWidget() const { return game; }
    // The view's horizontal scale the pictures are cached for; 1 without a view.
    double zoom() const;
    // Draws the picture from its copy scaled for zoom, made anew only when
    // the zoom changed.
    static void drawCached(QPainter &painter, GameItemPixmap &picture, double zoom);

    // The page's items beneath this one that show through the board, in the
    // runtime widget's coordinates; items that hold the whole game (the
    // page's ground) are not among them.
    QList<QRect> pageItemsUnder() const;

private:
    Game7ItemW *game = nullptr;
};

} // namespace vq

#endif
