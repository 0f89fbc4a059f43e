/*
 * Tells typed values from stepped ones as events pass through the spin box, so that a slot on its
 * value change can read edited.
 */
#include "editors/HtmlEditSpinBox.h"

#include <QKeyEvent>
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
    // Cleared before the base call, since a key handled there can reach the line edit and set it
    // again.
    edited = false;
    return QSpinBox::event(event);
}

void HtmlEditSpinBox::keyPressEvent(QKeyEvent *event)
{
    QSpinBox::keyPressEvent(event);
    // The base class leaves these keys ignored, which would send them on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

} // namespace vq

#include "moc_HtmlEditSpinBox.cpp"
