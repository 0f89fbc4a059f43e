/*
 * Turns a list of texts into a column of radio buttons and reports the choice as an index into
 * that list. The constructor appends the buttons in the order of the texts, so the other methods
 * can use the caller's index directly.
 */
#include "dialogs/RadioButtonsDialog.h"

#include "dialogs/ChoiceDialogFrame.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

RadioButtonsDialog::RadioButtonsDialog(const QStringList &choices, int checked, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RadioButtonsDialog"));
    resize(400, 300);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    // Sets butCancel and butContinue, so the connections below have to come after it.
    QVBoxLayout *rbsLayout =
        ChoiceDialogFrame::build(this, column, QStringLiteral("rbsLayout"), butCancel, butContinue);
    // Buttons of one parent are mutually exclusive.
    for (const QString &text : choices) {
        auto *button = new QRadioButton(text);
        rbsLayout->addWidget(button);
        buttons.append(button);
    }
    // Has to follow the loop: while the list is empty, an index is out of range and would be
    // ignored.
    setCheckedIndex(checked);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(butContinue, &QPushButton::clicked, this, &QDialog::accept);
    butContinue->setFocus();
    adjustSize();
}

int RadioButtonsDialog::checkedIndex() const
{
    for (int i = buttons.size() - 1; i >= 0; --i) {
        if (buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

void RadioButtonsDialog::setCheckedIndex(int index)
{
    // The range check lets a caller pass -1 to start with nothing checked.
    if (index >= 0 && index < buttons.size())
        buttons.at(index)->setChecked(true);
}

void RadioButtonsDialog::setChoiceEnabled(int index, bool enabled)
{
    if (index >= 0 && index < buttons.size())
        buttons.at(index)->setEnabled(enabled);
}

} // namespace vq

#include "moc_RadioButtonsDialog.cpp"
