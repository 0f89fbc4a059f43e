#ifndef VQ_TMPL17WIZARDPAGEOPTIONAL_H
#define VQ_TMPL17WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;

namespace vq {

// Page Optional of the animated fill-in wizard: the background picture, the
// picture of the area the choices float in and the shuffling. The frame's
// colour swatches are left out: the file has no place for their colours.
class Tmpl17WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl17WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    QLineEdit *leCrop = nullptr;
    QPushButton *btnCropLoad = nullptr;
    QCheckBox *cbShuffle = nullptr;

public slots:
    void on_btnCropLoad_clicked();
};

} // namespace vq

#endif
