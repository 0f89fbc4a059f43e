/*
 * Wraps the painting widget in a graphics proxy, which takes ownership of it, and passes zoom
 * changes on by setting the widget's scale and asking for a repaint.
 */
#include "imagemap/ImageMapDialogBackground.h"

#include "imagemap/ImageMapDialogBackgroundW.h"

namespace vq {

ImageMapDialogBackground::ImageMapDialogBackground(QImage *image)
{
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, false);
    paintWidget = new ImageMapDialogBackgroundW(image);
    setWidget(paintWidget);
}

ImageMapDialogBackground::~ImageMapDialogBackground() = default;

void ImageMapDialogBackground::setScale(double scale)
{
    if (paintWidget) {
        paintWidget->scale = scale;
        paintWidget->update();
    }
}

} // namespace vq
