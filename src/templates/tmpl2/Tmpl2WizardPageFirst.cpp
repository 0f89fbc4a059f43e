/*
 * Passes a translated title and introduction to the shared first page and adds nothing else.
 */
#include "templates/tmpl2/Tmpl2WizardPageFirst.h"

namespace vq {

Tmpl2WizardPageFirst::Tmpl2WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Doplňovací cvičení"), tr("Průvodce vytvořením nového doplňovací cvičení."), parent)
{
}

} // namespace vq

#include "moc_Tmpl2WizardPageFirst.cpp"
