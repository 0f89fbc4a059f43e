/*
 * Sets up the shared name page with an example picture and a heading font of 24 points. The
 * picture loader takes its files from the Qt resources and serves other pages of this wizard too.
 */
#include "templates/tmpl13/Tmpl13WizardPageName.h"

#include <QPixmap>

namespace vq {

namespace {

QFont uncoverHeadingFont()
{
    QFont font;
    font.setPointSize(24);
    return font;
}

} // namespace

QPixmap tmpl13WizardPicture(const char *name)
{
    return QPixmap(QStringLiteral(":/wizard/tmpl13/resources/images/wizard/tmpl13/") + QLatin1String(name));
}

Tmpl13WizardPageName::Tmpl13WizardPageName(QWidget *parent)
    : WizardPageName(tmpl13WizardPicture("odkryvacka_1.png"), uncoverHeadingFont(), parent)
{
}

} // namespace vq

#include "moc_Tmpl13WizardPageName.cpp"
