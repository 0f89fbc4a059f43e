#ifndef VQ_TMPL10WIZARDPAGENAME_H
#define VQ_TMPL10WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The heading and task of a scene; the heading at 24 points.
class Tmpl10WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl10WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
