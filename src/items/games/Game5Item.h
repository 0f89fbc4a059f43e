#ifndef VQ_GAME5ITEM_H
#define VQ_GAME5ITEM_H

#include "items/games/GameItem.h"

#include <QFont>

namespace vq {

class Game5ItemW;

// The page item of game 5, listen and choose (a "game" row with
// game5_config.xml). It paints the whole game from its widget's state.
class Game5Item : public GameItem
{
public:
    Game5Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game5Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    // The font card texts are drawn with (size per card).
    void setGameFont(const QFont &f) { cardFont = f; }
    QFont gameFont() const { return cardFont; }
    bool isSoundPlaying() const;

    Game5ItemW *runtimeWidget() const { return game; }

private:
    Game5ItemW *game = nullptr;
    QFont cardFont;
};

} // namespace vq

#endif
