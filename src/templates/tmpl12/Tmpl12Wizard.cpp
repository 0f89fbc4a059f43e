/*
 * Runs the crossword wizard: a fixed row of pages, a list of words that grows on the Words page,
 * and finally the settings handed over for the XML. The Words page appends its word when Next is
 * accepted; the click handlers here then correct the list according to the page the user came
 * from. The pages live as long as the wizard, so toXml reads their widgets directly.
 */
#include "templates/tmpl12/Tmpl12Wizard.h"

#include "templates/tmpl12/Tmpl12ConfigXml.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl12/Tmpl12WizardPageFirst.h"
#include "templates/tmpl12/Tmpl12WizardPageLast.h"
#include "templates/tmpl12/Tmpl12WizardPageName.h"
#include "templates/tmpl12/Tmpl12WizardPageOptional.h"
#include "templates/tmpl12/Tmpl12WizardPageWordAdded.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace vq {

namespace {

// addPage numbers the pages from 0 in the order added, so these values must follow the addPage
// calls in the constructor: CrosswordWords is 2, the third page.
enum CrosswordWizardPage { CrosswordFirst, CrosswordName, CrosswordWords, CrosswordWordAdded, CrosswordOptional,
                           CrosswordLast };

} // namespace

Tmpl12Wizard::Tmpl12Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, tmpl12ConfigFileName(), parent)
{
    addPage(new Tmpl12WizardPageFirst);
    pageName = new Tmpl12WizardPageName;
    addPage(pageName);
    pageWords = new Tmpl12WizardPageWords(folder);
    addPage(pageWords);
    addPage(new Tmpl12WizardPageWordAdded(this));
    pageOptional = new Tmpl12WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl12WizardPageLast);
    hintXml = tmpl12DefaultHintXml();
    // QWizard has turned the page when these run; a Next that the Words
    // page refuses turns none, and empties nothing.
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &Tmpl12Wizard::nextClicked);
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, &Tmpl12Wizard::backClicked);
    setWindowTitle(tr("Průvodce křížovkou"));
}

int Tmpl12Wizard::nextId() const
{
    // Basic mode goes from page 3 straight to page 5; the optional page keeps its preset values,
    // and toXml still reads them.
    if (currentId() == CrosswordWordAdded && !field(QStringLiteral("showAll")).toBool())
        return CrosswordLast;
    return QWizard::nextId();
}

void Tmpl12Wizard::nextClicked()
{
    const int from = takeEnteredFrom();
    if (currentId() != CrosswordWords || from != CrosswordName)
        return;
    // Reached from page Name: a new list of words.
    qDeleteAll(pageWords->wordList);
    // qDeleteAll frees the records but leaves their pointers in the list.
    pageWords->wordList.clear();
    pageWords->clearInputs();
}

void Tmpl12Wizard::backClicked()
{
    const int from = takeEnteredFrom();
    if (currentId() != CrosswordWords || from != CrosswordWordAdded || pageWords->wordList.isEmpty())
        return;
    // Back from WordAdded: the inputs still show the word; Next adds it anew.
    delete pageWords->wordList.takeLast();
}

void Tmpl12Wizard::newWord()
{
    pageWords->clearInputs();
    // back() is called directly, not through a click on the Back button, so backClicked does not
    // run and take the word out.
    back();
}

QDialog *Tmpl12Wizard::makeConfigurator()
{
    return new Tmpl12Dialog(exerciseDir, pageFile, this);
}

bool Tmpl12Wizard::toXml(QString &xml)
{
    Tmpl12Settings s;
    s.wizardFile = true;
    s.bgImg = pageOptional->leBg->text();
    s.bgColor = pageOptional->bgColor;
    s.hdrFont = pageName->nameFont;
    s.hdrColor = pageName->nameColor;
    s.hdrText = pageName->leName->text();
    s.todoFont = pageName->taskFont;
    s.todoColor = pageName->taskColor;
    s.todoText = pageName->leTask->text();
    s.hintXml = hintXml;
    s.hintDelayIndex = pageOptional->cbHintDelay->currentIndex();
    s.soundSrcOk = pageOptional->leSndRight->text();
    s.soundSrcErr = pageOptional->leSndWrong->text();
    return tmpl12ConfigXml(s, pageWords->wordList, xml);
}

} // namespace vq

#include "moc_Tmpl12Wizard.cpp"
