/*
 * Turns mouse input on a detail view into strokes, erasing, panning or hover notices, chosen by
 * the tool number read afresh at each event. A press settles the course: once handDragging is set,
 * there or beforehand by startHandDrag(), moves no longer draw until the release clears it.
 * Drawing itself is left to the inherited pen and eraser handlers, while the QGraphicsScene
 * handlers are called as well so that items get their events. Without a tool bar, presses, moves
 * and releases are dropped.
 */
#include "player/detail/ShowItemDetailScene.h"

#include "mainwindow/MainWindow.h"
#include "player/detail/GVOverrideCursor.h"
#include "player/detail/ShowItemDetail.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QScrollBar>

namespace vq {

namespace {

GraphicsToolBar *detailSceneToolBar()
{
    return windowtoolbars::graphics();
}

// The free-hand tools: pen, eraser and highlighter.
bool isDrawingTool(int tool)
{
    return tool == 3 || tool == 9 || tool == 10;
}

} // namespace

// The window and the view are borrowed, not owned; both must stay alive as long as events reach
// this scene.
ShowItemDetailScene::ShowItemDetailScene(ShowItemDetail *dialog_, GVOverrideCursor *view)
    : FreeHandScene(view, false), dialog(dialog_), detailView(view)
{
}

ShowItemDetailScene::~ShowItemDetailScene() = default;

int ShowItemDetailScene::currentTool()
{
    GraphicsToolBar *toolBar = detailSceneToolBar();
    return toolBar ? toolBar->tool() : -1;
}

// Only the flag and the cursor change now. The view's drag mode follows at the next press, which
// sees the flag before it looks at the pencil or the tool.
void ShowItemDetailScene::startHandDrag()
{
    dialog->hidePencil();
    handDragging = true;
    detailView->setViewCursor(QCursor(Qt::OpenHandCursor));
}

void ShowItemDetailScene::startViewDrag()
{
    handDragging = true;
    // QGraphicsView checks its drag mode after the scene has handled the press, so setting it here
    // lets this same press start the pan, provided no item accepts it.
    detailView->setDragMode(QGraphicsView::ScrollHandDrag);
}

bool ShowItemDetailScene::event(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        dialog->sceneLeft();
    return FreeHandScene::event(event);
}

void ShowItemDetailScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *)
{
    // A detail scene shows no menu, not even the items' own.
}

void ShowItemDetailScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool < 0)
        return;
    if (handDragging) {
        detailView->setDragMode(QGraphicsView::ScrollHandDrag);
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    // The pencil comes before every tool, so a press it takes starts neither a stroke nor a pan.
    if (dialog->pencilPressed(event->scenePos())) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    switch (tool) {
    case 0:
        // With the select tool a press on a scrollable view pans it.
        if (detailView->horizontalScrollBar()->isVisible() || detailView->verticalScrollBar()->isVisible())
            startViewDrag();
        break;
    case 3:
    case 10: {
        // Strokes keep their width on the screen at every zoom.
        const ColPalToolBar *palette = windowtoolbars::palette();
        // With a palette width of 4 and a view scale of 2 the pen gets 2 scene units, which show
        // as 4 pixels. A scale of 0 or less would spoil the division, so the pen is then left as
        // it was.
        const double scale = detailView->transform().m11();
        if (palette && scale > 0)
            setDrawingPen(palette->penColor(), palette->penWidth() / scale);
        penPressEvent(QString(), 0, event);
        break;
    }
    case 6:
        dialog->hidePencil();
        startViewDrag();
        break;
    case 9:
        eraserPressEvent(QString(), 0, event);
        break;
    default:
        break;
    }
    QGraphicsScene::mousePressEvent(event);
}

void ShowItemDetailScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool < 0)
        return;
    if (!handDragging) {
        // A held button continues a stroke. With none held, the eraser shows its cursor, the two
        // pens do nothing and the remaining tools report the hover to the window.
        if (event->buttons() != Qt::NoButton) {
            if (tool == 9)
                eraserMoveEvent(QString(), 0, event);
            else if (tool == 3 || tool == 10)
                penMoveEvent(QString(), 0, event);
        } else if (tool == 9) {
            showEraserCursor(QString(), 0, event->scenePos());
        } else if (tool != 3 && tool != 10) {
            dialog->sceneHover(event->scenePos());
        }
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void ShowItemDetailScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool < 0)
        return;
    // Items must get the release while the view is still in hand drag mode, because the web view
    // tests that mode to stay out of the drag. Resetting it first would hand the web view a
    // release without its press.
    QGraphicsScene::mouseReleaseEvent(event);
    if (handDragging) {
        handDragging = false;
        detailView->setDragMode(QGraphicsView::NoDrag);
        detailView->unsetViewCursor();
        return;
    }
    if (isDrawingTool(tool))
        finishStroke(0);
}

void ShowItemDetailScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!DetailDialog::zoomByWheel(dialog, event))
        QGraphicsScene::wheelEvent(event);
}

} // namespace vq

#include "moc_ShowItemDetailScene.cpp"
