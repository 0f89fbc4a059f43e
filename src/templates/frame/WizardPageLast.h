#ifndef VQ_WIZARDPAGELAST_H
#define VQ_WIZARDPAGELAST_H

#include <QWizardPage>

class QCheckBox;

namespace vq {

// The last page of a template wizard: the hand-over to the configurator
// (field "showConf").
class WizardPageLast : public QWizardPage
{
    Q_OBJECT
public:
    explicit WizardPageLast(const QString &subTitle, QWidget *parent = nullptr);
    QCheckBox *cbShowConf = nullptr;
};

} // namespace vq

#endif
