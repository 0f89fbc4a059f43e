#ifndef VQ_TMPL15WIZARDPAGEOPTIONAL_H
#define VQ_TMPL15WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QDir;

namespace vq {

// The number line's background, chosen in the exercise folder.
class Tmpl15WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl15WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);
};

} // namespace vq

#endif
