#ifndef VQ_GAME6OPTION_H
#define VQ_GAME6OPTION_H

#include <QString>

namespace vq {

// One offered form of a game-6 place.
struct Game6Option
{
    QString text;
    bool correct = false;
};

} // namespace vq

#endif
