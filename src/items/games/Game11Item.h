#ifndef VQ_GAME11ITEM_H
#define VQ_GAME11ITEM_H

#include "items/games/GameItem.h"

#include "items/games/Game11ScaledCache.h"

namespace vq {

class Game11ItemW;


// The page item of game 11 (a "game" row with game11_config.xml): embeds the
// recognition cards' runtime and paints it from the runtime's state.
class Game11Item : public GameItem
{
public:
    Game11Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game11Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    Game11ItemW *runtimeWidget() const { return game; }

private:
    Game11ItemW *game = nullptr;
    Game11ScaledCache scaledCards;
};

} // namespace vq

#endif
