/*
 * Holds the geometry and picture work of one card. An animation calls step() repeatedly until
 * moving turns false; each step shifts the box towards target, then refits the picture and scales
 * the text with it. imageRect is relative to the box, so it has to be recomputed whenever rect or
 * image changes size.
 */
#include "games/game5/Game5Card.h"

#include "games/common/GamePicture.h"
#include "items/games/GameItemFit.h"

#include <QImage>
#include <QLineF>

namespace vq {

namespace {

// A corner moves 40 % of the way, or snaps when less than 20 px away.
bool game5MoveCorner(int &x, int &y, const QPoint &goal)
{
    // The snap ends the movement, as a corner 1 px away would round back to its place for ever.
    // From 100 px away the distances are 60, 36, 22, 13, then 0.
    if (QLineF(QPointF(x, y), QPointF(goal)).length() >= 20) {
        x = qRound(x + (goal.x() - x) * 0.4);
        y = qRound(y + (goal.y() - y) * 0.4);
        return false;
    }
    x = goal.x();
    y = goal.y();
    return true;
}

} // namespace

void Game5Card::setImage(const QString &path)
{
    image = loadGamePicture(path);
    updateImageRect();
}

void Game5Card::updateImageRect()
{
    if (image.isNull())
        return;
    const QSize s = scaleSizeToFit(image.size(), rect.size(), true);
    imageRect = QRect(qRound((rect.width() - s.width()) * 0.5), qRound((rect.height() - s.height()) * 0.5),
                      s.width(), s.height());
}

void Game5Card::step()
{
    const int oldHeight = rect.bottom() - rect.top() + 1;
    int left = rect.left();
    int top = rect.top();
    int right = rect.right();
    int bottom = rect.bottom();
    const bool topLeftArrived = game5MoveCorner(left, top, target.topLeft());
    const bool bottomRightArrived = game5MoveCorner(right, bottom, target.bottomRight());
    rect = QRect(QPoint(left, top), QPoint(right, bottom));
    if (topLeftArrived && bottomRightArrived)
        moving = false;
    updateImageRect();
    // The text grows with the box height: 20 px in a box going from 100 to 140 becomes 28 px.
    const int newHeight = rect.bottom() - rect.top() + 1;
    // A box of no height keeps its text size rather than an infinite one.
    if (oldHeight > 0 && newHeight > 0)
        fontPixelSize = fontPixelSize * newHeight / oldHeight;
}

void Game5Card::greyOut()
{
    colour = QColor(225, 225, 225, colour.alpha());
    if (image.isNull())
        return;
    // ARGB32 stores a pixel as one QRgb, which the cast below relies on.
    QImage grey = image.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            const int g = int(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    image = QPixmap::fromImage(grey);
}

} // namespace vq
