// The wheel on the page: Ctrl zooms, items and the scroll bars come first,
// and a page that fits its view turns.
#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "scene/WheelConsumed.h"

#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QScrollBar>

namespace vq {

void VarnelScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    MainWindow *window = MainWindow::existing();
    if (event->modifiers() & Qt::ControlModifier) {
        if (window) {
            if (event->delta() > 0)
                window->on_actionZoomIn_triggered();
            else
                window->on_actionZoomOut_triggered();
        }
        event->accept();
        return;
    }
    wheelTakenByItem = false;
    QGraphicsScene::wheelEvent(event);
    if (wheelTakenByItem)
        return;
    QGraphicsView *pageView = pagingView();
    if (pageView
        && (pageView->horizontalScrollBar()->isVisible() || pageView->verticalScrollBar()->isVisible()))
        return;
    if (event->delta() == 0 || !window)
        return;
    // Queued: the page change empties this scene, which is still handling
    // the event.
    QMetaObject::invokeMethod(window,
                              event->delta() < 0 ? "on_actionNextPage_triggered" : "on_actionPrevPage_triggered",
                              Qt::QueuedConnection);
    event->accept();
}

} // namespace vq
