#include "templates/tmpl15/Tmpl15DialogSpinBox.h"

#include "templates/tmpl15/Tmpl15AnswerTable.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vq {

namespace {

const int numberLineLimit = 2000000000;

} // namespace

Tmpl15DialogSpinBox::Tmpl15DialogSpinBox(QSpinBox *fromBox, QSpinBox *stepBox, Tmpl15AnswerTable *owner, int row)
    : fromBox(fromBox), stepBox(stepBox), owner(owner), answerRow(row)
{
    setRange(-numberLineLimit, numberLineLimit);
    lastValue = value();
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl15DialogSpinBox::slot_valueChanged);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Tmpl15DialogSpinBox::slot_textEdited);
}

void Tmpl15DialogSpinBox::setValue(int value)
{
    lastValue = value;
    const bool former = acceptAsIs;
    acceptAsIs = true;
    QSpinBox::setValue(value);
    acceptAsIs = former;
}

void Tmpl15DialogSpinBox::slot_textEdited()
{
    acceptAsIs = true;
}

bool Tmpl15DialogSpinBox::event(QEvent *event)
{
    // The spin box reads typed text before its line edit reports the edit:
    // a key other than the stepping keys types, everything else steps.
    acceptAsIs = false;
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            acceptAsIs = true;
            break;
        }
    }
    return QSpinBox::event(event);
}

void Tmpl15DialogSpinBox::accepted(int value)
{
    lastValue = value;
    if (owner)
        owner->answerChanged(answerRow);
}

void Tmpl15DialogSpinBox::slot_valueChanged(int value)
{
    // The spin box reports a stepped value again after it was snapped: no
    // change, nothing to snap.
    if (acceptAsIs || value == lastValue) {
        accepted(value);
        return;
    }
    // Snap from the former value towards the change, one grid step.
    const qint64 before = lastValue;
    const qint64 origin = fromBox->value();
    const qint64 step = qMax(1, stepBox->value());
    qint64 rest = (before - origin) % step;
    if (rest < 0)
        rest += step;
    qint64 target;
    if (value > before)
        target = qMin<qint64>(before + step - rest, maximum());
    else
        target = qMax<qint64>(rest == 0 ? before - step : before - rest, minimum());
    if (target == value)
        accepted(value);
    else
        setValue(int(target));
}

} // namespace vq

#include "moc_Tmpl15DialogSpinBox.cpp"
