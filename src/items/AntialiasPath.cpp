/*
 * Draws the path with antialiasing on; the noted hints are only switched on again, so antialiasing
 * stays on for the painter.
 */
#include "items/AntialiasPath.h"

#include <QPainter>

namespace vq {

void AntialiasPath::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                        QWidget *widget)
{
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsPathItem::paint(painter, option, widget);
    painter->setRenderHints(hints, true);
}

} // namespace vq
