/*
 * Supplies the shared name page with the crossword's example picture, a larger heading font and
 * the title of this step.
 */
#include "templates/tmpl12/Tmpl12WizardPageName.h"

#include "templates/tmpl12/Tmpl12WizardPageParts.h"

#include <QPixmap>

namespace vq {

namespace {

QFont crosswordHeadingFont()
{
    QFont font;
    // The font starts as the application's default, so only the size is fixed here.
    font.setPointSize(24);
    return font;
}

} // namespace

Tmpl12WizardPageName::Tmpl12WizardPageName(QWidget *parent)
    : WizardPageName(crosswordWizardPicture("krizovka_1.png"), crosswordHeadingFont(), parent)
{
    setTitle(tr("Krok 1: Nadpis"));
}

} // namespace vq

#include "moc_Tmpl12WizardPageName.cpp"
