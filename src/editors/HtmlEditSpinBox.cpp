#include "editors/HtmlEditSpinBox.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace vq {

HtmlEditSpinBox::HtmlEditSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, &HtmlEditSpinBox::slot_textEdited);
}

void HtmlEditSpinBox::slot_textEdited()
{
    edited = true;
}

bool HtmlEditSpinBox::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        setSingleStep(mouse->modifiers() & Qt::ShiftModifier ? 10 : 1);
    }
    edited = false;
    return QSpinBox::event(event);
}

} // namespace vq

#include "moc_HtmlEditSpinBox.cpp"
