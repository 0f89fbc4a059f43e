#ifndef VQ_TMPL17WIZARDPAGELAST_H
#define VQ_TMPL17WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the animated fill-in wizard.
class Tmpl17WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl17WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
