#ifndef VQ_PENWIDTHSLIDER_H
#define VQ_PENWIDTHSLIDER_H

#include <QFrame>

class QSlider;

namespace vq {

// A framed pop-up with a horizontal pen-width slider; the owner places and
// sizes the slider, sets its range and value and follows it. It goes when its window loses activation,
// and on a press outside it that the slider receives while grabbing the mouse.
class PenWidthSlider : public QFrame
{
    Q_OBJECT

public:
    PenWidthSlider();
    ~PenWidthSlider() override;

    QSlider *slider() const { return widthSlider; }

public slots:
    void slot_valueChanged(int value);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSlider *widthSlider;
};

} // namespace vq

#endif
