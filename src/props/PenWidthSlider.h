#ifndef VQ_PENWIDTHSLIDER_H
#define VQ_PENWIDTHSLIDER_H

#include <QFrame>

class QSlider;

namespace vq {

// A frameless tool window holding a pen-width slider (1 to 22); it deletes
// itself when its window is deactivated.
class PenWidthSlider : public QFrame
{
    Q_OBJECT

public:
    PenWidthSlider();

    QSlider *slider = nullptr;

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace vq

#endif
