#ifndef VQ_GAME6TOKEN_H
#define VQ_GAME6TOKEN_H

#include "games/game6/Game6Option.h"

#include <QList>
#include <QRect>
#include <QString>

namespace vq {

// A word, a single character or a place of a game-6 level text.
struct Game6Token
{
    QString text;
    QList<Game6Option> options;
    QRect rect;
    bool active = false;
    bool marked = false;
    bool good = false;
    bool locked = false;
};

} // namespace vq

#endif
