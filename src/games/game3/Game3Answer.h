#ifndef VQ_GAME3ANSWER_H
#define VQ_GAME3ANSWER_H

#include <QString>

namespace vq {

// One answer of a game-3 question: the text its pickup carries on the road.
struct Game3Answer
{
    QString text;
    bool correct = false;
};

} // namespace vq

#endif
