/*
 * Runs a small frameless tool window that disposes of itself. Both ways out use deleteLater, since
 * the window or its slider is still handling an event at that moment and must outlive it. An owner
 * has to expect the object to vanish.
 */
#include "props/PenWidthSlider.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSlider>

namespace vq {

PenWidthSlider::PenWidthSlider() : QFrame(nullptr), widthSlider(new QSlider(Qt::Horizontal, this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    connect(widthSlider, &QSlider::valueChanged, this, &PenWidthSlider::slot_valueChanged);
    widthSlider->installEventFilter(this);
}

PenWidthSlider::~PenWidthSlider() = default;

void PenWidthSlider::slot_valueChanged(int value)
{
    // Runs on a change of value only, so the tooltip stays empty until the slider first moves from
    // its initial value.
    setToolTip(tr("Síla tahu ") + QString::number(value) + QStringLiteral("px"));
}

bool PenWidthSlider::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        deleteLater();
    return QFrame::event(event);
}

bool PenWidthSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widthSlider && event->type() == QEvent::MouseButtonPress) {
        // The press comes in slider coordinates. It is mapped to the frame and then to the screen,
        // where frameGeometry of a top-level window is measured.
        const QPointF local = static_cast<QMouseEvent *>(event)->localPos();
        const QPoint inSlider(qRound(local.x()), qRound(local.y()));
        // A slider that holds the mouse grab also gets the presses beside
        // the pop-up: those close it.
        if (!frameGeometry().contains(mapToParent(widthSlider->mapTo(this, inSlider))))
            deleteLater();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vq

#include "moc_PenWidthSlider.cpp"
