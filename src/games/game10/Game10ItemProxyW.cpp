/*
 * Passes paint events on to the card that embeds the widget and leaves its own background clear,
 * so only the card's drawing shows.
 */
#include "games/game10/Game10ItemProxyW.h"

#include "games/game10/Game10ItemProxy.h"

namespace vq {

Game10ItemProxyW::Game10ItemProxyW(Game10ItemProxy *card_)
    : card(card_)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Game10ItemProxyW::paintEvent(QPaintEvent *)
{
    if (card)
        card->paintCard();
}

} // namespace vq

#include "moc_Game10ItemProxyW.cpp"
