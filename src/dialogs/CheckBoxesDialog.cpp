/*
 * Turns an int mask into a column of check boxes and the boxes back into a mask. The constructor
 * fills the shared frame and ties its two buttons to accept and reject; the caller runs the dialog
 * and then reads checkedMask(). The place of a box in the list is its bit number, so both
 * directions use the same bit helper.
 */
#include "dialogs/CheckBoxesDialog.h"

#include "dialogs/ChoiceDialogFrame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {
// Bit numbers of the mask are taken modulo 32; bits beyond the list change nothing.
quint32 checkBoxesBit(int index)
{
    return quint32(1) << (index % 32);
}
} // namespace

CheckBoxesDialog::CheckBoxesDialog(QWidget *parent, const QStringList &choices, int initialMask,
                                   bool oneRequired)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CheckBoxesDialog"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    outer->addLayout(column);
    QVBoxLayout *cbsLayout =
        ChoiceDialogFrame::build(this, column, QStringLiteral("cbsLayout"), butCancel, butContinue);
    for (int i = 0; i < choices.size(); ++i) {
        auto *check = new QCheckBox(choices.at(i), this);
        // The mask is read as unsigned so that bit 31, the sign bit of the int, is tested like the
        // others. A mask of 5 checks boxes 0 and 2.
        check->setChecked(quint32(initialMask) & checkBoxesBit(i));
        if (oneRequired)
            connect(check, &QCheckBox::clicked, this, &CheckBoxesDialog::slot_stateChanged);
        cbsLayout->addWidget(check);
        boxes.append(check);
    }
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(butContinue, &QPushButton::clicked, this, &QDialog::accept);
    // setChecked() does not send clicked, so the first state of the button is set here; with no
    // box checked it starts disabled.
    if (oneRequired)
        slot_stateChanged();
    butContinue->setFocus();
    adjustSize();
}

int CheckBoxesDialog::checkedMask() const
{
    quint32 mask = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            mask |= checkBoxesBit(i);
    }
    return int(mask);
}

void CheckBoxesDialog::slot_stateChanged()
{
    bool any = false;
    for (const QCheckBox *check : qAsConst(boxes))
        any = any || check->isChecked();
    butContinue->setEnabled(any);
}

} // namespace vq

#include "moc_CheckBoxesDialog.cpp"
