/*
 * Supplies the crossword pages with their pictures, their form layout and the marking of CH.
 */
#include "templates/tmpl12/Tmpl12WizardPageParts.h"

#include "templates/frame/WizardPageParts.h"

#include <QPixmap>

namespace vq {

static const char crosswordWizardPictures[] = ":/wizard/tmpl12/resources/images/wizard/tmpl12/";

QPixmap crosswordWizardPicture(const char *name)
{
    return QPixmap(QLatin1String(crosswordWizardPictures) + QLatin1String(name));
}

QFormLayout *crosswordWizardForm(QWizardPage *page, const char *picture)
{
    return wizardPageForm(page, crosswordWizardPicture(picture));
}

void crosswordWizardMarkDigraphs(QString &word)
{
    word.replace(QLatin1String("CH"), QLatin1String("+CH"));
    // A CH that was already marked has become "++CH" above and is brought back to one mark, so
    // repeated calls change nothing more.
    word.replace(QLatin1String("++CH"), QLatin1String("+CH"));
}

} // namespace vq
