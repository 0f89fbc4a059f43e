#ifndef VQ_TMPL11WIZARDPAGELAST_H
#define VQ_TMPL11WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the quiz wizard.
class Tmpl11WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
