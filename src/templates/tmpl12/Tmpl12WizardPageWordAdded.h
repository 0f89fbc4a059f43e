#ifndef VQ_TMPL12WIZARDPAGEWORDADDED_H
#define VQ_TMPL12WIZARDPAGEWORDADDED_H

#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl12Wizard;

// The confirmation of a word, with "Další slovo".
class Tmpl12WizardPageWordAdded : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageWordAdded(Tmpl12Wizard *wizard, QWidget *parent = nullptr);
    QPushButton *btnNew = nullptr;

public slots:
    void on_btnNew_clicked();

private:
    Tmpl12Wizard *wizard;
};

} // namespace vq

#endif
