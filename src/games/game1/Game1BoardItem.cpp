/*
 * Turns a text or a picture file into a pixmap and works out where it lies in a board cell.
 * setSize starts the work, rendering the pixmap and then fitting it, while setPos only moves the
 * cell. Painting needs the pixmap together with drawRect, since an oversized picture is not scaled
 * here; only its target rectangle shrinks.
 */
#include "games/game1/Game1BoardItem.h"

#include "games/common/GamePicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vq {

Game1BoardItem::Game1BoardItem(const QString &value, const QString &type, const QColor &colour_,
                               const QFont &font_)
    : itemValue(value), itemType(type), colour(colour_), font(font_)
{
}

void Game1BoardItem::setPos(int x, int y)
{
    px = x;
    py = y;
}

void Game1BoardItem::setSize(int w, int h)
{
    cw = w;
    ch = h;
    render();
}

QRect Game1BoardItem::hitRect() const
{
    // A QRect built from two corners includes both, so a cell 50 wide at x 10 covers 10 to 58.
    return QRect(QPoint(px, py), QPoint(px + cw - 2, py + ch - 2));
}

QRect Game1BoardItem::drawRect() const
{
    return QRect(px + offsetX, py + offsetY, drawWidth, drawHeight);
}

void Game1BoardItem::render()
{
    if (itemType == QLatin1String("text")) {
        picture = cw > 0 && ch > 0 ? QPixmap(cw, ch) : QPixmap();
        if (picture.isNull())
            return;
        picture.fill(Qt::transparent);
        const QFontMetrics metrics(font);
        const QPointF at(int((cw - metrics.horizontalAdvance(itemValue)) * 0.5), int(ch * 0.85));
        QPainterPath path;
        path.addText(at, font, itemValue);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // The thick outline goes first; the text drawn over it hides its inner half.
        painter.setPen(QPen(Qt::black, 5));
        painter.drawPath(path);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(at, itemValue);
    } else if (itemType == QLatin1String("image")) {
        picture = loadGamePicture(itemValue);
    }
    fitPixmap();
}

void Game1BoardItem::fitPixmap()
{
    if (picture.isNull())
        return;
    const int w = picture.width();
    const int h = picture.height();
    if (w <= cw && h <= ch) {
        drawWidth = w;
        drawHeight = h;
        offsetX = int((cw - w) * 0.5);
        offsetY = int((ch - h) * 0.5);
    } else if (w >= h) {
        // A 200 x 100 picture in a 50 x 50 cell becomes 50 x 25, moved 12 down.
        drawWidth = cw;
        drawHeight = int(double(cw) / w * h);
        offsetX = 0;
        offsetY = int((ch - drawHeight) * 0.5);
    } else {
        drawHeight = ch;
        drawWidth = int(double(ch) / h * w);
        offsetY = 0;
        offsetX = int((cw - drawWidth) * 0.5);
    }
}

} // namespace vq
