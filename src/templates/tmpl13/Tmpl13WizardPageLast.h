#ifndef VQ_TMPL13WIZARDPAGELAST_H
#define VQ_TMPL13WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The hand-over to the configurator (field "showConf").
class Tmpl13WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl13WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
