#ifndef VQ_TMPL14WIZARDPAGEOPTIONAL_H
#define VQ_TMPL14WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;

namespace vq {

// Background, the text before the secret word, its display as it forms,
// timer and score; passed over in basic mode.
class Tmpl14WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl14WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    QLineEdit *leSolLabel = nullptr;
    QCheckBox *cbOnTheFly = nullptr;
    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
};

} // namespace vq

#endif
