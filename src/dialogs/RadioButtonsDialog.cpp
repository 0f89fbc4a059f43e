#include "dialogs/RadioButtonsDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

RadioButtonsDialog::RadioButtonsDialog(const QStringList &choices, int checked, QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices.at(i), this);
        group->addButton(button, i);
        layout->addWidget(button);
        buttons.append(button);
    }
    setCheckedIndex(checked);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);
}

int RadioButtonsDialog::checkedIndex() const
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

void RadioButtonsDialog::setCheckedIndex(int index)
{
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
