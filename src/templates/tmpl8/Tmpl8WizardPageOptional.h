#ifndef VQ_TMPL8WIZARDPAGEOPTIONAL_H
#define VQ_TMPL8WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QComboBox;
class QSpinBox;

namespace vq {

// Background, its transparency and the play options of a container
// exercise.
class Tmpl8WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl8WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    QSpinBox *sbBgTransparency = nullptr;
    QComboBox *cbType = nullptr;
    QComboBox *cbShow = nullptr;
    QComboBox *cbMode = nullptr;
};

} // namespace vq

#endif
