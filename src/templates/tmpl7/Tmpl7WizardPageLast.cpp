#include "templates/tmpl7/Tmpl7WizardPageLast.h"

namespace vq {

Tmpl7WizardPageLast::Tmpl7WizardPageLast(QWidget *parent)
    : WizardPageLast(QString(), parent)
{
}

} // namespace vq

#include "moc_Tmpl7WizardPageLast.cpp"
