#include "editors/EditImageGPI.h"

#include <QPixmap>

namespace vq {

EditImageGPI::EditImageGPI(const QImage &picture)
    : QGraphicsPixmapItem(QPixmap::fromImage(picture)), image(picture.convertToFormat(QImage::Format_ARGB32))
{
}

EditImageGPI::~EditImageGPI()
{
    if (painter.isActive())
        painter.end();
}

void EditImageGPI::refresh()
{
    setPixmap(QPixmap::fromImage(image));
}

void EditImageGPI::refresh(const QRect &area)
{
    const QRect changed = area.intersected(image.rect());
    if (changed.isEmpty())
        return;
    QPixmap shown = pixmap();
    // A pixmap without alpha (that of an opaque tile) could not hold
    // translucent pixels: it is made again whole, once, keeping alpha.
    if (shown.size() != image.size() || !shown.hasAlphaChannel()) {
        setPixmap(QPixmap::fromImage(image, Qt::NoOpaqueDetection));
        return;
    }
    // The item lets go of its copy first, so that painting into this one
    // does not copy the whole tile.
    setPixmap(QPixmap());
    {
        QPainter painter(&shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(changed.topLeft(), image, changed);
    }
    setPixmap(shown);
}

} // namespace vq
