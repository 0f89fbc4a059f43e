#include "tools/SwipeGestureRecognizer.h"

#include <QEvent>
#include <QGesture>
#include <QMouseEvent>
#include <QVariant>
#include <QtMath>

namespace vq {

namespace {

const char *const swipeStartProperty = "startPoint";

} // namespace

QGesture *SwipeGestureRecognizer::create(QObject *target)
{
    Q_UNUSED(target);
    return new QSwipeGesture;
}

double SwipeGestureRecognizer::swipeAngleOf(const QPointF &start, const QPointF &end)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    double angle = qRadiansToDegrees(qAtan2(-dy, dx));
    if (angle < 0)
        angle += 360.0;
    return angle;
}

QGestureRecognizer::Result SwipeGestureRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    auto *swipe = static_cast<QSwipeGesture *>(gesture);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        swipe->setProperty(swipeStartProperty, mouse->globalPos());
        swipe->setHotSpot(mouse->globalPos());
        return QGestureRecognizer::MayBeGesture;
    }
    case QEvent::MouseButtonRelease: {
        const QVariant start = swipe->property(swipeStartProperty);
        if (!start.isValid())
            return QGestureRecognizer::Ignore;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF from = start.toPoint();
        const QPointF to = mouse->globalPos();
        if (qAbs(to.x() - from.x()) < minimumDistance && qAbs(to.y() - from.y()) < minimumDistance)
            return QGestureRecognizer::CancelGesture;
        swipe->setSwipeAngle(swipeAngleOf(from, to));
        return QGestureRecognizer::FinishGesture;
    }
    default:
        return QGestureRecognizer::Ignore;
    }
}

void SwipeGestureRecognizer::reset(QGesture *gesture)
{
    gesture->setProperty(swipeStartProperty, QVariant());
    static_cast<QSwipeGesture *>(gesture)->setSwipeAngle(0);
    QGestureRecognizer::reset(gesture);
}

int swipeDirectionOfAngle(double angle)
{
    if ((angle >= 0 && angle <= 45) || (angle >= 315 && angle <= 360))
        return 2;
    if (angle >= 135 && angle <= 225)
        return 1;
    return 0;
}

int swipeDirection(const QSwipeGesture *gesture)
{
    return gesture ? swipeDirectionOfAngle(gesture->swipeAngle()) : 0;
}

} // namespace vq
