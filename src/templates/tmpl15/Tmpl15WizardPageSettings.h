#ifndef VQ_TMPL15WIZARDPAGESETTINGS_H
#define VQ_TMPL15WIZARDPAGESETTINGS_H

#include <QWizardPage>

class QRadioButton;
class QSpinBox;

namespace vq {

// The axis of the number line (from, to, step) and the kind of answers.
class Tmpl15WizardPageSettings : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl15WizardPageSettings(QSpinBox *fromBox, QSpinBox *toBox, QSpinBox *stepBox, QRadioButton *pointsButton,
                             QRadioButton *intervalsButton, QWidget *parent = nullptr);
};

} // namespace vq

#endif
