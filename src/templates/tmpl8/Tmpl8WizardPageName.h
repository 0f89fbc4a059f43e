#ifndef VQ_TMPL8WIZARDPAGENAME_H
#define VQ_TMPL8WIZARDPAGENAME_H

#include "templates/frame/WizardPageName.h"

namespace vq {

// The heading (Arial 24 pt) and task (Arial 18 pt) of a container exercise.
class Tmpl8WizardPageName : public WizardPageName
{
    Q_OBJECT
public:
    explicit Tmpl8WizardPageName(QWidget *parent = nullptr);
};

} // namespace vq

#endif
