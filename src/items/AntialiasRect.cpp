/*
 * Draws the rectangle with antialiasing on; the noted hints are only switched on again, so
 * antialiasing stays on for the painter.
 */
#include "items/AntialiasRect.h"

#include <QPainter>

namespace vq {

void AntialiasRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                        QWidget *widget)
{
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsRectItem::paint(painter, option, widget);
    painter->setRenderHints(hints, true);
}

} // namespace vq
