#ifndef VQ_GAME5CARD_H
#define VQ_GAME5CARD_H

#include "games/game5/Game5Choice.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace vq {

// One card of game 5 on screen: its box, its text or picture, and the
// animation of a right card growing into the middle.
struct Game5Card
{
    Game5Card() = default;
    explicit Game5Card(const Game5ChoiceItem &choiceItem) : item(choiceItem) {}

    // A picture that does not load leaves the card empty.
    void setImage(const QString &path);
    // Centres the picture in the box at the largest size of its aspect.
    void updateImageRect();
    QRect imageRectOnScreen() const { return imageRect.translated(rect.topLeft()); }
    QSize imageSize() const { return image.size(); }
    // One animation step towards the target.
    void step();
    // The look of a pressed card.
    void greyOut();

    QString text;
    double fontPixelSize = 0;
    QPixmap image;
    QPixmap icon;
    QRect imageRect;
    QRect rect;
    QRect target;
    bool moving = false;
    QColor colour = Qt::white;
    QPixmap background;
    Game5ChoiceItem item;
    bool used = false;
    int lines = 0;
};

} // namespace vq

#endif
