#ifndef VQ_SIZEHINTRADIOBUTTON_H
#define VQ_SIZEHINTRADIOBUTTON_H

#include <QRadioButton>

namespace vq {

// A radio button that asks for no width of its own, so that a narrow dock
// can still hold three of them in a row.
class SizeHintRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace vq

#endif
