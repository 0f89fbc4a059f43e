#ifndef VQ_TMPL19WIZARDPAGELAST_H
#define VQ_TMPL19WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The hand-over to the hangman configurator (field "showConf").
class Tmpl19WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl19WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
