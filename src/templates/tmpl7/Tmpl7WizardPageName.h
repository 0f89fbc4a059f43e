#ifndef VQ_TMPL7WIZARDPAGENAME_H
#define VQ_TMPL7WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The heading and task of a memory-card exercise; the heading 24 points in
// the application's family.
class Tmpl7WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl7WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
