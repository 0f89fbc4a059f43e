/*
 * Paints a flat colour or a checkerboard into the backdrop pixmap and then hands it to the
 * graphics item, which shows a change only after setBackdrop.
 */
#include "editors/EditImageGPIBG.h"

#include "editors/EditImage.h"

#include <QImage>
#include <QPainter>

namespace vq {

namespace {

void paintCheckerOn(QPaintDevice *device, int width, int height)
{
    QPainter painter(device);
    painter.fillRect(0, 0, width, height, editImageDarkGrey);
    painter.setPen(editImageLightGrey);
    painter.setBrush(editImageLightGrey);
    for (int y = 0; y < height; y += 16) {
        for (int x = 0; x < width; x += 16) {
            // The one-pixel outline adds to the size, so 7 by 7 covers 8 by 8. Light squares at
            // (0, 0) and (8, 8) leave the other two of the 16-pixel cell dark.
            painter.drawRect(x, y, 7, 7);
            painter.drawRect(x + 8, y + 8, 7, 7);
        }
    }
}

} // namespace

void fillChecker(QImage &image)
{
    if (image.isNull())
        return;
    paintCheckerOn(&image, image.width(), image.height());
}

EditImageGPIBG::EditImageGPIBG(int width, int height)
    : backdrop(width, height)
{
}

EditImageGPIBG::~EditImageGPIBG() = default;

void EditImageGPIBG::setBackdrop(const QColor &color)
{
    if (color.alpha() > 0)
        backdrop.fill(color);
    else
        paintCheckerOn(&backdrop, backdrop.width(), backdrop.height());
    setPixmap(backdrop);
}

} // namespace vq
