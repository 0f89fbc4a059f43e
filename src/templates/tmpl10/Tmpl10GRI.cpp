/*
 * Draws one small square above the pictures and passes its presses and drags to the host, with
 * itself as argument so that the host knows which handle it was.
 */
#include "templates/tmpl10/Tmpl10GRI.h"

#include "templates/tmpl10/Tmpl10Parent.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace vq {

Tmpl10GRI::Tmpl10GRI(Tmpl10Parent *host) : host(host)
{
    QPixmap square(5, 5);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        painter.setPen(QPen(QColor(0, 0, 0, 255), 1));
        painter.setBrush(QBrush(QColor(255, 255, 255, 255)));
        // A pen of width 1 outlines one pixel beyond the given size, so 4 by 4 fills pixels 0 to 4
        // of the square.
        painter.drawRect(0, 0, 4, 4);
    }
    setPixmap(square);
    setZValue(9);
}

void Tmpl10GRI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    host->handlePressed(this, event);
}

void Tmpl10GRI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    host->handleDragged(this, event);
}

} // namespace vq
