/*
 * Refits an OCR item's two pictures, the canvas and the screen-sized display, to the item's
 * current size while keeping what was drawn. Both painters are dropped before an image is
 * replaced, and each is begun again once its new image stands.
 */
#include "items/OCRItem.h"

#include "items/ItemGeometry.h"

#include <QPainter>

namespace vq {

void OCRItem::applySize()
{
    fitContent();
}

// The canvas follows the interior: its top left part is kept, the rest is
// background. The display picture likewise at screen size.
void OCRItem::fitContent()
{
    canvasPainter.reset();
    displayPainter.reset();
    if (width < 9 || height < 9) {
        width = qMax(9, width);
        height = qMax(9, height);
        prepareGeometryChange();
        if (!group())
            centerTransformOrigin(this);
    }
    // The pen border comes off both sides: width 200 with penWidth 3 leaves 194. The 64-bit
    // arithmetic keeps extreme values from overflowing before the range test.
    const qint64 w = qint64(width) - 2 * qint64(penWidth);
    const qint64 h = qint64(height) - 2 * qint64(penWidth);
    const QImage old = canvas;
    if (w < 1 || h < 1 || !makeCanvas(int(w), int(h))) {
        canvas = QImage();
        display = QImage();
        return;
    }
    // A fill is needed only when the old picture is too small in some direction; otherwise the
    // copy below overwrites every pixel.
    if (old.isNull() || old.width() < w || old.height() < h)
        canvas.fill(background);
    if (!old.isNull()) {
        QPainter copier(&canvas);
        copier.setCompositionMode(QPainter::CompositionMode_Source);
        copier.drawImage(QPoint(0, 0), old, QRect(0, 0, qMin(int(w), old.width()), qMin(int(h), old.height())));
    }
    beginCanvasPainter();
    const int dw = screenW - 2 * border;
    const int dh = screenH - 2 * border;
    if (dw <= 0 || dh <= 0 || qint64(dw) * dh > maxCanvasPixels()) {
        display = QImage();
        return;
    }
    const QImage oldDisplay = display;
    display = QImage(dw, dh, QImage::Format_RGB32);
    display.fill(background);
    if (!oldDisplay.isNull()) {
        QPainter copier(&display);
        copier.setCompositionMode(QPainter::CompositionMode_Source);
        copier.drawImage(QPoint(0, 0), oldDisplay,
                         QRect(0, 0, qMin(dw, oldDisplay.width()), qMin(dh, oldDisplay.height())));
    }
    firstDisplay = false;
    beginDisplayPainter();
    update();
}

} // namespace vq
