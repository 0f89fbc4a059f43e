/*
 * Builds the page that offers basic or all options and publishes the choice to the wizard as a
 * field.
 */
#include "templates/frame/WizardPageFirst.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

WizardPageFirst::WizardPageFirst(const QString &title, const QString &subTitle, QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *box = new QVBoxLayout(this);
    box->addWidget(new QLabel(tr("Zobrazit:")));
    rbBasic = new QRadioButton(tr("Jen základní volby"));
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    // Makes "showAll" start as false. The two buttons exclude each other because they share this
    // page as parent.
    rbBasic->setChecked(true);
    rbAll = new QRadioButton(tr("Všechny volby"));
    rbAll->setObjectName(QStringLiteral("rbAll"));
    box->addWidget(rbBasic);
    box->addWidget(rbAll);
    box->addStretch(1);
    // For a button the field follows its checked state, so ConfigWizardFrame can read it as a
    // bool.
    registerField(QStringLiteral("showAll"), rbAll);
}

} // namespace vq

#include "moc_WizardPageFirst.cpp"
