#include "templates/tmpl19/Tmpl19Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl19/Tmpl19ConfigXml.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19WizardPageFirst.h"
#include "templates/tmpl19/Tmpl19WizardPageLast.h"
#include "templates/tmpl19/Tmpl19WizardPageName.h"
#include "templates/tmpl19/Tmpl19WizardPageOptional.h"
#include "templates/tmpl19/Tmpl19WizardPageQuestionDone.h"
#include "templates/tmpl19/Tmpl19WizardPageQuestions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vq {

namespace {

enum HangmanWizardPage { HangmanFirst, HangmanName, HangmanQuestions, HangmanDone, HangmanOptional, HangmanLast };

} // namespace

Tmpl19Wizard::Tmpl19Wizard(const QDir &exerciseFolder, const QString &pageFileName, QWidget *parent)
    : ConfigWizardFrame(exerciseFolder, pageFileName, QStringLiteral("tmpl19_sample.xml"), parent)
{
    addPage(new Tmpl19WizardPageFirst);
    pageName = new Tmpl19WizardPageName;
    addPage(pageName);
    pageQuestions = new Tmpl19WizardPageQuestions(exerciseFolder);
    addPage(pageQuestions);
    addPage(new Tmpl19WizardPageQuestionDone(this));
    pageOptional = new Tmpl19WizardPageOptional(exerciseFolder);
    addPage(pageOptional);
    addPage(new Tmpl19WizardPageLast);
    // The page changes inside QWizard's own handling of a click, so the
    // buttons' hooks below know the page it came from: a Next that the
    // Questions page refuses changes no page and empties nothing.
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &Tmpl19Wizard::nextClicked);
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, &Tmpl19Wizard::backClicked);
    setMinimumWidth(600);
    setWindowTitle(tr("Průvodce šibenicí"));
}

int Tmpl19Wizard::nextId() const
{
    // The basic options enter one question and pass its confirmation over.
    if (currentId() == HangmanQuestions && !field(QStringLiteral("showAll")).toBool())
        return HangmanOptional;
    return QWizard::nextId();
}

void Tmpl19Wizard::nextClicked()
{
    const int from = takeEnteredFrom();
    if (currentId() != HangmanQuestions || from != HangmanName)
        return;
    // Reached from the Name page: a new list of questions.
    pageQuestions->clearQuestions();
    pageQuestions->resetInput();
}

void Tmpl19Wizard::backClicked()
{
    // Back onto the Questions page: the input still shows the last question,
    // and the next Next adds it again as changed.
    const int from = takeEnteredFrom();
    if (currentId() == HangmanQuestions && (from == HangmanDone || from == HangmanOptional))
        pageQuestions->dropLastQuestion();
}

void Tmpl19Wizard::newQuestion()
{
    pageQuestions->resetInput();
    back();
}

QString Tmpl19Wizard::configXml() const
{
    Tmpl19ConfigValues v;
    v.background = pageOptional->leBg->text();
    v.backgroundColor = pageOptional->bgColor;
    v.headerFont = pageName->nameFont;
    v.headerColor = pageName->nameColor;
    v.headerText = pageName->leName->text();
    v.headerTop = 0;
    v.todoFont = pageName->taskFont;
    v.todoColor = pageName->taskColor;
    v.todoText = pageName->leTask->text();
    v.questions = pageQuestions->questions();
    v.timerShown = pageOptional->cbTime->isChecked();
    v.counterShown = pageOptional->cbScore->isChecked();
    v.counterPicture = pageOptional->cbPic->currentData().toString();
    v.scoreLabel = tr("Skóre");
    v.giveUpText = tr("Vzdávám se");
    v.finalText = tr("Konec hry");
    return tmpl19ConfigXml(v);
}

bool Tmpl19Wizard::toXml(QString &xml)
{
    xml = configXml();
    return true;
}

bool Tmpl19Wizard::writeConfigFile()
{
    return vq::writeConfigFile(this, configPath, [this]() { return configXml(); });
}

QDialog *Tmpl19Wizard::makeConfigurator()
{
    return new Tmpl19Dialog(exerciseDir, pageFile, this);
}

} // namespace vq

#include "moc_Tmpl19Wizard.cpp"
