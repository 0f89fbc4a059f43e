#ifndef VQ_TMPL11WIZARDPAGEFIRST_H
#define VQ_TMPL11WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The first page of the quiz wizard.
class Tmpl11WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
