/*
 * Fills a dialog from top to bottom through one vertical layout: each call appends below what is
 * there, so the order of calls is the order on the screen. The widgets are children of the dialog,
 * which deletes them, so they outlive the form object.
 */
#include "lists/GuidepostForm.h"

#include "util/DialogButtonRow.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

GuidepostForm::GuidepostForm(QDialog *dialog_, const QString &heading)
    : dialog(dialog_), layout(new QVBoxLayout(dialog_))
{
    auto *label = new QLabel(heading, dialog);
    label->setObjectName(QStringLiteral("label"));
    // font() gives a copy, so the changes show after setFont.
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
}

QRadioButton *GuidepostForm::addChoice(const QString &name, const QString &text)
{
    auto *button = new QRadioButton(text, dialog);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

QCheckBox *GuidepostForm::addRemember()
{
    // This stretch and the one after the box share the spare height, which keeps the box apart
    // from its neighbours.
    layout->addStretch();
    auto *box = new QCheckBox(QDialog::tr("Zapamatovat a příště se již nedotazovat"), dialog);
    box->setObjectName(QStringLiteral("cbRemember"));
    layout->addWidget(box);
    layout->addStretch();
    return box;
}

void GuidepostForm::addButtons()
{
    layout->addLayout(dialogButtonRow(dialog, {{QStringLiteral("butOK"), QDialog::tr("OK")},
                                               {QStringLiteral("butCancel"), QDialog::tr("Zrušit")}}));
}

} // namespace vq
