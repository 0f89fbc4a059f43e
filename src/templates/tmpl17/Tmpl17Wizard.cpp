/*
 * Collects the animated fill-in settings over five pages and writes them as the exercise's
 * configuration file. The constructor keeps pointers to the three pages that hold input, toXml
 * reads their widgets and fields when called, and writeConfigFile saves the resulting text.
 */
#include "templates/tmpl17/Tmpl17Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl17/Tmpl17ConfigXml.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17WizardPageFirst.h"
#include "templates/tmpl17/Tmpl17WizardPageLast.h"
#include "templates/tmpl17/Tmpl17WizardPageName.h"
#include "templates/tmpl17/Tmpl17WizardPageOptional.h"
#include "templates/tmpl17/Tmpl17WizardPageQuestion.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vq {

Tmpl17Wizard::Tmpl17Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, tmpl17ConfigFileName(), parent)
{
    // addPage numbers pages in order of adding: first 0, name 1, question 2, optional 3, last 4.
    // nextId depends on these numbers.
    addPage(new Tmpl17WizardPageFirst);
    pageName = new Tmpl17WizardPageName;
    addPage(pageName);
    pageQuestion = new Tmpl17WizardPageQuestion(folder);
    addPage(pageQuestion);
    pageOptional = new Tmpl17WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl17WizardPageLast);
    setWindowTitle(tr("Průvodce animovaným doplňovacím cvičením"));
}

int Tmpl17Wizard::nextId() const
{
    // 2 is the question page and 4 the last one, so the page between them is the optional one.
    // Adding or moving a page means changing both.
    return nextIdSkippingOptional(2, 4);
}

QDialog *Tmpl17Wizard::makeConfigurator()
{
    return new Tmpl17Dialog(exerciseDir, pageFile, this);
}

bool Tmpl17Wizard::toXml(QString &xml)
{
    // Values are taken from the pages on each call, so the text matches what they hold now.
    Tmpl17Settings s;
    s.bgImg = pageOptional->leBg->text();
    s.hdrText = pageName->leName->text();
    s.hdrFont = pageName->nameFont;
    s.hdrColor = pageName->nameColor;
    s.todoText = pageName->leTask->text();
    s.todoFont = pageName->taskFont;
    s.todoColor = pageName->taskColor;
    s.questionFont = pageQuestion->questionFont;
    s.shuffle = pageOptional->cbShuffle->isChecked();
    s.questionXml = pageQuestion->questionXml();
    s.choicesAreaBg = pageOptional->leCrop->text();
    s.headerTop = 0;
    s.labelContext = "vq::Tmpl17Wizard";
    xml = tmpl17ConfigXml(s);
    return true;
}

bool Tmpl17Wizard::writeConfigFile()
{
    QString xml;
    // The result needs no check, because toXml returns true on its single path.
    toXml(xml);
    return saveConfigFile(this, configPath, xml.toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

} // namespace vq

#include "moc_Tmpl17Wizard.cpp"
