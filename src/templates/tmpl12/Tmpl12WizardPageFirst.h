#ifndef VQ_TMPL12WIZARDPAGEFIRST_H
#define VQ_TMPL12WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The choice between the basic and all options (field "showAll").
class Tmpl12WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
