/*
 * Takes the closing page from WizardPageLast and adds nothing to it.
 */
#include "templates/tmpl15/Tmpl15WizardPageLast.h"

namespace vq {

Tmpl15WizardPageLast::Tmpl15WizardPageLast(QWidget *parent)
    : WizardPageLast(QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl15WizardPageLast.cpp"
