/*
 * Centres a picture in its box and ties a card's picture to the card's rectangle.
 */
#include "games/game7/Game7Piece.h"

#include "items/games/GameItemFit.h"

#include <algorithm>

namespace vq {

void fitGamePixmap(GameItemPixmap *pixmap, const QRect &box)
{
    QSize drawn;
    // Just the size is compared, so a card in flight keeps its scaled copy and merely changes
    // position.
    if (pixmap->rect.size() == box.size() && !pixmap->pictureRect.isNull()) {
        drawn = pixmap->pictureRect.size();
    } else {
        drawn = pixmap->isNull() ? QSize(0, 0) : scaleSizeToFit(pixmap->size(), box.size(), true);
        pixmap->scaled = QPixmap();
        pixmap->cachedScale = 0.0;
    }
    pixmap->rect = box;
    pixmap->pictureRect = QRect(box.left() + int((box.width() - drawn.width()) * 0.5),
                                box.top() + int((box.height() - drawn.height()) * 0.5), drawn.width(),
                                drawn.height());
}

void Game7Piece::setRect(const QRect &r)
{
    rect = r;
    corner = 0.1 * std::min(r.width(), r.height());
    // The picture is inset by half the corner: a card of 96 x 46 has corner 4.6 and a picture box
    // of 91 x 41.
    fitGamePixmap(&picture, QRect(int(r.x() + 0.5 * corner), int(r.y() + 0.5 * corner), int(r.width() - corner),
                                  int(r.height() - corner)));
}

} // namespace vq
