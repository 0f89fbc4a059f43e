#ifndef VQ_SWIPEGESTURERECOGNIZER_H
#define VQ_SWIPEGESTURERECOGNIZER_H

#include <QGestureRecognizer>
#include <QPointF>

class QSwipeGesture;

namespace vq {

// Recognises a one-finger swipe from the mouse events a touch screen sends:
// the press notes where it started (the gesture's property "startPoint"), the
// release finishes the swipe when it lies at least 50 pixels away in x or y,
// and cancels it otherwise. The swipe angle is in degrees from 0 to 360,
// 0 pointing right, counted counter-clockwise.
class SwipeGestureRecognizer : public QGestureRecognizer
{
public:
    SwipeGestureRecognizer() = default;

    QGesture *create(QObject *target) override;
    Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void reset(QGesture *gesture) override;

    // The distance in x or y from which a press and a release make a swipe.
    static const int minimumDistance = 50;
    // The angle of the swipe from start to end, screen y pointing down.
    static double swipeAngleOf(const QPointF &start, const QPointF &end);
};

// 2 for a swipe to the right (angles 0 to 45 and 315 to 360), 1 for a swipe
// to the left (135 to 225), 0 for any other.
int swipeDirection(const QSwipeGesture *gesture);
int swipeDirectionOfAngle(double angle);

} // namespace vq

#endif
