#include "users/Q1QuestionRB.h"

#include <QRadioButton>

namespace vq {

Q1QuestionRB::Q1QuestionRB(Q1Block *block, const QString &title, const QString &key)
    : Q1Question(block, title, key)
{
}

QRadioButton *Q1QuestionRB::addButton(const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setAutoExclusive(false);
    connect(button, &QRadioButton::toggled, this, &Q1QuestionRB::slot_toggled);
    buttons.append(button);
    return button;
}

void Q1QuestionRB::slot_toggled(bool checked)
{
    if (!checked)
        return;
    QObject *source = sender();
    for (QRadioButton *button : qAsConst(buttons)) {
        if (button != source)
            button->setChecked(false);
    }
}

} // namespace vq

#include "moc_Q1QuestionRB.cpp"
