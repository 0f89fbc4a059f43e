#ifndef VQ_TMPL11WIZARD_H
#define VQ_TMPL11WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"
#include "templates/tmpl11/Tmpl11Category.h"

#include <QList>
#include <QStringList>

class QCheckBox;

namespace vq {

class Tmpl11WizardPageName;
class Tmpl11WizardPageOptional;
class Tmpl11WizardPageQuestions;
class Tmpl11WizardPageTitle;

// "Průvodce kvízem": the new-exercise wizard of the quiz, for template 11
// and, given the page "tmpl24.html", template 24. The questions are taken
// one at a time in a loop of the question page and the question-done page;
// Finish writes the quiz file whole.
class Tmpl11Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    enum PageId { FirstPage, NamePage, TitlePage, QuestionPage, QuestionDonePage, OptionalPage, LastPage };

    Tmpl11Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    bool writeConfigFile() override;
    // The whole file text from the pages.
    QString configXml() const;
    // The first title-page rule the inserted questions break; empty without
    // a title page or with a complete board.
    QString checkQuestions() const;
    int questionCount() const;
    QStringList categoryNames() const;
    bool servesTemplate24() const { return template24; }

    Tmpl11WizardPageName *namePage() const { return pageName; }
    Tmpl11WizardPageTitle *titlePage() const { return pageTitle; }
    Tmpl11WizardPageQuestions *questionPage() const { return pageQuestions; }
    Tmpl11WizardPageOptional *optionalPage() const { return pageOptional; }

    QCheckBox *cbTitlePage = nullptr;
    QList<Tmpl11Category> categories;

public slots:
    // "Další otázka": a fresh form, back on the question page.
    void newQuestion();
    void nextClicked();
    void backClicked();

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl11WizardPageName *pageName = nullptr;
    Tmpl11WizardPageTitle *pageTitle = nullptr;
    Tmpl11WizardPageQuestions *pageQuestions = nullptr;
    Tmpl11WizardPageOptional *pageOptional = nullptr;
    bool template24 = false;
};

} // namespace vq

#endif
