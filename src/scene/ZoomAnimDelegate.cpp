/*
 * Animates a graphics view between its current scale and the free-hand scale while holding one
 * scene point under one viewport point. Zooming in or out records the two scales and starts a
 * shared time line; its steps set the view's transform, and its end restores the anchor and scroll
 * bars and lifts the free-hand block set at the start. The zoomedIn flag changes right after the
 * start, so the end handler can tell which direction ran.
 */
#include "scene/ZoomAnimDelegate.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>

#include <cmath>

namespace vq {

namespace {

// Hidden bars cannot resize the viewport in mid-animation, and with their signals blocked their
// value changes do not scroll the view.
void zoomAnimScrollBars(QGraphicsView *view, bool animating)
{
    for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        bar->blockSignals(animating);
    view->setVerticalScrollBarPolicy(animating ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollBarPolicy(animating ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void zoomAnimBlockFreeHand(QGraphicsView *view, bool blocked)
{
    if (view->scene())
        QMetaObject::invokeMethod(view->scene(), "blockFreeHand", Qt::AutoConnection, Q_ARG(bool, blocked));
}

} // namespace

ZoomAnimDelegate::ZoomAnimDelegate(QGraphicsView *view_)
    : QObject(view_), view(view_), timeLine(1000)
{
    timeLine.setEasingCurve(QEasingCurve::InOutQuad);
    timeLine.setDuration(200);
    timeLine.setUpdateInterval(33);
    connect(&timeLine, &QTimeLine::valueChanged, this, &ZoomAnimDelegate::slot_zoomStep);
    connect(&timeLine, &QTimeLine::finished, this, &ZoomAnimDelegate::slot_zoomFinished);
}

void ZoomAnimDelegate::start()
{
    zoomAnimScrollBars(view, true);
    savedAnchor = int(view->transformationAnchor());
    // With another anchor the view would shift itself on each transform change and work against
    // keepScenePoint.
    view->setTransformationAnchor(QGraphicsView::NoAnchor);
    zoomAnimBlockFreeHand(view, true);
    timeLine.start();
}

void ZoomAnimDelegate::slot_zoomIn(QPointF scenePoint_, QPoint viewPoint_)
{
    if (isRunning() || zoomedIn)
        return;
    const double current = view->viewportTransform().m11();
    scaleTo = double(ScriptFunc::freeHandScale());
    if (std::fabs(current - scaleTo) < 0.1)
        return;
    viewPoint = viewPoint_;
    scenePoint = scenePoint_;
    scaleFrom = current;
    start();
    zoomedIn = true;
}

void ZoomAnimDelegate::slot_zoomOut()
{
    if (isRunning() || !zoomedIn)
        return;
    const double current = view->transform().m11();
    // scaleFrom still holds the scale from before the zoom in, so it is read before being
    // overwritten: after 0.5 to 2, this runs from 2 to 0.5.
    scaleTo = scaleFrom;
    if (std::fabs(current - scaleTo) < 0.1) {
        zoomedIn = false;
        return;
    }
    scaleFrom = current;
    start();
    zoomedIn = false;
}

// Shifts by the distance between the scene point now under viewPoint and the wanted one: with 130
// there and 100 wanted, translating by 30 brings 100 to that spot.
void ZoomAnimDelegate::keepScenePoint()
{
    const QPointF p = view->mapToScene(viewPoint);
    view->translate(p.x() - scenePoint.x(), p.y() - scenePoint.y());
}

void ZoomAnimDelegate::slot_zoomStep(qreal value)
{
    const double s = scaleFrom + value * (scaleTo - scaleFrom);
    // Replaces the whole transform, including the last step's shift, so keepScenePoint has to
    // follow.
    view->setTransform(QTransform::fromScale(s, s));
    keepScenePoint();
    view->update();
}

void ZoomAnimDelegate::slot_zoomFinished()
{
    keepScenePoint();
    if (savedAnchor != -1) {
        view->setTransformationAnchor(QGraphicsView::ViewportAnchor(savedAnchor));
        savedAnchor = -1;
    }
    zoomAnimScrollBars(view, false);
    zoomAnimBlockFreeHand(view, false);
    if (MainWindow::exists()) {
        MainWindow::instance()->updateView();
        QMetaObject::invokeMethod(MainWindow::instance(), "slot_zoomingFinished", Qt::AutoConnection);
    }
    if (auto *pageView = qobject_cast<VarnelView *>(view)) {
        if (zoomedIn)
            pageView->showZoomOutButton();
        else
            pageView->hideZoomOutButton();
    }
}

// Moves the target of a running animation: the next step brings the scene point under the new
// position.
void ZoomAnimDelegate::slot_mouseMoved(QPoint point)
{
    viewPoint = point;
}

} // namespace vq

#include "moc_ZoomAnimDelegate.cpp"
