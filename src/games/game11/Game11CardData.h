#ifndef VQ_GAME11CARDDATA_H
#define VQ_GAME11CARDDATA_H

#include <QString>

namespace vq {

// The four texts of one card of game 11 as the configurator edits them:
// paths relative to the exercise folder, empty when not set.
struct Game11CardData
{
    QString soundFlip;
    QString soundClick;
    QString description;
    QString image;
};

inline bool operator==(const Game11CardData &a, const Game11CardData &b)
{
    return a.soundFlip == b.soundFlip && a.soundClick == b.soundClick && a.description == b.description
           && a.image == b.image;
}

} // namespace vq

#endif
