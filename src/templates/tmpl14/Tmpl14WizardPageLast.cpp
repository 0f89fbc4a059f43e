/*
 * Sets up the shared closing page with an empty string argument.
 */
#include "templates/tmpl14/Tmpl14WizardPageLast.h"

namespace vq {

Tmpl14WizardPageLast::Tmpl14WizardPageLast(QWidget *parent) : WizardPageLast(QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl14WizardPageLast.cpp"
