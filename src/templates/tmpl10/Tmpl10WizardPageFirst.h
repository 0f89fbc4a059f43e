#ifndef VQ_TMPL10WIZARDPAGEFIRST_H
#define VQ_TMPL10WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The first page of the scene wizard.
class Tmpl10WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl10WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
