#ifndef VQ_GAME11SPEED_H
#define VQ_GAME11SPEED_H

namespace vq {

// One speed of automatic play of game 11, in milliseconds: how long an
// enlarged card stays, how long its caption stays, and the pause after a
// card is back before the next one turns.
struct Game11Speed
{
    int show = 0;
    int description = 0;
    int returned = 0;
};

inline bool operator==(const Game11Speed &a, const Game11Speed &b)
{
    return a.show == b.show && a.description == b.description && a.returned == b.returned;
}

} // namespace vq

#endif
