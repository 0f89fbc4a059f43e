/*
 * Mirrors a line edit's text into a bound string through textChanged, and signals focus and mouse
 * release after the base class has handled them.
 */
#include "templates/common/LineEditVal.h"

namespace vq {

LineEditVal::LineEditVal(QString *value, QWidget *parent)
    : QLineEdit(*value, parent), value(value)
{
    connect(this, &QLineEdit::textChanged, this, &LineEditVal::slot_textChanged);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    setPalette(palette);
}

LineEditVal::~LineEditVal() = default;

void LineEditVal::bind(QString *newValue)
{
    // The pointer changes before setText, whose textChanged would otherwise write the new text
    // into the old string.
    value = newValue;
    setText(*value);
}

void LineEditVal::slot_textChanged(const QString &text)
{
    *value = text;
}

void LineEditVal::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    emit signal_mouseReleased();
}

void LineEditVal::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit signal_focusIn();
}

} // namespace vq
