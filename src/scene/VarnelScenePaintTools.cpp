// Pen, highlighter, eraser, fill and dropper on the page.
#include "scene/VarnelScene.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

bool VarnelScene::freeHandPress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with starting a pen, highlighter or eraser stroke; until then
    // the press is taken and draws nothing.
    event->accept();
    return false;
}

void VarnelScene::freeHandMove(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with continuing the pen or highlighter stroke.
}

void VarnelScene::eraserMove(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with continuing the eraser stroke.
}

void VarnelScene::eraserHover(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with the eraser outline following the pointer.
}

void VarnelScene::freeHandRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with ending the stroke.
}

void VarnelScene::fillPress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with filling free-hand regions and items.
    event->accept();
}

void VarnelScene::pickColour(QGraphicsSceneMouseEvent *event)
{
    // Filled in with taking the colour under the press for the palette.
    dropperOnPalette = false;
    if (event->button() == Qt::LeftButton)
        event->accept();
}

void VarnelScene::dropperRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with going back to the tool chosen before the dropper.
}

} // namespace vq
