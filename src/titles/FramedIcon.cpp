/*
 * Loads a picture, scales it and paints the frame onto it; an unreadable file gives a null image.
 */
#include "titles/FramedIcon.h"

#include <QPainter>
#include <QPen>

namespace vq {

QImage framedIcon(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        return image;
    image = image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setPen(QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A one pixel pen covers columns 0 to 30 of a 32 pixel width, so column 31 stays unframed.
    painter.drawRect(0, 0, image.width() - 2, image.height() - 2);
    return image;
}

} // namespace vq
