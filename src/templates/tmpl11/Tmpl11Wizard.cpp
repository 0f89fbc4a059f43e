/*
 * Runs the quiz wizard: creates its pages, steers the order in which they appear and turns their
 * contents into the configuration text. Questions pile up in the question page's list while the
 * user loops between that page and the question-done page. The click handlers compare the current
 * page with the one just left to decide whether to clear the list, take back a question or leave
 * it alone. The settings are read from the pages only when the text is built.
 */
#include "templates/tmpl11/Tmpl11Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl11/Tmpl11Checks.h"
#include "templates/tmpl11/Tmpl11ConfigXml.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11WizardPageFirst.h"
#include "templates/tmpl11/Tmpl11WizardPageLast.h"
#include "templates/tmpl11/Tmpl11WizardPageName.h"
#include "templates/tmpl11/Tmpl11WizardPageOptional.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestionDone.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl11/Tmpl11WizardPageTitle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vq {

namespace {

// A function rather than the member, because the base class needs the answer for its file name
// before template24 is set.
bool quizWizardFor24(const QString &pageFile)
{
    return pageFile == QLatin1String("tmpl24.html");
}

} // namespace

Tmpl11Wizard::Tmpl11Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, tmpl11ConfigFileName(quizWizardFor24(pageFile)), parent),
      template24(quizWizardFor24(pageFile))
{
    // addPage numbers the pages from 0 in the order of the calls, and PageId relies on that: the
    // question page is added fourth and is 3. A page added or moved here must be moved in the enum
    // too.
    addPage(new Tmpl11WizardPageFirst);
    pageName = new Tmpl11WizardPageName;
    addPage(pageName);
    pageTitle = new Tmpl11WizardPageTitle(this);
    addPage(pageTitle);
    pageQuestions = new Tmpl11WizardPageQuestions(this);
    addPage(pageQuestions);
    addPage(new Tmpl11WizardPageQuestionDone(this));
    pageOptional = new Tmpl11WizardPageOptional(this);
    addPage(pageOptional);
    addPage(new Tmpl11WizardPageLast);
    // QWizard has changed the page by the time these run; a Next that a page
    // refuses changes none.
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &Tmpl11Wizard::nextClicked);
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, &Tmpl11Wizard::backClicked);
    setWindowTitle(tr("Průvodce kvízem"));
}

int Tmpl11Wizard::nextId() const
{
    // With showAll off, the wizard goes from page 4 straight to 6 and the options keep their
    // defaults. An unregistered field would read as false and do the same.
    if (currentId() == QuestionDonePage && !field(QStringLiteral("showAll")).toBool())
        return LastPage;
    return QWizard::nextId();
}

void Tmpl11Wizard::nextClicked()
{
    // Taken before any branch, so that the value is used up by every click and not left for a
    // later one.
    const int from = takeEnteredFrom();
    if (currentId() == QuestionPage) {
        // Entered by Next only from the title page: the list starts afresh.
        if (from != TitlePage)
            return;
        pageQuestions->clearQuestions();
        pageQuestions->resetForm();
    } else if (currentId() == OptionalPage) {
        // The number of questions may have changed since the options were last shown, so the
        // choices are brought in line on each arrival.
        pageOptional->refreshAllotCount();
    }
}

void Tmpl11Wizard::backClicked()
{
    // Back from the question-done page: the question just inserted comes
    // back to the form whole, answers and all, to be corrected.
    const int from = takeEnteredFrom();
    if (currentId() == QuestionPage && from == QuestionDonePage)
        pageQuestions->withdrawLast();
}

void Tmpl11Wizard::newQuestion()
{
    // Calling back() directly does not emit the button's clicked signal, so backClicked does not
    // run and the question just inserted stays in the list.
    pageQuestions->resetForm();
    QWizard::back();
}

int Tmpl11Wizard::questionCount() const
{
    return pageQuestions->questions.size();
}

QStringList Tmpl11Wizard::categoryNames() const
{
    QStringList names;
    for (const Tmpl11Category &category : categories)
        names.append(category.name);
    return names;
}

QString Tmpl11Wizard::checkQuestions() const
{
    // The categories apply only with a title page; without one no rule is checked and the empty
    // text lets the user go on.
    if (!cbTitlePage->isChecked())
        return QString();
    return tmpl11CheckQuestions(categories, pageQuestions->questions).text;
}

QString Tmpl11Wizard::configXml() const
{
    // Settings not assigned below, such as randomQuestions or modeEs5, keep the defaults of a new
    // quiz.
    Tmpl11Settings s;
    s.template24 = template24;
    s.configurator = false;
    s.background = pageOptional->leBg->text();
    s.bgColor = pageOptional->bgColor;
    s.hdrText = pageName->leName->text();
    s.hdrFont = pageName->nameFont;
    s.hdrColor = pageName->nameColor;
    s.todoText = pageName->leTask->text();
    s.todoFont = pageName->taskFont;
    s.todoColor = pageName->taskColor;
    s.twoPlayers = pageOptional->cbTwoPlayers->isChecked();
    s.titlePage = cbTitlePage->isChecked();
    s.cardBg = pageTitle->defaultCard.path;
    // Falls back to opaque black when no valid colour was chosen.
    s.cardTextColor = pageTitle->cardTextColor.isValid() ? pageTitle->cardTextColor : QColor(0, 0, 0, 255);
    s.allot = pageOptional->cbAllot->isChecked();
    s.allotCount = pageOptional->cbAllotCnt->currentText();
    s.numerate = pageOptional->cbNumerate->isChecked();
    s.symbols = pageOptional->cbSymbols->isChecked();
    s.timer = pageOptional->cbTime->isChecked();
    s.score = pageOptional->cbScore->isChecked();
    // Categories entered before the title page was switched off stay in the wizard but are not
    // passed on.
    return tmpl11ConfigXml(s, pageQuestions->questions, s.titlePage ? categories : QList<Tmpl11Category>());
}

bool Tmpl11Wizard::writeConfigFile()
{
    return saveConfigFile(this, configPath, configXml().toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

QDialog *Tmpl11Wizard::makeConfigurator()
{
    return new Tmpl11Dialog(QDir(exerciseDir), pageFile, this, template24);
}

} // namespace vq

#include "moc_Tmpl11Wizard.cpp"
