#ifndef VQ_TMPL11WIZARDPAGENAME_H
#define VQ_TMPL11WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The heading and task of a quiz; the heading at 24 points.
class Tmpl11WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
