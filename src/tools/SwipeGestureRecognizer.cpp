/*
 * Turns a mouse press and release into a swipe gesture and sorts swipe angles into directions. The
 * press stores its point as a property on the gesture, and the release compares its own point with
 * it and sets the angle. Having no state of its own, the recognizer can serve several gestures.
 * The direction functions then read the finished gesture's angle.
 */
#include "tools/SwipeGestureRecognizer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QtMath>

namespace vq {

namespace {

const char *const swipeStartProperty = "startPoint";

// The event must be a mouse event, as the cast is unchecked; recognize calls this for presses and
// releases alone.
QPoint swipeEventPoint(const QEvent *event)
{
    const QPointF at = static_cast<const QMouseEvent *>(event)->localPos();
    return QPoint(qRound(at.x()), qRound(at.y()));
}

} // namespace

QGesture *SwipeGestureRecognizer::create(QObject *target)
{
    return new QSwipeGesture(target);
}

QGestureRecognizer::Result SwipeGestureRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    auto *swipe = static_cast<QSwipeGesture *>(gesture);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        swipe->setProperty(swipeStartProperty, swipeEventPoint(event));
        return QGestureRecognizer::MayBeGesture;
    case QEvent::MouseButtonRelease: {
        const QVariant start = swipe->property(swipeStartProperty);
        // A release without a noted press has nothing to measure from.
        if (!start.isValid())
            return QGestureRecognizer::Ignore;
        const QPoint to = swipeEventPoint(event);
        // Cleared before the distance test, so that a cancelled swipe leaves no start behind
        // either.
        swipe->setProperty(swipeStartProperty, QVariant());
        const int dx = to.x() - start.toPoint().x();
        const int dy = to.y() - start.toPoint().y();
        // Each axis is tested alone: 40 right and 40 down is cancelled although the points lie
        // about 57 pixels apart.
        if (qAbs(dx) < minimumDistance && qAbs(dy) < minimumDistance)
            return QGestureRecognizer::CancelGesture;
        // Picture y grows downwards, so dy is negated to make up 90 degrees. A drag straight down
        // by 100 gives -90, which the next step turns into 270.
        double angle = qRadiansToDegrees(qAtan2(double(-dy), double(dx)));
        if (angle < 0)
            angle += 360.0;
        swipe->setSwipeAngle(angle);
        return QGestureRecognizer::FinishGesture;
    }
    // Moves between press and release are not looked at, so a curved path counts like a straight
    // one.
    default:
        return QGestureRecognizer::Ignore;
    }
}

void SwipeGestureRecognizer::reset(QGesture *gesture)
{
    // The base class knows nothing of this property, and a start left in place would be taken for
    // the next swipe's.
    gesture->setProperty(swipeStartProperty, QVariant());
    QGestureRecognizer::reset(gesture);
}

// The bounds belong to the horizontal directions and are left out of the vertical ones, so each
// angle from 0 to 360 has exactly one direction; 45 is Right and not Up.
QSwipeGesture::SwipeDirection swipeHorizontalDirectionOfAngle(double angle)
{
    if ((angle >= 0 && angle <= 45) || (angle >= 315 && angle <= 360))
        return QSwipeGesture::Right;
    if (angle >= 135 && angle <= 225)
        return QSwipeGesture::Left;
    return QSwipeGesture::NoDirection;
}

QSwipeGesture::SwipeDirection swipeVerticalDirectionOfAngle(double angle)
{
    if (angle > 45 && angle < 135)
        return QSwipeGesture::Up;
    if (angle > 225 && angle < 315)
        return QSwipeGesture::Down;
    return QSwipeGesture::NoDirection;
}

// A null gesture gives NoDirection, so callers can pass on a gesture lookup unchecked.
QSwipeGesture::SwipeDirection swipeHorizontalDirection(const QSwipeGesture *gesture)
{
    return gesture ? swipeHorizontalDirectionOfAngle(gesture->swipeAngle()) : QSwipeGesture::NoDirection;
}

QSwipeGesture::SwipeDirection swipeVerticalDirection(const QSwipeGesture *gesture)
{
    return gesture ? swipeVerticalDirectionOfAngle(gesture->swipeAngle()) : QSwipeGesture::NoDirection;
}

} // namespace vq
