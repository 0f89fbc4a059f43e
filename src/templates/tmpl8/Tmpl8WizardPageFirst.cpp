/*
 * Hands two translated texts to the shared first page, which does the rest.
 */
#include "templates/tmpl8/Tmpl8WizardPageFirst.h"

namespace vq {

Tmpl8WizardPageFirst::Tmpl8WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Cvičení s kontejnery"), tr("Průvodce vytvořením nového cvičení."), parent)
{
}

} // namespace vq

#include "moc_Tmpl8WizardPageFirst.cpp"
