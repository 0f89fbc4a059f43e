#include "props/PenWidthSlider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSlider>

namespace vq {

PenWidthSlider::PenWidthSlider()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto *layout = new QHBoxLayout(this);
    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(1, 22);
    slider->setPageStep(4);
    slider->setMinimumWidth(200);
    layout->addWidget(slider);
}

void PenWidthSlider::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Gone once the user turns elsewhere.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        deleteLater();
}

} // namespace vq

#include "moc_PenWidthSlider.cpp"
