#ifndef VQ_TMPL17WIZARDPAGENAME_H
#define VQ_TMPL17WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The heading and task of an animated fill-in; Arial, 24 and 20 points.
class Tmpl17WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl17WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
