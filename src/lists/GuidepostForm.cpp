#include "lists/GuidepostForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

GuidepostForm::GuidepostForm(QDialog *dialog_, const QString &heading)
    : dialog(dialog_), layout(new QVBoxLayout(dialog_))
{
    auto *label = new QLabel(heading, dialog);
    label->setObjectName(QStringLiteral("label"));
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
    layout->addStretch();
    auto *box = new QCheckBox(QDialog::tr("Zapamatovat a příště se již nedotazovat"), dialog);
    box->setObjectName(QStringLiteral("cbRemember"));
    layout->addWidget(box);
    layout->addStretch();
    return box;
}

QPushButton *GuidepostForm::addButtons()
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(QDialog::tr("OK"), dialog);
    ok->setObjectName(QStringLiteral("butOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QDialog::tr("Zrušit"), dialog);
    cancel->setObjectName(QStringLiteral("butCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return cancel;
}

} // namespace vq
