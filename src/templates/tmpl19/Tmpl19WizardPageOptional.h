#ifndef VQ_TMPL19WIZARDPAGEOPTIONAL_H
#define VQ_TMPL19WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;
class QComboBox;

namespace vq {

// The hangman's background, timer, score and evaluation picture.
class Tmpl19WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    Tmpl19WizardPageOptional(const QDir &exerciseFolder, QWidget *parent = nullptr);

    QComboBox *cbPic = nullptr;
    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
};

} // namespace vq

#endif
