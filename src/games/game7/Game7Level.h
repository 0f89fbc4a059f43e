#ifndef VQ_GAME7LEVEL_H
#define VQ_GAME7LEVEL_H

#include <QString>
#include <QStringList>

namespace vq {

// One level of game 7 as the runtime plays it. Card texts: "<name>" a
// picture card, "#text" a fixed answer card, "_" a gap, "-" a hyphen.
struct Game7Level
{
    QString image;
    QString sound;
    QStringList correctItems;
    QStringList additionalItems;
    bool fillBg = false;
};

} // namespace vq

#endif
