/*
 * Gives the shared last page the quiz's closing message.
 */
#include "templates/tmpl11/Tmpl11WizardPageLast.h"

namespace vq {

Tmpl11WizardPageLast::Tmpl11WizardPageLast(QWidget *parent)
    : WizardPageLast(tr("Konfigurace kvízu byla dokončena."), parent)
{
}

} // namespace vq

#include "moc_Tmpl11WizardPageLast.cpp"
