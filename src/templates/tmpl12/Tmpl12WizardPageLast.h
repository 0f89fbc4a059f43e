#ifndef VQ_TMPL12WIZARDPAGELAST_H
#define VQ_TMPL12WIZARDPAGELAST_H

#include <QWizardPage>

class QCheckBox;

namespace vq {

// The hand-over to the configurator (field "showConf").
class Tmpl12WizardPageLast : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageLast(QWidget *parent = nullptr);
    QCheckBox *cbShowConf = nullptr;
};

} // namespace vq

#endif
