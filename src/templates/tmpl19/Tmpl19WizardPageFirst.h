#ifndef VQ_TMPL19WIZARDPAGEFIRST_H
#define VQ_TMPL19WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The choice between the basic and all options (field "showAll").
class Tmpl19WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl19WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
