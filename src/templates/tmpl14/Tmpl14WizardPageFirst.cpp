/*
 * Gives the shared first page the title of this kind of quiz.
 */
#include "templates/tmpl14/Tmpl14WizardPageFirst.h"

namespace vq {

Tmpl14WizardPageFirst::Tmpl14WizardPageFirst(QWidget *parent) : WizardPageFirst(tr("Kvíz s tajenkou"), QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl14WizardPageFirst.cpp"
