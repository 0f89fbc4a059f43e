#include "props/QsKineticScroller.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>

namespace vq {

namespace {

// A press must move this far before it counts as a drag and not a click.
const int kineticDragThreshold = 8;
const int kineticTickMs = 16;
// The glide loses this share of its speed at every tick and stops below the
// last value (pixels per millisecond).
const double kineticFriction = 0.92;
const double kineticStopSpeed = 0.02;

} // namespace

QsKineticScroller::QsKineticScroller(int mode, QObject *parent) : QObject(parent), scrollMode(mode)
{
}

QsKineticScroller::~QsKineticScroller()
{
    if (area && area->viewport())
        area->viewport()->removeEventFilter(this);
}

void QsKineticScroller::attachTo(QAbstractScrollArea *scrollArea)
{
    if (area && area->viewport())
        area->viewport()->removeEventFilter(this);
    area = scrollArea;
    glide.stop();
    if (area)
        area->viewport()->installEventFilter(this);
}

bool QsKineticScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (!area || watched != area->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        glide.stop();
        pressed = true;
        dragging = false;
        pressPos = lastPos = mouse->pos();
        velocity = QPointF();
        lastMove.start();
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        if (!dragging && (mouse->pos() - pressPos).manhattanLength() < kineticDragThreshold)
            return false;
        dragging = true;
        const QPoint delta = mouse->pos() - lastPos;
        const qint64 elapsed = qMax<qint64>(1, lastMove.restart());
        velocity = QPointF(delta) / double(elapsed);
        lastPos = mouse->pos();
        scrollBy(-QPointF(delta));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !pressed)
            return false;
        pressed = false;
        if (!dragging)
            return false;
        dragging = false;
        // A drag that rested before the release does not glide.
        if (lastMove.elapsed() < 100 && (qAbs(velocity.x()) > kineticStopSpeed || qAbs(velocity.y()) > kineticStopSpeed))
            glide.start(kineticTickMs, this);
        // The release of a drag is no click.
        return true;
    }
    default:
        return false;
    }
}

void QsKineticScroller::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != glide.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (!area) {
        glide.stop();
        return;
    }
    scrollBy(-velocity * kineticTickMs);
    velocity *= kineticFriction;
    if (qAbs(velocity.x()) < kineticStopSpeed && qAbs(velocity.y()) < kineticStopSpeed)
        glide.stop();
}

void QsKineticScroller::scrollBy(const QPointF &delta)
{
    QScrollBar *horizontal = area->horizontalScrollBar();
    QScrollBar *vertical = area->verticalScrollBar();
    horizontal->setValue(horizontal->value() + qRound(delta.x()));
    vertical->setValue(vertical->value() + qRound(delta.y()));
}

} // namespace vq
