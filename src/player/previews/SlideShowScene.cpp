/*
 * Routes mouse input on a slide by the tool chosen in the main window's graphics toolbar: pen
 * tools draw, the eraser erases, and other tools fall through to the base scene. The tool is
 * looked up again at each event, while the slide number tells the base class which drawing a
 * stroke belongs to.
 */
#include "player/previews/SlideShowScene.h"

#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

namespace {

constexpr int freeHandTool = 3;
constexpr int eraserTool = 9;
constexpr int highlighterTool = 10;

} // namespace

SlideShowScene::SlideShowScene(QGraphicsView *view)
    : FreeHandScene(view, false)
    , mainWindow(MainWindow::existing())
{
}

int SlideShowScene::currentTool() const
{
    // Without a main window or toolbar this gives 0, which matches no drawing tool, so events go
    // to the base scene.
    return mainWindow && mainWindow->graphicsToolBarObj ? mainWindow->graphicsToolBarObj->tool() : 0;
}

void SlideShowScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool == freeHandTool || tool == highlighterTool) {
        ColPalToolBar *palette = mainWindow ? mainWindow->colPalToolBarObj : nullptr;
        // Colour and width are taken at each press, so a palette change applies from the next
        // stroke; without a palette the pen is black, width 1.
        setDrawingPen(palette ? palette->penColor() : QColor(Qt::black), palette ? palette->penWidth() : 1);
        penPressEvent(QString(), slideNumber, event);
        event->accept();
    } else if (tool == eraserTool) {
        eraserPressEvent(QString(), slideNumber, event);
        event->accept();
    } else {
        FreeHandScene::mousePressEvent(event);
    }
}

void SlideShowScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    if (tool == freeHandTool || tool == highlighterTool) {
        // A move with no button held is accepted but draws nothing.
        if (event->buttons() != Qt::NoButton)
            penMoveEvent(QString(), slideNumber, event);
        event->accept();
    } else if (tool == eraserTool) {
        if (event->buttons() != Qt::NoButton)
            eraserMoveEvent(QString(), slideNumber, event);
        else
            showEraserCursor(QString(), slideNumber, event->scenePos());
        event->accept();
    } else {
        FreeHandScene::mouseMoveEvent(event);
    }
}

void SlideShowScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentTool();
    // Unlike press and move, the base handler runs here for every tool, before the stroke is
    // finished.
    FreeHandScene::mouseReleaseEvent(event);
    if (tool == freeHandTool || tool == highlighterTool || tool == eraserTool) {
        finishStroke(slideNumber);
        event->accept();
    }
}

} // namespace vq

#include "moc_SlideShowScene.cpp"
