#include "tools/AbstractSVG.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace vq {

bool AbstractSVG::hitTest(const QPointF &point) const
{
    // The own drawing's body is the grip.
    if (!body.isEmpty())
        return body.contains(point);
    // Until an instrument tells its grip and body apart, every opaque pixel
    // of its picture counts: the pixel under the point is painted alone.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    {
        QPainter painter(&pixel);
        painter.translate(-point);
        QStyleOptionGraphicsItem option;
        const_cast<AbstractSVG *>(this)->paint(&painter, &option, nullptr);
    }
    return qAlpha(pixel.pixel(0, 0)) != 0;
}

} // namespace vq
