#ifndef VQ_TMPL12WIZARDPAGELAST_H
#define VQ_TMPL12WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The hand-over to the configurator (field "showConf").
class Tmpl12WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
