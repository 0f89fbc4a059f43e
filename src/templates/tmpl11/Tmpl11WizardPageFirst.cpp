/*
 * Supplies the quiz's title and introduction to the shared first page of a wizard.
 */
#include "templates/tmpl11/Tmpl11WizardPageFirst.h"

namespace vq {

Tmpl11WizardPageFirst::Tmpl11WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Kvíz"), tr("Průvodce vytvořením nového kvízu."), parent)
{
}

} // namespace vq

#include "moc_Tmpl11WizardPageFirst.cpp"
