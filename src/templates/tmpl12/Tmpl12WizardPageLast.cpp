/*
 * Passes the crossword's closing text to the shared last page and adds nothing itself.
 */
#include "templates/tmpl12/Tmpl12WizardPageLast.h"

namespace vq {

Tmpl12WizardPageLast::Tmpl12WizardPageLast(QWidget *parent)
    : WizardPageLast(tr("Konfigurace křížovky byla dokončena."), parent)
{
}

} // namespace vq

#include "moc_Tmpl12WizardPageLast.cpp"
