#ifndef VQ_TMPL19WIZARDPAGEQUESTIONDONE_H
#define VQ_TMPL19WIZARDPAGEQUESTIONDONE_H

#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl19Wizard;

// The confirmation of a question, with "Další otázka".
class Tmpl19WizardPageQuestionDone : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl19WizardPageQuestionDone(Tmpl19Wizard *wizard, QWidget *parent = nullptr);
    QPushButton *btnNew = nullptr;

public slots:
    void on_btnNew_clicked();

private:
    Tmpl19Wizard *wizard;
};

} // namespace vq

#endif
