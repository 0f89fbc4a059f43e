/*
 * Fills the shared name page with this template's picture and fonts.
 */
#include "templates/tmpl17/Tmpl17WizardPageName.h"

#include <QFont>
#include <QPixmap>

namespace vq {

Tmpl17WizardPageName::Tmpl17WizardPageName(QWidget *parent)
    : WizardPageName(
          QPixmap(QStringLiteral(":/wizard/tmpl17/resources/images/wizard/tmpl17/animovane_doplnovani_1.png")),
          QFont(QStringLiteral("Arial"), 24), parent)
{
    // The base constructor takes one font, so the task's follows here.
    taskFont = QFont(QStringLiteral("Arial"), 20);
}

} // namespace vq

#include "moc_Tmpl17WizardPageName.cpp"
