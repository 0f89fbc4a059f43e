// Pen, highlighter, eraser, fill and dropper on the page.
#include "scene/VarnelScene.h"

#include "items/GraphicsFileItem.h"
#include "items/TimeLineItemBut.h"
#include "mainwindow/MainWindow.h"
#include "props/ColPalToolBar.h"
#include "tools/FloatColorPalette.h"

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
    const QPointF at = event->scenePos();
    QGraphicsItem *picked = pickItemSkippingOverlays(at);
    if (picked == pageRect)
        picked = nullptr;
    // The palette and the timeline buttons take the press themselves.
    if (dynamic_cast<FloatColorPalette *>(picked) || dynamic_cast<TimeLineItemBut *>(picked)) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    event->accept();
    // Filling the free-hand drawing comes with the page's drawing tools;
    // until then the fill goes to the item under the pointer.
    if (auto *pageItem = dynamic_cast<GraphicsFileItem *>(picked))
        fillPageItem(pageItem, at);
}

void VarnelScene::fillPageItem(GraphicsFileItem *pageItem, const QPointF &scenePos)
{
    if (pageItem->takesFill()) {
        const QPointF local = pageItem->graphicsItem()->mapFromScene(scenePos);
        pageItem->fillAt(fillColour(), local.x(), local.y());
        return;
    }
    gestureTool = 0;
    pageItem->doAction(false);
}

QColor VarnelScene::fillColour() const
{
    if (MainWindow::exists() && MainWindow::instance()->colPalToolBarObj)
        return MainWindow::instance()->colPalToolBarObj->penColor();
    return QColor(Qt::black);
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
