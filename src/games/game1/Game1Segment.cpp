/*
 * Keeps a body segment's place, cell size and carried picture, and centres that picture in the
 * cell, shrinking it in proportion when it is too large.
 */
#include "games/game1/Game1Segment.h"

namespace vq {

void Game1Segment::setPos(double x, double y)
{
    px = x;
    py = y;
    phase = phase == 1 ? 2 : 1;
}

void Game1Segment::setSize(int w, int h)
{
    cw = qMax(w, 0);
    ch = qMax(h, 0);
}

void Game1Segment::setPixmap(const QPixmap &p)
{
    picture = p;
    // A null picture also counts as carried, which keeps the gap for a blank distinct from a
    // segment holding nothing.
    carries = true;
    fitPixmap(0, 0);
}

void Game1Segment::clearPixmap()
{
    picture = QPixmap();
    carries = false;
}

void Game1Segment::fitPixmap(double a, double b)
{
    if (picture.isNull())
        return;
    const double boxW = cw - 2 * a;
    const double boxH = ch - 2 * b;
    const double w = picture.width();
    const double h = picture.height();
    if (w <= boxW && h <= boxH) {
        fitW = w;
        fitH = h;
        offsetX = a + (boxW - w) / 2;
        offsetY = b + (boxH - h) / 2;
    } else if (w >= h) {
        // A 100 by 50 picture in a 50 by 50 cell becomes 50 by 25, with offsetY 12.5.
        fitW = boxW;
        fitH = boxW / w * h;
        offsetX = a;
        offsetY = b + (boxH - fitH) / 2;
    } else {
        fitH = boxH;
        fitW = boxH / h * w;
        offsetY = b;
        offsetX = a + (boxW - fitW) / 2;
    }
}

} // namespace vq
