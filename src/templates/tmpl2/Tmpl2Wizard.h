#ifndef VQ_TMPL2WIZARD_H
#define VQ_TMPL2WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class Tmpl2WizardPageName;
class Tmpl2WizardPageOptional;
class Tmpl2WizardPageQuestions;

// The new-exercise wizard of template 2 (choices marked in a text): the
// options, the heading and task, the text with its marked places, the
// background, crop picture and font size, and Finish, which writes
// "tmpl2_sample.xml" whole.
class Tmpl2Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl2Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    // Builds the file and writes it whole; false after a warning (the former
    // file stays as it was).
    bool writeConfigFile() override;
    // "Potvrzovat" of the optional page, shown only in the fill-in mode.
    void setConfirmVisible(bool visible);

    Tmpl2WizardPageName *namePage() const { return pageName; }
    Tmpl2WizardPageQuestions *questionsPage() const { return pageQuestions; }
    Tmpl2WizardPageOptional *optionalPage() const { return pageOptional; }

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl2WizardPageName *pageName = nullptr;
    Tmpl2WizardPageQuestions *pageQuestions = nullptr;
    Tmpl2WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
