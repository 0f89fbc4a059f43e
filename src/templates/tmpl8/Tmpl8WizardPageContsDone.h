#ifndef VQ_TMPL8WIZARDPAGECONTSDONE_H
#define VQ_TMPL8WIZARDPAGECONTSDONE_H

#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl8Wizard;

// "Kontejner vložen." with "Nový kontejner", which goes back for the next one.
class Tmpl8WizardPageContsDone : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl8WizardPageContsDone(Tmpl8Wizard *wizard, QWidget *parent = nullptr);
    QPushButton *btnNewCont = nullptr;
};

} // namespace vq

#endif
