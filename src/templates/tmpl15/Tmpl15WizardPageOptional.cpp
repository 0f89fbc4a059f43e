/*
 * Fills the shared background page with the number line's hint and example picture, and passes the
 * exercise folder on to the base.
 */
#include "templates/tmpl15/Tmpl15WizardPageOptional.h"

#include "templates/tmpl15/Tmpl15WizardPageName.h"

#include <QPixmap>

namespace vq {

Tmpl15WizardPageOptional::Tmpl15WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Zde můžete nastavit pozadí osy."), tmpl15WizardPicture("ciselna_osa_3.png"),
                         parent)
{
}

} // namespace vq

#include "moc_Tmpl15WizardPageOptional.cpp"
