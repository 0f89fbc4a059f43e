/*
 * Makes the protected hit test of QPushButton callable from outside.
 */
#include "player/MyPushButton.h"

namespace vq {

bool MyPushButton::hitButton(const QPoint &pos) const
{
    return QPushButton::hitButton(pos);
}

} // namespace vq

#include "moc_MyPushButton.cpp"
