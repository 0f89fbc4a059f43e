/*
 * Holds the zoom, the placement and the tool bar connection common to the detail windows. Buttons,
 * wheel and pinch all end in setZoom(), which clamps the factor, lets the subclass apply it and,
 * once the gesture is over, queues slot_zoomingFinished(). That slot queues
 * slot_zoomPostprocessing(), which queues itself again while steps remain. Placement is plain
 * arithmetic in placedPosition(), and placeWindow() moves nothing until startPlacement() has run.
 */
#include "player/detail/DetailDialog.h"

#include "props/toolbars/GraphicsToolBar.h"

#include "app/Prompts.h"
#include "props/toolbars/WindowToolBars.h"
#include "items/ItemGeometry.h"

#include <QGestureEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QPinchGesture>
#include <QScrollBar>
#include <QtGlobal>

#include <cmath>

namespace vq {

namespace {

// Four steps double or halve the zoom.
const double zoomStepFactor = 1.189207115002721;

// The least shift on one axis after which the span [pos, pos + size) holds
// [from, to) or lies inside it.
int coverShift(int pos, int size, int from, int to)
{
    // a is the distance between the starts, b between the ends; the smaller one suffices. Span [0,
    // 100) and target [150, 200) give a = 150, b = 100, so a shift of 100 makes it [100, 200).
    // With differing signs one span already holds the other.
    const int a = from - pos;
    const int b = to - (pos + size);
    if (a >= 0 && b > 0)
        return qMin(a, b);
    if (a < 0 && b < 0)
        return -qMin(-a, -b);
    return 0;
}

// The shift that keeps the span inside [from, to); the start wins.
int insideShift(int pos, int size, int from, int to)
{
    if (from - pos >= 0)
        return from - pos;
    if (pos + size > to)
        return to - (pos + size);
    return 0;
}

GraphicsToolBar *toolKeeper()
{
    return windowtoolbars::graphics();
}

} // namespace

DetailDialog::DetailDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), placement(0, 0, -1, -1), objectRect(0, 0, -1, -1)
{
    setSizeGripEnabled(!prompts::isTouchInterface());
    if (GraphicsToolBar *tools = toolKeeper())
        tools->addToolClient(this);
}

DetailDialog::~DetailDialog()
{
    if (GraphicsToolBar *tools = toolKeeper())
        tools->removeToolClient(this);
}

void DetailDialog::setTool(int tool)
{
    // Stored before the virtual call, so lastTool() already gives the new tool inside
    // toolSelected().
    givenTool = tool;
    toolSelected(tool);
}

Qt::WindowFlags DetailDialog::detailWindowFlags()
{
    return Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
           | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint;
}

QSize DetailDialog::sizeHint() const
{
    return hint;
}

void DetailDialog::zoomStep(double factor)
{
    setZoom(snapScale(zoomFactor * factor), false);
    raise();
    activateWindow();
}

void DetailDialog::zoomIn()
{
    zoomStep(zoomStepFactor);
}

void DetailDialog::zoomOut()
{
    zoomStep(1.0 / zoomStepFactor);
}

void DetailDialog::setZoom(double zoom, bool continuing)
{
    // Clamping comes before the comparison: a step up from 8.0 is cut back to 8.0, counts as no
    // change and applies nothing.
    zoom = qBound(minZoom, zoom, maxZoom);
    if (zoom != zoomFactor) {
        zoomFactor = zoom;
        applyZoom();
        // Only an idle window goes to -1. While the end is already queued (1) the state stays, so
        // several quick steps share one slot_zoomingFinished().
        if (zoomStateValue == 0)
            zoomStateValue = -1;
    }
    // Kept outside the change test because the last pinch event may bring an unchanged factor and
    // must still end the zooming.
    if (zoomStateValue == -1 && !continuing) {
        zoomStateValue = 1;
        QMetaObject::invokeMethod(this, "slot_zoomingFinished", Qt::QueuedConnection);
    }
}

void DetailDialog::slot_zoomingFinished()
{
    zoomStateValue = 0;
    QMetaObject::invokeMethod(this, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

void DetailDialog::slot_zoomPostprocessing()
{
    // A zoom begun since then stops the steps; its end starts them again.
    if (zoomStateValue != 0)
        return;
    // One step per pass through the event loop, so input is handled between the steps.
    if (zoomPostprocessingStep())
        QMetaObject::invokeMethod(this, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

bool DetailDialog::zoomPostprocessingStep()
{
    return false;
}

QPoint DetailDialog::placedPosition(const QRect &frame, int anchorRight, int anchorBottom, const QRect &area,
                                    const QRect &object)
{
    // A right anchor of 900 and a frame 300 wide give x = 600; a negative anchor keeps the frame's
    // own position.
    int x = anchorRight >= 0 ? anchorRight - frame.width() : frame.x();
    int y = anchorBottom >= 0 ? anchorBottom - frame.height() : frame.y();
    x += insideShift(x, frame.width(), area.left(), area.left() + area.width());
    y += insideShift(y, frame.height(), area.top(), area.top() + area.height());
    // Empty rectangles never intersect: no object, nothing to cover.
    if (area.intersects(object)) {
        // Only the part of the object inside the area counts, so a window that fits the area is
        // not pulled out of it.
        const QRect shown = area.intersected(object);
        x += coverShift(x, frame.width(), shown.left(), shown.left() + shown.width());
        y += coverShift(y, frame.height(), shown.top(), shown.top() + shown.height());
    }
    return QPoint(x, y);
}

void DetailDialog::placeWindow()
{
    if (!placementActive)
        return;
    const QRect frame = frameGeometry();
    const QPoint target = placedPosition(frame, rightAnchor, bottomAnchor, placement, objectRect);
    if (target != frame.topLeft())
        move(target);
}

void DetailDialog::startPlacement()
{
    if (placementActive)
        return;
    placementActive = true;
    placeWindow();
}

bool DetailDialog::zoomByWheel(DetailDialog *dialog, QGraphicsSceneWheelEvent *event)
{
    // Without Control the event is left untouched, and the caller can let it scroll.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->delta() > 0)
        dialog->zoomIn();
    else
        dialog->zoomOut();
    event->accept();
    return true;
}

void DetailDialog::addPinchView(QGraphicsView *view)
{
    // Touch input arrives at the viewport, not at the view, so the filter sits there and
    // pinchViews leads back from the viewport to its view.
    QWidget *viewport = view->viewport();
    viewport->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport->grabGesture(Qt::PinchGesture);
    pinchViews.insert(viewport, view);
    viewport->installEventFilter(this);
}

void DetailDialog::triggerUndo()
{
    undoFreeHand();
    raise();
    activateWindow();
}

void DetailDialog::triggerRedo()
{
    // Free-hand steps of a detail window have no redo.
    raise();
    activateWindow();
}

bool DetailDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture));
        QGraphicsView *view = pinchViews.value(watched);
        if (pinch && view) {
            const QPoint centre = pinch->centerPoint().toPoint();
            // Must be read before setZoom(), which changes the mapping. If the point then appears
            // at x = 260 with the fingers at 200, the scroll bar advances by 60 and brings it
            // back.
            const QPointF scenePoint = view->mapToScene(centre);
            setZoom(zoomFactor * pinch->scaleFactor(), pinch->state() != Qt::GestureFinished);
            // The scene point under the fingers stays where it was.
            const QPoint moved = view->mapFromScene(scenePoint);
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + moved.x() - centre.x());
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + moved.y() - centre.y());
        }
    }
    const bool handled = QDialog::eventFilter(watched, event);
    // Reported as handled, since in Qt a touch sequence whose TouchBegin nobody takes brings no
    // further touch events.
    return event->type() == QEvent::TouchBegin ? true : handled;
}

} // namespace vq

#include "moc_DetailDialog.cpp"
