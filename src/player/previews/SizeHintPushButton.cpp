/*
 * Sets the width of both size hints to 0 and keeps the height QPushButton computes.
 */
#include "player/previews/SizeHintPushButton.h"

namespace vq {

QSize SizeHintPushButton::sizeHint() const
{
    return QSize(0, QPushButton::sizeHint().height());
}

QSize SizeHintPushButton::minimumSizeHint() const
{
    return QSize(0, QPushButton::minimumSizeHint().height());
}

} // namespace vq

#include "moc_SizeHintPushButton.cpp"
