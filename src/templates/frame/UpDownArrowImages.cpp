#include "templates/frame/UpDownArrowImages.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace vq {

namespace {

QImage *upDownArrowImage(bool up)
{
    auto *image = new QImage(11, 14, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    QPainter painter(image);
    // Antialiasing gives the grey edge pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPolygonF head;
    QRectF shaft;
    if (up) {
        head << QPointF(5.5, 0.5) << QPointF(10.5, 6.5) << QPointF(0.5, 6.5);
        shaft = QRectF(3.5, 6.5, 4, 7);
    } else {
        head << QPointF(5.5, 13.5) << QPointF(10.5, 7.5) << QPointF(0.5, 7.5);
        shaft = QRectF(3.5, 0.5, 4, 7);
    }
    painter.drawPolygon(head);
    painter.drawRect(shaft);
    return image;
}

} // namespace

void createUpDownArrowImages(QImage *&up, QImage *&down)
{
    up = upDownArrowImage(true);
    down = upDownArrowImage(false);
}

} // namespace vq
