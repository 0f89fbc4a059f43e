#ifndef VQ_TMPL14WIZARDPAGEFIRST_H
#define VQ_TMPL14WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The choice between the basic and all options (field "showAll").
class Tmpl14WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl14WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
