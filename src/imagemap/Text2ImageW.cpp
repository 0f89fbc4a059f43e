#include "imagemap/Text2ImageW.h"

#include <QMouseEvent>
#include <QPainter>

namespace vq {

Text2ImageW::Text2ImageW(int boxWidth_, int boxHeight_, double relX_, double relY_, QWidget *parent)
    : QWidget(parent), boxWidth(boxWidth_), boxHeight(boxHeight_), relX(relX_), relY(relY_)
{
    resize(boxWidth + 2, boxHeight + 2);
}

QSize Text2ImageW::sizeHint() const
{
    return QSize(boxWidth + 2, boxHeight + 2);
}

QSize Text2ImageW::minimumSizeHint() const
{
    return sizeHint();
}

void Text2ImageW::mousePressEvent(QMouseEvent *event)
{
    lastX = qRound(event->localPos().x());
    lastY = qRound(event->localPos().y());
}

void Text2ImageW::mouseMoveEvent(QMouseEvent *event)
{
    if (!hasImage() || event->buttons() == Qt::NoButton)
        return;
    const int nx = qRound(event->localPos().x());
    const int ny = qRound(event->localPos().y());
    const int oldX = imageX;
    const int oldY = imageY;
    if (image.width() < boxWidth) {
        imageX = qBound(0, imageX + nx - lastX, boxWidth - image.width());
        relX = (image.width() * 0.5 + imageX) / boxWidth;
    } else {
        imageX = 0;
    }
    if (image.height() < boxHeight) {
        imageY = qBound(0, imageY + ny - lastY, boxHeight - image.height());
        relY = (image.height() * 0.5 + imageY) / boxHeight;
    } else {
        imageY = 0;
    }
    lastX = nx;
    lastY = ny;
    if (imageX != oldX || imageY != oldY)
        update();
}

void Text2ImageW::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(hasImage() ? QColor(Qt::white) : QColor::fromRgba(0xFFDDDDDD));
    painter.drawRect(0, 0, boxWidth + 1, boxHeight + 1);
    if (hasImage())
        painter.drawImage(imageX + 1, imageY + 1, image);
}

} // namespace vq
