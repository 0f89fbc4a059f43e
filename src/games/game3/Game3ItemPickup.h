#ifndef VQ_GAME3ITEMPICKUP_H
#define VQ_GAME3ITEMPICKUP_H

#include "games/game3/Game3Answer.h"
#include "games/game3/Game3ItemRoadObject.h"

#include <QRect>

namespace vq {

// An answer on game 3's road: the car that touches it answers with it.
class Game3ItemPickup : public Game3ItemRoadObject
{
public:
    explicit Game3ItemPickup(Game3ItemScore *label);

    void setAnswer(const Game3Answer &answer);
    bool isCorrect() const { return correct; }
    QString text() const { return answerText; }
    // The part of it the car must touch: 5 pixels in from every side.
    QRect hitRect() const;

private:
    QString answerText;
    bool correct = false;
};

} // namespace vq

#endif
