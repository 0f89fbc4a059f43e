/*
 * Runs a pick through three states: 0 idle, 1 pressed, 2 armed with the mouse grabbed. A press and
 * a release over the button lead from 0 to 2. The grab then brings the next press here wherever it
 * lands, and that press returns to 0 before the item is looked up.
 */
#include "props/SceneIdDropper.h"

#include "items/GraphicsFileItem.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vq {

SceneIdDropper::SceneIdDropper(QGraphicsView *view_, QWidget *parent)
    : QToolButton(parent), view(view_)
{
    setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/dropper.png")));
}

SceneIdDropper::~SceneIdDropper()
{
    if (state == 2)
        releaseMouse();
}

void SceneIdDropper::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    if (state != 1)
        return;
    // The rectangle reaches one pixel past the button: at 20 by 20, position (20, 20) still arms
    // it.
    if (QRect(0, 0, width() + 1, height() + 1).contains(event->pos())) {
        state = 2;
        grabMouse(QCursor(Qt::CrossCursor));
        // The base class has just raised the button on this release; it stays down while armed.
        setDown(true);
    } else {
        state = 0;
    }
}

void SceneIdDropper::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (state == 0) {
        state = 1;
        return;
    }
    // State and grab are cleared first, so a slot of idDropped finds the button idle.
    stopPicking();
    pick(event->globalPos());
}

void SceneIdDropper::keyPressEvent(QKeyEvent *event)
{
    if (state == 0) {
        QToolButton::keyPressEvent(event);
        return;
    }
    if (state == 2 && event->key() == Qt::Key_Escape)
        stopPicking();
}

void SceneIdDropper::stopPicking()
{
    state = 0;
    releaseMouse();
    setDown(false);
}

void SceneIdDropper::pick(const QPoint &globalPos)
{
    if (!view)
        return;
    // Only a press over the view's viewport picks: scroll bars, frames and
    // other windows give nothing.
    QWidget *under = QApplication::widgetAt(globalPos);
    if (!under || under->parent() != view || under != view->viewport())
        return;
    const QPoint local = view->viewport()->mapFromGlobal(globalPos);
    // Group items are passed over, so a member gives its own id.
    for (QGraphicsItem *item : view->items(local)) {
        // The view lists the topmost item first, so the first match wins.
        if (auto *pageItem = dynamic_cast<GraphicsFileItem *>(item)) {
            emit idDropped(QString::number(pageItem->id, 10));
            return;
        }
    }
}

} // namespace vq

#include "moc_SceneIdDropper.cpp"
