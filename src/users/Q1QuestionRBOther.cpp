#include "users/Q1QuestionRBOther.h"

#include "users/Q1Block.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace vq {

namespace {

void q1SetPointSize(QWidget *widget, int pointSize)
{
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

} // namespace

Q1QuestionRBOther::Q1QuestionRBOther(Q1Block *block, const QString &title, const QString &key,
                                     const QStringList &choices, const QString &otherText, QGridLayout *grid,
                                     int &row, QWidget *parent)
    : Q1QuestionRB(block, title, key)
{
    block->placeQuestionTitle(this, grid, row, parent);
    otherButton = addButton(otherText, parent);
    q1SetPointSize(otherButton, 12);
    connect(otherButton, &QRadioButton::toggled, this, &Q1QuestionRBOther::slot_rbOther_toggled);
    for (const QString &choice : choices) {
        QRadioButton *button = addButton(choice, parent);
        q1SetPointSize(button, 12);
        grid->addWidget(button, row++, 1, 1, 5);
    }
    otherEdit = new QLineEdit(parent);
    q1SetPointSize(otherEdit, 12);
    otherEdit->setEnabled(false);
    auto *line = new QHBoxLayout;
    line->addWidget(otherButton);
    line->addWidget(otherEdit);
    grid->addLayout(line, row++, 1, 1, 5);
}

QString Q1QuestionRBOther::answer() const
{
    for (int i = buttons.size() - 1; i >= 0; --i) {
        QRadioButton *button = buttons.at(i);
        if (button->isChecked())
            return button == otherButton ? otherEdit->text() : button->text();
    }
    return QString();
}

void Q1QuestionRBOther::slot_rbOther_toggled(bool checked)
{
    otherEdit->setEnabled(checked);
}

} // namespace vq

#include "moc_Q1QuestionRBOther.cpp"
