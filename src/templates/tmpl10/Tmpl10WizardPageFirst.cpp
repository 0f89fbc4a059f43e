/*
 * Gives the shared first page the title "Scéna" and an empty second text.
 */
#include "templates/tmpl10/Tmpl10WizardPageFirst.h"

namespace vq {

Tmpl10WizardPageFirst::Tmpl10WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Scéna"), QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl10WizardPageFirst.cpp"
