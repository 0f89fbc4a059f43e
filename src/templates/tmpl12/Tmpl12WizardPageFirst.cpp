/*
 * Passes the two crossword texts to the shared first page and adds nothing itself.
 */
#include "templates/tmpl12/Tmpl12WizardPageFirst.h"

namespace vq {

Tmpl12WizardPageFirst::Tmpl12WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Křížovka"), tr("Průvodce vytvořením nové křížovky."), parent)
{
}

} // namespace vq

#include "moc_Tmpl12WizardPageFirst.cpp"
