#ifndef VQ_TMPL2WIZARDPAGENAME_H
#define VQ_TMPL2WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The heading and task of a gap-text exercise; the heading in Arial, 24 points.
class Tmpl2WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl2WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
