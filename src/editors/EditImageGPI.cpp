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

} // namespace vq
