#ifndef VQ_TMPL8WIZARDPAGELAST_H
#define VQ_TMPL8WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the container wizard.
class Tmpl8WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl8WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
