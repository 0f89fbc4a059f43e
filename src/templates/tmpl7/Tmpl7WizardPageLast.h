#ifndef VQ_TMPL7WIZARDPAGELAST_H
#define VQ_TMPL7WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The last page of the memory-card wizard.
class Tmpl7WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl7WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
