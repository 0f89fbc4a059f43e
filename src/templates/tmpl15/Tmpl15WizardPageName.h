#ifndef VQ_TMPL15WIZARDPAGENAME_H
#define VQ_TMPL15WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

class QPixmap;

namespace vq {

// The number line's task with its font and colour; there is no header.
class Tmpl15WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl15WizardPageName(QWidget *parent = nullptr);
};

// An example picture of the number-line wizard's pages.
QPixmap tmpl15WizardPicture(const char *name);

} // namespace vq

#endif
