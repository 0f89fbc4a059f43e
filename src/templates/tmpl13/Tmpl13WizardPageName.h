#ifndef VQ_TMPL13WIZARDPAGENAME_H
#define VQ_TMPL13WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

class QPixmap;

namespace vq {

// The exercise's header and task with their fonts and colours.
class Tmpl13WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl13WizardPageName(QWidget *parent = nullptr);
};

// An example picture of the uncovering wizard's pages.
QPixmap tmpl13WizardPicture(const char *name);

} // namespace vq

#endif
