/*
 * Paints the plus icon in code, placing outline and strokes relative to the requested size.
 */
#include "templates/common/PlusIconPixmap.h"

#include <QPainter>
#include <QPen>

namespace vq {

QPixmap plusIconPixmap(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    // An empty size gives a null pixmap, on which QPainter cannot begin.
    if (size.width() <= 0 || size.height() <= 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    // Half of the 2 pixel pen lies outside the path, so the inset of 1 keeps the outline within
    // the pixmap.
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(1, 1, -1, -1), 3, 3);
    // The plus stops 7 pixels short of every edge.
    painter.setPen(QPen(QBrush(QColor(0, 160, 0)), 4, Qt::SolidLine, Qt::FlatCap));
    const qreal w = size.width();
    const qreal h = size.height();
    painter.drawLine(QPointF(w / 2, 7), QPointF(w / 2, h - 7));
    painter.drawLine(QPointF(7, h / 2), QPointF(w - 7, h / 2));
    return pixmap;
}

} // namespace vq
