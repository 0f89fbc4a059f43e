#ifndef VQ_TMPL19WIZARDPAGENAME_H
#define VQ_TMPL19WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The hangman's heading (24 points) and task (18 points) with their fonts
// and colours.
class Tmpl19WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl19WizardPageName(QWidget *parent = nullptr);
};

// An example picture of the hangman wizard's pages.
QPixmap hangmanWizardPicture(const char *name);

} // namespace vq

#endif
