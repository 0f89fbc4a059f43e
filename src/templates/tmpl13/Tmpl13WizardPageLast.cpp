/*
 * Passes the parent on to the shared last page.
 */
#include "templates/tmpl13/Tmpl13WizardPageLast.h"

namespace vq {

Tmpl13WizardPageLast::Tmpl13WizardPageLast(QWidget *parent) : WizardPageLast(QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl13WizardPageLast.cpp"
