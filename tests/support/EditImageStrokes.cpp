/*
 * Draws strokes on the picture editor's canvas in two ways. One sends scene mouse events straight
 * to the canvas scene, needing no real pointer; the other maps the scene points to the screen and
 * lets xdotool move the pointer. Both take scene coordinates, so a test can use the same points
 * for either.
 */
#include "EditImageStrokes.h"

#include "editors/EditImage.h"
#include "editors/EditImageGS.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

namespace vqtest {

namespace {

void sendCanvasEvent(vq::EditImage *editor, QEvent::Type type, const QPointF &at, const QPointF &last,
                     Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setPos(at);
    // A move is caused by no button, while buttons still tells that the left one is held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    event.setAccepted(false);
    QApplication::sendEvent(editor->canvasScene(), &event);
}

} // namespace

void dragOnCanvas(vq::EditImage *editor, const QList<QPointF> &points)
{
    if (points.isEmpty())
        return;
    editor->ensurePolished();
    sendCanvasEvent(editor, QEvent::GraphicsSceneMousePress, points.first(), points.first(), Qt::LeftButton);
    // Each move carries the point before it: for a, b, c the scene gets press a, move a to b, move
    // b to c, release c.
    for (int i = 1; i < points.size(); ++i)
        sendCanvasEvent(editor, QEvent::GraphicsSceneMouseMove, points[i], points[i - 1], Qt::LeftButton);
    sendCanvasEvent(editor, QEvent::GraphicsSceneMouseRelease, points.last(), points.last(), Qt::NoButton);
}

bool xdoDragOnCanvas(vq::EditImage *editor, const QList<QPointF> &points, QString *problem)
{
    QGraphicsView *view = editor->canvasView();
    // This refusal leaves problem untouched, unlike the wait below.
    if (!view || points.isEmpty())
        return false;
    // Maps afresh at every call, since scrolling or scaling of the view changes where a scene
    // point lies on the screen.
    const auto globalPoints = [view, &points]() {
        QList<QPoint> global;
        for (const QPointF &point : points)
            global.append(view->viewport()->mapToGlobal(view->mapFromScene(point)));
        return global;
    };
    // The editor sizes its canvas in queued steps after it is shown (scroll
    // bars, growth, the first fit): the points are taken once they stay.
    const auto pointsText = [&globalPoints]() {
        QStringList text;
        for (const QPoint &point : globalPoints())
            text << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
        return text.join(QLatin1Char(' '));
    };
    QString seen;
    if (!waitSteady(pointsText, &seen)) {
        if (problem)
            *problem = waitFailure("the canvas to stay in place", seen);
        return false;
    }
    const QList<QPoint> settled = globalPoints();
    const auto moveTo = [](const QPoint &global) {
        return QStringList{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
    };
    // The whole stroke goes into one command: points 10,20 and 30,40 give "mousemove 10 20
    // mousedown 1 mousemove 30 40 mouseup 1".
    QStringList args = moveTo(settled.first());
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int i = 1; i < settled.size(); ++i)
        args << moveTo(settled.at(i));
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return runXdo(args, problem);
}

void clickOnCanvas(vq::EditImage *editor, const QPointF &point)
{
    // A single point skips the move loop, leaving a press and a release.
    dragOnCanvas(editor, {point});
}

} // namespace vqtest
