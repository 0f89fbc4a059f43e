/*
 * Passes the closing sentence to the shared last page and adds nothing else.
 */
#include "templates/tmpl2/Tmpl2WizardPageLast.h"

namespace vq {

Tmpl2WizardPageLast::Tmpl2WizardPageLast(QWidget *parent)
    : WizardPageLast(tr("Konfigurace cvičení byla dokončena."), parent)
{
}

} // namespace vq

#include "moc_Tmpl2WizardPageLast.cpp"
