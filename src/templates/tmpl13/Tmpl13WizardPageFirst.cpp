/*
 * Hands the translated exercise title to the shared first page.
 */
#include "templates/tmpl13/Tmpl13WizardPageFirst.h"

namespace vq {

Tmpl13WizardPageFirst::Tmpl13WizardPageFirst(QWidget *parent) : WizardPageFirst(tr("Odkrývačka"), QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl13WizardPageFirst.cpp"
