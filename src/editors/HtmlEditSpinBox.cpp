#include "editors/HtmlEditSpinBox.h"

#include <QKeyEvent>

namespace vq {

HtmlEditSpinBox::HtmlEditSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

void HtmlEditSpinBox::keyPressEvent(QKeyEvent *event)
{
    // Arrow and page keys step the value; everything else is typing.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        typed = true;
        break;
    }
    QSpinBox::keyPressEvent(event);
}

void HtmlEditSpinBox::stepBy(int steps)
{
    typed = false;
    QSpinBox::stepBy(steps);
}

} // namespace vq

#include "moc_HtmlEditSpinBox.cpp"
