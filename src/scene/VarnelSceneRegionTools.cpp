// Gestures over a dragged region of the page (snapshot, zoom by rectangle,
// zoom window) and the hand tool.
#include "scene/VarnelScene.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

void VarnelScene::regionPress(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with the start of a region gesture; the press stays
    // unaccepted so that the view drags its rubber band.
}

void VarnelScene::zoomByRectRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with zooming the view onto the dragged rectangle.
}

void VarnelScene::zoomWindowRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with showing the dragged rectangle enlarged in a window.
}

void VarnelScene::snapshotRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with storing the dragged region as a picture on the page.
}

void VarnelScene::handPress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with dragging the page view by hand.
    QGraphicsScene::mousePressEvent(event);
}

void VarnelScene::handMove(QGraphicsSceneMouseEvent *event)
{
    // Filled in with following the hand drag up to the page turn.
    QGraphicsScene::mouseMoveEvent(event);
}

void VarnelScene::handRelease(QGraphicsSceneMouseEvent *event)
{
    // Filled in with ending the hand drag and turning the page past its edge.
    QGraphicsScene::mouseReleaseEvent(event);
}

} // namespace vq
