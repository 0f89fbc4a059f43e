#ifndef VQ_TMPL12WIZARDPAGEFIRST_H
#define VQ_TMPL12WIZARDPAGEFIRST_H

#include <QWizardPage>

class QRadioButton;

namespace vq {

// The choice between the basic and all options (field "showAll").
class Tmpl12WizardPageFirst : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageFirst(QWidget *parent = nullptr);
    QRadioButton *rbBasic = nullptr;
    QRadioButton *rbAll = nullptr;
};

} // namespace vq

#endif
