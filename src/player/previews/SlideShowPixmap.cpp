/*
 * Passes a press of any mouse button on the slide's picture to the show given at construction, if
 * any.
 */
#include "player/previews/SlideShowPixmap.h"

#include "player/previews/SlideShowInstance.h"

namespace vq {

SlideShowPixmap::SlideShowPixmap(const QPixmap &pixmap, SlideShowInstance *show)
    : QGraphicsPixmapItem(pixmap)
    , show(show)
{
}

void SlideShowPixmap::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    if (show)
        show->activateSlide();
}

} // namespace vq
