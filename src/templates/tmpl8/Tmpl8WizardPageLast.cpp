/*
 * Hands the closing message to the shared last page, which does the rest.
 */
#include "templates/tmpl8/Tmpl8WizardPageLast.h"

namespace vq {

Tmpl8WizardPageLast::Tmpl8WizardPageLast(QWidget *parent)
    : WizardPageLast(tr("Konfigurace cvičení byla dokončena."), parent)
{
}

} // namespace vq

#include "moc_Tmpl8WizardPageLast.cpp"
