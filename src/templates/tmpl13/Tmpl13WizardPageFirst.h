#ifndef VQ_TMPL13WIZARDPAGEFIRST_H
#define VQ_TMPL13WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The choice between the basic and all options (field "showAll").
class Tmpl13WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl13WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
