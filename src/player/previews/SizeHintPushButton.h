#ifndef VQ_SIZEHINTPUSHBUTTON_H
#define VQ_SIZEHINTPUSHBUTTON_H

#include <QPushButton>

namespace vq {

// A push button that asks for no width of its own: the layout and its
// minimum width alone decide how wide it is.
class SizeHintPushButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace vq

#endif
