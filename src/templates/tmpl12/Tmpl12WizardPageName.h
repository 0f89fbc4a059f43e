#ifndef VQ_TMPL12WIZARDPAGENAME_H
#define VQ_TMPL12WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

class Tmpl12Wizard;

// The crossword's header and task with their fonts and colours.
class Tmpl12WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageName(Tmpl12Wizard *wizard, QWidget *parent = nullptr);

private:
    Tmpl12Wizard *wizard;
};

} // namespace vq

#endif
