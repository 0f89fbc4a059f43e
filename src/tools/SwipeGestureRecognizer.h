#ifndef VQ_SWIPEGESTURERECOGNIZER_H
#define VQ_SWIPEGESTURERECOGNIZER_H

#include <QGestureRecognizer>
#include <QSwipeGesture>

namespace vq {

// Recognises a one-finger swipe from the mouse press and release a touch
// screen sends: the press notes where it started (the gesture's property
// "startPoint"), the release finishes the swipe when it lies at least 50
// pixels away in x or y and cancels it otherwise. The swipe angle is in
// degrees from 0 to 360, 0 pointing right, 90 up.
class SwipeGestureRecognizer : public QGestureRecognizer
{
public:
    SwipeGestureRecognizer() = default;

    QGesture *create(QObject *target) override;
    Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void reset(QGesture *gesture) override;

    // The distance in x or y from which a press and a release make a swipe.
    static const int minimumDistance = 50;
};

// Right for angles from 0 to 45 and from 315 to 360 degrees, Left from 135
// to 225, bounds included; NoDirection otherwise.
QSwipeGesture::SwipeDirection swipeHorizontalDirection(const QSwipeGesture *gesture);
QSwipeGesture::SwipeDirection swipeHorizontalDirectionOfAngle(double angle);
// Up strictly between 45 and 135 degrees, Down strictly between 225 and
// 315; NoDirection otherwise.
QSwipeGesture::SwipeDirection swipeVerticalDirection(const QSwipeGesture *gesture);
QSwipeGesture::SwipeDirection swipeVerticalDirectionOfAngle(double angle);

} // namespace vq

#endif
