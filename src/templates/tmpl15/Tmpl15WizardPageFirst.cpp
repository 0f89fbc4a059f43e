/*
 * Passes the number line's translated name to the shared first page.
 */
#include "templates/tmpl15/Tmpl15WizardPageFirst.h"

namespace vq {

Tmpl15WizardPageFirst::Tmpl15WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Číselná osa"), QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl15WizardPageFirst.cpp"
