/*
 * Draws the polygon with antialiasing on; the noted hints are only switched on again, so
 * antialiasing stays on for the painter.
 */
#include "items/AntialiasPolygon.h"

#include <QPainter>

namespace vq {

void AntialiasPolygon::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                        QWidget *widget)
{
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsPolygonItem::paint(painter, option, widget);
    painter->setRenderHints(hints, true);
}

} // namespace vq
