/*
 * Sets up the shared name page with the hangman's example picture and heading font, and provides
 * the picture loader for the other hangman pages.
 */
#include "templates/tmpl19/Tmpl19WizardPageName.h"

#include <QPixmap>

namespace vq {

namespace {

QFont hangmanHeadingFont()
{
    QFont font;
    font.setPointSize(24);
    return font;
}

} // namespace

// A name that is not in the resources gives a null pixmap, not an error.
QPixmap hangmanWizardPicture(const char *name)
{
    return QPixmap(QStringLiteral(":/wizard/tmpl19/resources/images/wizard/tmpl19/") + QLatin1String(name));
}

Tmpl19WizardPageName::Tmpl19WizardPageName(QWidget *parent)
    : WizardPageName(hangmanWizardPicture("sibenice_1.png"), hangmanHeadingFont(), parent)
{
}

} // namespace vq

#include "moc_Tmpl19WizardPageName.cpp"
