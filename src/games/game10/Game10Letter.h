#ifndef VQ_GAME10LETTER_H
#define VQ_GAME10LETTER_H

#include <QColor>
#include <QRect>
#include <QString>

namespace vq {

// One letter of game 10's block: the number of its word (-1 once the word
// was found), whether it still takes part, its cell and its fill (red
// during the flash of a wrong marking).
struct Game10Letter
{
    QString text;
    int word = -1;
    bool active = true;
    QRect cell;
    QColor color = Qt::transparent;
};

} // namespace vq

#endif
