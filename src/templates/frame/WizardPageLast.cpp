/*
 * Builds the closing page, whose ticked box makes ConfigWizardFrame::accept() run the configurator
 * after the file is written.
 */
#include "templates/frame/WizardPageLast.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace vq {

WizardPageLast::WizardPageLast(const QString &subTitle, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Hotovo"));
    setSubTitle(subTitle);
    auto *box = new QVBoxLayout(this);
    cbShowConf = new QCheckBox(tr("Zobrazit v konfigurátoru"));
    cbShowConf->setObjectName(QStringLiteral("cbShowConf"));
    cbShowConf->setChecked(true);
    box->addWidget(cbShowConf);
    box->addStretch(1);
    // The name must match the one accept() reads; the box starts ticked, so the field starts true.
    registerField(QStringLiteral("showConf"), cbShowConf);
}

} // namespace vq

#include "moc_WizardPageLast.cpp"
