#include "tools/InstrumentHitCache.h"

#include "tools/InstrumentGeometry.h"

#include <QGraphicsSvgItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <cmath>

namespace vq {

bool InstrumentHitCache::opaqueAt(QGraphicsSvgItem *item, const QPointF &point)
{
    if (!item || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return false;
    if (picture.isNull() && !tooLarge && !makePicture(item))
        tooLarge = true;
    if (tooLarge)
        return svgItemOpaqueAt(item, point);
    // The one-pixel window [p, p + 1) lies mostly over the pixel nearest p;
    // at whole item units the two are the same pixel.
    const double x = std::floor(point.x() + 0.5) - origin.x();
    const double y = std::floor(point.y() + 0.5) - origin.y();
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return false;
    return picture.pixel(int(x), int(y)) > 0xFFFFFFu;
}

void InstrumentHitCache::release()
{
    picture = QImage();
    tooLarge = false;
}

bool InstrumentHitCache::makePicture(QGraphicsSvgItem *item)
{
    // A margin round the bounding box: the drawing is not clipped to it, and
    // the rotation arrows in a protractor's corners reach past it.
    const QRectF box = item->boundingRect();
    if (!std::isfinite(box.left()) || !std::isfinite(box.top()) || !std::isfinite(box.width())
        || !std::isfinite(box.height()))
        return false;
    const double left = std::floor(box.left()) - margin;
    const double top = std::floor(box.top()) - margin;
    const double width = std::ceil(box.right()) + margin - left;
    const double height = std::ceil(box.bottom()) + margin - top;
    if (!(width >= 1 && height >= 1) || width > maxSide || height > maxSide || width * height > double(maxPixels)
        || std::fabs(left) > 1e6 || std::fabs(top) > 1e6)
        return false;
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setWorldTransform(QTransform::fromTranslate(-left, -top));
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
    }
    picture = image;
    origin = QPoint(int(left), int(top));
    return true;
}

} // namespace vq
