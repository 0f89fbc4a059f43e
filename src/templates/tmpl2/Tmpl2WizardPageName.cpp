/*
 * Gives the shared heading page its picture and a heading font of Arial at 24 points.
 */
#include "templates/tmpl2/Tmpl2WizardPageName.h"

#include <QPixmap>

namespace vq {

Tmpl2WizardPageName::Tmpl2WizardPageName(QWidget *parent)
    : WizardPageName(QPixmap(QStringLiteral(":/wizard/tmpl2/resources/images/wizard/tmpl2/doplnovani_1.png")), QFont(QStringLiteral("arial"), 24), parent)
{
}

} // namespace vq

#include "moc_Tmpl2WizardPageName.cpp"
