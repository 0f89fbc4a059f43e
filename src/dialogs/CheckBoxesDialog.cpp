#include "dialogs/CheckBoxesDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

CheckBoxesDialog::CheckBoxesDialog(QWidget *parent, const QStringList &choices, int initialMask,
                                   bool oneRequired)
    : QDialog(parent), oneRequired(oneRequired)
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < choices.size(); ++i) {
        auto *check = new QCheckBox(choices.at(i), this);
        check->setChecked(i < 31 && (initialMask & (1 << i)));
        connect(check, &QCheckBox::clicked, this, &CheckBoxesDialog::updateContinue);
        layout->addWidget(check);
        boxes.append(check);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    butContinue = new QPushButton(tr("Pokračovat"), this);
    butContinue->setObjectName(QStringLiteral("butContinue"));
    butContinue->setDefault(true);
    butCancel = new QPushButton(tr("Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butContinue);
    buttons->addWidget(butCancel);
    layout->addLayout(buttons);
    connect(butContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    updateContinue();
}

int CheckBoxesDialog::checkedMask() const
{
    int mask = 0;
    for (int i = 0; i < boxes.size() && i < 31; ++i) {
        if (boxes.at(i)->isChecked())
            mask |= 1 << i;
    }
    return mask;
}

void CheckBoxesDialog::updateContinue()
{
    if (oneRequired)
        butContinue->setEnabled(checkedMask() != 0);
}

} // namespace vq

#include "moc_CheckBoxesDialog.cpp"
