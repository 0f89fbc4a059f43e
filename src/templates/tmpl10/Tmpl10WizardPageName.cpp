/*
 * Supplies the shared name page with the scene's picture and with the application's default font
 * enlarged to 24 points for the heading.
 */
#include "templates/tmpl10/Tmpl10WizardPageName.h"

#include <QFont>
#include <QPixmap>

namespace vq {

namespace {

QFont sceneHeadingFont()
{
    QFont font;
    font.setPointSize(24);
    return font;
}

} // namespace

Tmpl10WizardPageName::Tmpl10WizardPageName(QWidget *parent)
    : WizardPageName(QPixmap(QStringLiteral(":/wizard/tmpl10/resources/images/wizard/tmpl10/scena_1.png")),
                     sceneHeadingFont(), parent)
{
}

} // namespace vq

#include "moc_Tmpl10WizardPageName.cpp"
