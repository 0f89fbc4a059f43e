/*
 * Adds an answer and a smaller touch area to a road object; x and z are its left and top edges.
 */
#include "games/game3/Game3ItemPickup.h"

namespace vq {

Game3ItemPickup::Game3ItemPickup(Game3ItemScore *label)
    : Game3ItemRoadObject(label)
{
    setSize(64, 64);
}

void Game3ItemPickup::setAnswer(const Game3Answer &answer)
{
    answerText = answer.text;
    correct = answer.correct;
}

QRect Game3ItemPickup::hitRect() const
{
    return QRect(int(x() + 5), int(z() + 5), width() - 10, height() - 10);
}

} // namespace vq
