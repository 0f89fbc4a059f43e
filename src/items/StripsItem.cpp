#include "items/StripsItem.h"

#include "util/ImageFunctions.h"

#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace vq {

StripsItem::StripsItem(QGraphicsView *view_, int width_, int height_)
    : view(view_), width(std::max(0, width_)), height(std::max(0, height_))
{
    // Only the exposed part is covered: a row of any size paints quickly.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
}

StripsItem::~StripsItem() = default;

QRectF StripsItem::boundingRect() const
{
    return QRectF(0.0, 0.0, width, height);
}

double StripsItem::viewScale() const
{
    const double f = view ? view->transform().m11() : 1.0;
    return std::isfinite(f) && f > 0.0 ? f : 1.0;
}

void StripsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const double f = viewScale();
    // The box in device pixels, cut to the exposed part; the cut starts on
    // a multiple of 8 so that the squares stay where the whole box has them.
    const double w = std::round(width * f);
    const double h = std::round(height * f);
    const QRectF exposed = option ? option->exposedRect : boundingRect();
    const double x0 = std::max(0.0, std::floor(exposed.left() * f / 8.0) * 8.0);
    const double y0 = std::max(0.0, std::floor(exposed.top() * f / 8.0) * 8.0);
    const double x1 = std::min(w, std::ceil(exposed.right() * f) + 1.0);
    const double y1 = std::min(h, std::ceil(exposed.bottom() * f) + 1.0);
    if (!(x1 > x0 && y1 > y0) || x1 > 2.0e9 || y1 > 2.0e9)
        return;
    const QTransform earlier = painter->transform();
    painter->setTransform(QTransform::fromScale(1.0 / f, 1.0 / f), true);
    drawCheckerboard(painter, int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    painter->setTransform(earlier);
}

} // namespace vq
