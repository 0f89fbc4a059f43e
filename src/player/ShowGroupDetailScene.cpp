/*
 * Sends each mouse event of a detail window to a pan of the view, to the free-hand drawing of the
 * base scene or to the shown items. The press decides by the main window's tool, which is read
 * again at every event, and handDragging carries a pan on to the release. A pan is armed either
 * beforehand by startHandDrag or by the press itself, and the release puts drag mode and cursor
 * back. While no tool can be read, the mouse button and move handlers do nothing.
 */
#include "player/ShowGroupDetailScene.h"

#include "mainwindow/MainWindow.h"
#include "player/detail/DetailDialog.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandView.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

namespace vq {

namespace {

// The free-hand tools: pen, eraser and highlighter.
bool isDrawingTool(int tool)
{
    return tool == 3 || tool == 9 || tool == 10;
}

} // namespace

ShowGroupDetailScene::ShowGroupDetailScene(DetailDialog *dialog_, FreeHandView *view)
    : FreeHandScene(view, false),
      mainWindow(MainWindow::existing()),
      dialog(dialog_),
      detailView(view)
{
}

ShowGroupDetailScene::~ShowGroupDetailScene() = default;

int ShowGroupDetailScene::currentTool() const
{
    // The window is held in a QPointer, which turns null when it is destroyed, so a scene that
    // outlives it gets -1 and not a dangling pointer.
    const GraphicsToolBar *toolBar = mainWindow ? mainWindow->graphicsToolBarObj : nullptr;
    return toolBar ? toolBar->tool() : -1;
}

void ShowGroupDetailScene::startHandDrag()
{
    handDragging = true;
    detailView->setCursor(Qt::OpenHandCursor);
}

void ShowGroupDetailScene::startViewDrag()
{
    handDragging = true;
    detailView->setDragMode(QGraphicsView::ScrollHandDrag);
}

void ShowGroupDetailScene::takePalettePen()
{
    const ColPalToolBar *palette = mainWindow ? mainWindow->colPalToolBarObj : nullptr;
    if (!palette)
        return;
    // The width is divided by the view's scale: a palette width of 4 at scale 2 gives a pen of 2
    // scene units, again 4 pixels on the screen. A detail of 0 is replaced by 1 to avoid dividing
    // by zero.
    double detail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(detailView->transform());
    if (detail == 0.0)
        detail = 1.0;
    setDrawingPen(palette->penColor(), palette->penWidth() / detail);
}

void ShowGroupDetailScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *)
{
    // A detail scene shows no menu, not even the items' own.
}

void ShowGroupDetailScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool < 0)
        return;
    if (handDragging) {
        // startHandDrag only changed the cursor; the drag mode is switched on here, at the press
        // that uses it.
        detailView->setDragMode(QGraphicsView::ScrollHandDrag);
    } else {
        switch (tool) {
        case 0:
            // With the select tool a press on a scrollable view pans it.
            if (detailView->horizontalScrollBar()->isVisible() || detailView->verticalScrollBar()->isVisible())
                startViewDrag();
            break;
        case 6:
            startViewDrag();
            break;
        case 3:
        case 10:
            takePalettePen();
            penPressEvent(QString(), 0, event);
            break;
        case 9:
            eraserPressEvent(QString(), 0, event);
            break;
        default:
            break;
        }
    }
    // The items shown take a press only with Shift held.
    if (!handDragging && !(event->modifiers() & Qt::ShiftModifier)) {
        event->accept();
        return;
    }
    // For a pan the event must come here and not be accepted above: the base scene leaves it
    // ignored when no item takes it, and only then does the view start to scroll by hand.
    QGraphicsScene::mousePressEvent(event);
}

void ShowGroupDetailScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool < 0)
        return;
    QGraphicsScene::mouseMoveEvent(event);
    if (handDragging)
        return;
    if (event->buttons() != Qt::NoButton) {
        if (tool == 9)
            eraserMoveEvent(QString(), 0, event);
        else if (tool == 3 || tool == 10)
            penMoveEvent(QString(), 0, event);
    } else if (tool == 9) {
        // With no button held the eraser still follows the mouse, to show where it would rub.
        showEraserCursor(QString(), 0, event->scenePos());
    }
}

void ShowGroupDetailScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool < 0)
        return;
    if (handDragging) {
        QGraphicsScene::mouseReleaseEvent(event);
        handDragging = false;
        detailView->setDragMode(QGraphicsView::NoDrag);
        detailView->unsetCursor();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        QGraphicsScene::mouseReleaseEvent(event);
    else
        event->accept();
    // The stroke is finished whether Shift is held or not, so pressing Shift while drawing does
    // not leave it open.
    if (isDrawingTool(tool))
        finishStroke(0);
}

void ShowGroupDetailScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (currentTool() < 0)
        return;
    if (event->modifiers() & Qt::ShiftModifier)
        QGraphicsScene::mouseDoubleClickEvent(event);
    else
        event->accept();
}

void ShowGroupDetailScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!DetailDialog::zoomByWheel(dialog, event))
        QGraphicsScene::wheelEvent(event);
}

} // namespace vq

#include "moc_ShowGroupDetailScene.cpp"
