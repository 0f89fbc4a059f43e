/*
 * Sets up the shared name page with this wizard's picture and fonts.
 */
#include "templates/tmpl8/Tmpl8WizardPageName.h"

#include <QPixmap>

namespace vq {

Tmpl8WizardPageName::Tmpl8WizardPageName(QWidget *parent)
    : WizardPageName(QPixmap(QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_1.png")),
                     QFont(QStringLiteral("Arial"), 24), parent)
{
    // taskFont is inherited, so it can only be assigned after the base constructor has run.
    taskFont = QFont(QStringLiteral("Arial"), 18);
}

} // namespace vq

#include "moc_Tmpl8WizardPageName.cpp"
