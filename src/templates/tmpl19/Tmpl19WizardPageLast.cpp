/*
 * Supplies the hangman's closing message to the shared last page of the wizards.
 */
#include "templates/tmpl19/Tmpl19WizardPageLast.h"

namespace vq {

Tmpl19WizardPageLast::Tmpl19WizardPageLast(QWidget *parent)
    : WizardPageLast(tr("Konfigurace šibenice byla dokončena."), parent)
{
}

} // namespace vq

#include "moc_Tmpl19WizardPageLast.cpp"
