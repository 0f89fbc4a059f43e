#ifndef VQ_TMPL2WIZARDPAGEOPTIONAL_H
#define VQ_TMPL2WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;
class QComboBox;

namespace vq {

// Background and crop picture of a gap-text exercise, its font size and the
// confirmation of answers ("Potvrzovat", shown only in the fill-in mode but
// written whatever the mode).
class Tmpl2WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl2WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    QComboBox *cbFontSize = nullptr;
    QCheckBox *cbConfirm = nullptr;

public slots:
    void on_btnCropLoad_clicked();
    void on_btnCropCol_clicked();
};

} // namespace vq

#endif
