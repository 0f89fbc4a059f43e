#ifndef VQ_GAME10LEVEL_H
#define VQ_GAME10LEVEL_H

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// One level of game 10: its words in file order with one flag each (the
// word is one to find), how they are laid out ("column": a row each) and
// the picture shown when the level is over (relative to the exercise
// folder; empty for none).
struct Game10Level
{
    QStringList words;
    QList<bool> correct;
    QString layout;
    QString category;
};

} // namespace vq

#endif
