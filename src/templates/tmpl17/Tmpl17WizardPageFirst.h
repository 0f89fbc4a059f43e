#ifndef VQ_TMPL17WIZARDPAGEFIRST_H
#define VQ_TMPL17WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The first page of the animated fill-in wizard.
class Tmpl17WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl17WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
