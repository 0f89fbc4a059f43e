#ifndef VQ_TMPL12WIZARDPAGENAME_H
#define VQ_TMPL12WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The crossword's header and task with their fonts and colours.
class Tmpl12WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
