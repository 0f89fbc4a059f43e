#include "templates/tmpl7/Tmpl7WizardPageFirst.h"

namespace vq {

Tmpl7WizardPageFirst::Tmpl7WizardPageFirst(QWidget *parent)
    : WizardPageFirst(tr("Pexeso"), QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl7WizardPageFirst.cpp"
