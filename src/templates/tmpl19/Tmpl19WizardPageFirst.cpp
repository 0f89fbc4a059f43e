/*
 * Supplies the hangman's title and introduction to the shared first page of the wizards.
 */
#include "templates/tmpl19/Tmpl19WizardPageFirst.h"

namespace vq {

Tmpl19WizardPageFirst::Tmpl19WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Šibenice"), tr("Průvodce vytvořením nové šibenice."), parent)
{
}

} // namespace vq

#include "moc_Tmpl19WizardPageFirst.cpp"
