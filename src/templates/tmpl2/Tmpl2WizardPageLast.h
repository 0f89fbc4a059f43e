#ifndef VQ_TMPL2WIZARDPAGELAST_H
#define VQ_TMPL2WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the gap-text wizard.
class Tmpl2WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl2WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
