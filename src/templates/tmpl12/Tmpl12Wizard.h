#ifndef VQ_TMPL12WIZARD_H
#define VQ_TMPL12WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class Tmpl12WizardPageName;
class Tmpl12WizardPageOptional;
class Tmpl12WizardPageWords;

// The new-exercise wizard of template 12: a crossword made word by word.
class Tmpl12Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl12Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    bool toXml(QString &xml) override;
    // "Další slovo": the Words page opens empty, the word just added stays.
    void newWord();

    Tmpl12WizardPageWords *wordsPage() const { return pageWords; }

public slots:
    void nextClicked();
    void backClicked();

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl12WizardPageName *pageName = nullptr;
    Tmpl12WizardPageWords *pageWords = nullptr;
    Tmpl12WizardPageOptional *pageOptional = nullptr;
    QString hintXml;
};

} // namespace vq

#endif
