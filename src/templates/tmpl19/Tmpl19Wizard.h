#ifndef VQ_TMPL19WIZARD_H
#define VQ_TMPL19WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class Tmpl19WizardPageName;
class Tmpl19WizardPageOptional;
class Tmpl19WizardPageQuestions;

// "Průvodce šibenicí": a new hangman exercise set up page by page, question
// after question; Finish writes "tmpl19_sample.xml" and may open the
// hangman configurator on it.
class Tmpl19Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl19Wizard(const QDir &exerciseFolder, const QString &pageFileName, QWidget *parent);

    int nextId() const override;
    // The whole configuration file from the pages.
    QString configXml() const;
    bool toXml(QString &xml) override;
    // Writes it whole; false (after the warning) when it could not be.
    bool writeConfigFile() override;
    // "Další otázka": the Questions page opens empty, the question just
    // added stays.
    void newQuestion();

    Tmpl19WizardPageQuestions *questionsPage() const { return pageQuestions; }

public slots:
    void nextClicked();
    void backClicked();

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl19WizardPageName *pageName = nullptr;
    Tmpl19WizardPageQuestions *pageQuestions = nullptr;
    Tmpl19WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
