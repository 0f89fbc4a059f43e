/*
 * Repaints an exposed rectangle by cutting the matching part out of the image, resampling it to
 * the zoomed size and drawing that back into the rectangle.
 */
#include "imagemap/ImageMapDialogBackgroundW.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace vq {

ImageMapDialogBackgroundW::ImageMapDialogBackgroundW(QImage *image, QWidget *parent)
    : QWidget(parent), image(image)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageMapDialogBackgroundW::paintEvent(QPaintEvent *event)
{
    if (!image || image->isNull())
        return;
    const QRect r = event->rect();
    // With an image 2000 wide on a widget 1000 wide, fx is 2: an exposed strip at x 100, width 50,
    // reads 100 image columns from 200 on, and at scale 3 they become 150 pixels.
    const double fx = width() > 0 ? double(image->width()) / width() : 1.0;
    const double fy = height() > 0 ? double(image->height()) / height() : 1.0;
    const QImage part = image->copy(int(std::round(r.x() * fx)), int(std::round(r.y() * fy)),
                                    int(std::round(r.width() * fx)), int(std::round(r.height() * fy)));
    if (part.isNull())
        return;
    const int w = std::max(1, int(std::round(r.width() * scale)));
    const int h = std::max(1, int(std::round(r.height() * scale)));
    const QImage scaled = part.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawImage(QRectF(r), scaled, QRectF(scaled.rect()));
}

} // namespace vq
