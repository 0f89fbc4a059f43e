#include "EditImageStrokes.h"

#include "editors/EditImage.h"
#include "editors/EditImageGS.h"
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
    for (int i = 1; i < points.size(); ++i)
        sendCanvasEvent(editor, QEvent::GraphicsSceneMouseMove, points[i], points[i - 1], Qt::LeftButton);
    sendCanvasEvent(editor, QEvent::GraphicsSceneMouseRelease, points.last(), points.last(), Qt::NoButton);
}

bool xdoDragOnCanvas(vq::EditImage *editor, const QList<QPointF> &points, QString *problem)
{
    QGraphicsView *view = editor->canvasView();
    if (!view || points.isEmpty())
        return false;
    auto screenAt = [view](const QPointF &scenePoint) {
        const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
        return QStringList{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
    };
    QStringList args = screenAt(points.first());
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int i = 1; i < points.size(); ++i)
        args << screenAt(points[i]);
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return runXdo(args, problem);
}

void clickOnCanvas(vq::EditImage *editor, const QPointF &point)
{
    dragOnCanvas(editor, {point});
}

} // namespace vqtest
