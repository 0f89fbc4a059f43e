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
    // The one-pixel painting samples the window [p, p + 1) of item units. At
    // a whole point that is one pixel of the picture; anywhere else the
    // window straddles two or four, and the picture answers for it only when
    // they and the pixels round them are all alike, so that no edge comes
    // near (nor text, which the painter may shift to whole pixels). Near an
    // edge the instrument is painted into the window itself.
    const double x = point.x() - origin.x();
    const double y = point.y() - origin.y();
    if (x <= -1 || y <= -1 || x >= picture.width() || y >= picture.height())
        return false;
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    if (left == x && top == y)
        return picture.pixel(left, top) > 0xFFFFFFu;
    const int right = int(std::ceil(x));
    const int bottom = int(std::ceil(y));
    if (left < 1 || top < 1 || right + 1 >= picture.width() || bottom + 1 >= picture.height())
        return svgItemOpaqueAt(item, point);
    const QRgb first = picture.pixel(left, top);
    for (int py = top - 1; py <= bottom + 1; ++py) {
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(py));
        for (int px = left - 1; px <= right + 1; ++px) {
            if (line[px] != first)
                return svgItemOpaqueAt(item, point);
        }
    }
    return first > 0xFFFFFFu;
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
