#ifndef VQ_TMPL17WIZARD_H
#define VQ_TMPL17WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class Tmpl17WizardPageName;
class Tmpl17WizardPageOptional;
class Tmpl17WizardPageQuestion;

// The new-exercise wizard of template 17 (animated choices filled into a
// text): header and task, the question with its gaps and choices, and the
// pictures; written at Finish without checks.
class Tmpl17Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl17Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    bool toXml(QString &xml) override;
    bool writeConfigFile() override;

    Tmpl17WizardPageName *pageName = nullptr;
    Tmpl17WizardPageQuestion *pageQuestion = nullptr;
    Tmpl17WizardPageOptional *pageOptional = nullptr;

protected:
    QDialog *makeConfigurator() override;
};

} // namespace vq

#endif
