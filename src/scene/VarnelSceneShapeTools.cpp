// The shape tools on the page: rectangle, line, ellipse, curve and point
// drawn with one drag, and the polygon drawn click by click.
#include "scene/VarnelScene.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

bool VarnelScene::shapePress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with the working shapes of the rectangle, line, ellipse,
    // curve and point tools; until then the press is taken and draws nothing.
    event->accept();
    return false;
}

void VarnelScene::shapePreviewMove(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with the stretching of the working shape; a tool that draws
    // no working shape shows the empty text.
    showStatusMessage(QString());
}

void VarnelScene::shapeRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with saving the drawn shape as a new item.
}

bool VarnelScene::polygonPress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with adding a corner to the polygon being drawn.
    event->accept();
    return false;
}

void VarnelScene::polygonDrag(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with dragging the polygon's newest corner.
}

void VarnelScene::polygonHover(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with the polygon's edge following the pointer.
}

void VarnelScene::polygonRelease(QGraphicsSceneMouseEvent *event)
{
    // Filled in with the polygon drawer's release; the items get theirs.
    QGraphicsScene::mouseReleaseEvent(event);
}

} // namespace vq
