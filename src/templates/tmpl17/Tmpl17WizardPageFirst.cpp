/*
 * Gives the shared first page the title of the animated fill-in.
 */
#include "templates/tmpl17/Tmpl17WizardPageFirst.h"

namespace vq {

Tmpl17WizardPageFirst::Tmpl17WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Animované doplňování"), QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl17WizardPageFirst.cpp"
