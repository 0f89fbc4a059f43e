#ifndef VQ_MYPUSHBUTTON_H
#define VQ_MYPUSHBUTTON_H

#include <QPushButton>

namespace vq {

// A push button that lets others ask whether a point lies on it.
class MyPushButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    bool hitButton(const QPoint &pos) const override;
};

} // namespace vq

#endif
