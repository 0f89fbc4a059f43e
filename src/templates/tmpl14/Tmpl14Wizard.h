#ifndef VQ_TMPL14WIZARD_H
#define VQ_TMPL14WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class Tmpl14WizardPageName;
class Tmpl14WizardPageQuestions;
class Tmpl14WizardPageOptional;

// The new-exercise wizard of template 14: a quiz whose right answers spell
// a secret word.
class Tmpl14Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl14Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    bool toXml(QString &xml) override;
    bool writeConfigFile() override;

    Tmpl14WizardPageQuestions *questionsPage() const { return pageQuestions; }

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl14WizardPageName *pageName = nullptr;
    Tmpl14WizardPageQuestions *pageQuestions = nullptr;
    Tmpl14WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
