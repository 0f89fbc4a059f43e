#ifndef VQ_TMPL8WIZARDPAGEITEMSDONE_H
#define VQ_TMPL8WIZARDPAGEITEMSDONE_H

#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl8Wizard;

// "Položka vložena." with "Nová položka", which goes back for the next one.
class Tmpl8WizardPageItemsDone : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl8WizardPageItemsDone(Tmpl8Wizard *wizard, QWidget *parent = nullptr);

    // What the items lack for the exercise to end (an item that belongs to
    // a container); empty when nothing.
    QString missingContent() const;
    bool validatePage() override;

    QPushButton *btnNewItem = nullptr;

private:
    Tmpl8Wizard *wizard;
};

} // namespace vq

#endif
