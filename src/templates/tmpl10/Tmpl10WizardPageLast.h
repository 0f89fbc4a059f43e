#ifndef VQ_TMPL10WIZARDPAGELAST_H
#define VQ_TMPL10WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the scene wizard.
class Tmpl10WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl10WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
