#ifndef VQ_WIZARDPAGEFIRST_H
#define VQ_WIZARDPAGEFIRST_H

#include <QWizardPage>

class QRadioButton;

namespace vq {

// The first page of a template wizard: the choice between the basic and all
// options (field "showAll", true with all options).
class WizardPageFirst : public QWizardPage
{
    Q_OBJECT
public:
    WizardPageFirst(const QString &title, const QString &subTitle, QWidget *parent = nullptr);
    QRadioButton *rbBasic = nullptr;
    QRadioButton *rbAll = nullptr;
};

} // namespace vq

#endif
