#ifndef VQ_TMPL14WIZARDPAGELAST_H
#define VQ_TMPL14WIZARDPAGELAST_H

#include "templates/frame/WizardPageLast.h"

namespace vq {

// The closing page: Finish writes the quiz.
class Tmpl14WizardPageLast : public WizardPageLast
{
    Q_OBJECT
public:
    explicit Tmpl14WizardPageLast(QWidget *parent = nullptr);
};

} // namespace vq

#endif
