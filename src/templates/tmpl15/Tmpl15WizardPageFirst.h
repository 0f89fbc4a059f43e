#ifndef VQ_TMPL15WIZARDPAGEFIRST_H
#define VQ_TMPL15WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The first page of the number-line wizard.
class Tmpl15WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl15WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
