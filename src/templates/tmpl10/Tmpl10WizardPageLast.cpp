/*
 * Gives the shared last page an empty text and nothing else.
 */
#include "templates/tmpl10/Tmpl10WizardPageLast.h"

namespace vq {

Tmpl10WizardPageLast::Tmpl10WizardPageLast(QWidget *parent)
    : WizardPageLast(QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl10WizardPageLast.cpp"
