#ifndef VQ_TMPL2WIZARDPAGEFIRST_H
#define VQ_TMPL2WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The first page of the gap-text wizard.
class Tmpl2WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl2WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
