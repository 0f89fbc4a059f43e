/*
 * Adds nothing to the shared last page but its own type.
 */
#include "templates/tmpl17/Tmpl17WizardPageLast.h"

namespace vq {

Tmpl17WizardPageLast::Tmpl17WizardPageLast(QWidget *parent)
    : WizardPageLast(QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl17WizardPageLast.cpp"
