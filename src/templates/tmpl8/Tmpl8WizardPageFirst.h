#ifndef VQ_TMPL8WIZARDPAGEFIRST_H
#define VQ_TMPL8WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The options page of the container wizard.
class Tmpl8WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl8WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
