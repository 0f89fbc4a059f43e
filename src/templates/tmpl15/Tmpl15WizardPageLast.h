#ifndef VQ_TMPL15WIZARDPAGELAST_H
#define VQ_TMPL15WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the number-line wizard.
class Tmpl15WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl15WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
