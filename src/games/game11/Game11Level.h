#ifndef VQ_GAME11LEVEL_H
#define VQ_GAME11LEVEL_H

#include "games/game11/Game11Card.h"

#include <QList>
#include <QString>

namespace vq {

// One level of game 11 as its file gives it.
struct Game11Level
{
    QList<Game11Card> cards;
    QString finalImage;
    QString sound;
    int columns = 0;
    int rows = 0;
};

} // namespace vq

#endif
