/*
 * Gives the shared name page its example picture and a 24-point font in the default family.
 */
#include "templates/tmpl14/Tmpl14WizardPageName.h"

#include "templates/tmpl14/Tmpl14WizardPicture.h"

#include <QPixmap>

namespace vq {

Tmpl14WizardPageName::Tmpl14WizardPageName(QWidget *parent) : WizardPageName(tmpl14WizardPicture("kviz_tajenka_1.png"), QFont(QFont().family(), 24), parent)
{
}

} // namespace vq

#include "moc_Tmpl14WizardPageName.cpp"
