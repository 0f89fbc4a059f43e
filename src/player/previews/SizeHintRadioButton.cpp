/*
 * Returns width 0 in both size hints and passes on the height that QRadioButton works out.
 */
#include "player/previews/SizeHintRadioButton.h"

namespace vq {

QSize SizeHintRadioButton::sizeHint() const
{
    return QSize(0, QRadioButton::sizeHint().height());
}

QSize SizeHintRadioButton::minimumSizeHint() const
{
    return QSize(0, QRadioButton::minimumSizeHint().height());
}

} // namespace vq

#include "moc_SizeHintRadioButton.cpp"
