#ifndef VQ_GAME7PIECE_H
#define VQ_GAME7PIECE_H

#include "items/games/GameItemPixmap.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace vq {

// A card of the game-7 palette, a card taken from it, or a slot of the
// answer line (slots get no rectangle).
struct Game7Piece
{
    QString text;
    QPoint home;
    bool placed = false;
    bool animating = false;
    bool wrong = false;
    GameItemPixmap picture;
    QRect rect;
    double corner = 0.0;

    // The rectangle with its corner radius and the picture's box inside it.
    void setRect(const QRect &r);
};

// Fits the picture into box (enlarging too), centred; a box of the size it
// had keeps the drawn size and the scaled copy.
void fitGamePixmap(GameItemPixmap *pixmap, const QRect &box);

} // namespace vq

#endif
