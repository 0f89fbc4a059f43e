/*
 * Keeps a path point's circle, lines and picture in step and passes its mouse events to the host,
 * which does the selecting, dragging and editing.
 */
#include "templates/tmpl10/Tmpl10Point.h"

#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Parent.h"
#include "templates/tmpl10/Tmpl10Path.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>

namespace vq {

Tmpl10Point::Tmpl10Point(Tmpl10Parent *host, Tmpl10Path *path, double x, double y, double zoom)
    : path(path), host(host)
{
    setPos(x, y);
    setZoom(zoom);
    setZValue(5);
    setBrush(QBrush(QColor(255, 255, 255, 255)));
}

void Tmpl10Point::setZoom(double zoom)
{
    // At zoom 2 the circle is 3 units wide, which the view shows as 6 pixels; zoom must not be 0.
    setRect(-3 / zoom, -3 / zoom, 6 / zoom, 6 / zoom);
}

void Tmpl10Point::attachPicture(Tmpl10Img *newPicture)
{
    picture = newPicture;
    newPicture->path = path;
    newPicture->setCentre(pos().x(), pos().y());
}

void Tmpl10Point::movePoint(double dx, double dy)
{
    // The position goes first, because the lines and the picture are placed from it.
    setPos(pos() + QPointF(dx, dy));
    if (lineToOlder && older)
        lineToOlder->setLine(QLineF(pos(), older->pos()));
    if (lineToNewer && newer)
        lineToNewer->setLine(QLineF(pos(), newer->pos()));
    if (picture)
        picture->setCentre(pos().x(), pos().y());
}

void Tmpl10Point::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    // The press stays accepted, which makes the point receive the moves that follow.
    host->selectPoint(this);
}

void Tmpl10Point::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    host->dragPoint(event);
}

void Tmpl10Point::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    host->editPath(this);
}

} // namespace vq
