#ifndef VQ_TMPL7WIZARDPAGEFIRST_H
#define VQ_TMPL7WIZARDPAGEFIRST_H

#include "templates/frame/WizardPageFirst.h"

namespace vq {

// The first page of the memory-card wizard.
class Tmpl7WizardPageFirst : public WizardPageFirst
{
    Q_OBJECT
public:
    explicit Tmpl7WizardPageFirst(QWidget *parent = nullptr);
};

} // namespace vq

#endif
