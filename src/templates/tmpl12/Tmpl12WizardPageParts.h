#ifndef VQ_TMPL12WIZARDPAGEPARTS_H
#define VQ_TMPL12WIZARDPAGEPARTS_H

#include <QString>

class QFormLayout;
class QPixmap;
class QWizardPage;

namespace vq {

// The pieces of the crossword wizard's own pages; the common ones are in
// templates/frame/WizardPageParts.h.
QPixmap crosswordWizardPicture(const char *name);
// The example picture at the left (stretch 1), the form at the right (2).
QFormLayout *crosswordWizardForm(QWizardPage *page, const char *picture);
// Every CH pre-filled, exactly once.
void crosswordWizardMarkDigraphs(QString &word);

} // namespace vq

#endif
