#ifndef VQ_GAME3QUESTION_H
#define VQ_GAME3QUESTION_H

#include "games/game3/Game3Answer.h"

#include <QList>
#include <QString>

namespace vq {

// A question the author typed into game 3's file, with its answers in file
// order.
struct Game3Question
{
    QList<Game3Answer> answers;
    QString text;
};

} // namespace vq

#endif
