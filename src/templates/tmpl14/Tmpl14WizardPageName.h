#ifndef VQ_TMPL14WIZARDPAGENAME_H
#define VQ_TMPL14WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The quiz's header and task with their fonts and colours.
class Tmpl14WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl14WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
