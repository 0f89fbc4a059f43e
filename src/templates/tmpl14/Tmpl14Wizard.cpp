/*
 * Leads the author through five pages and turns what they hold into the quiz's configuration file.
 * The pages keep their own values until the end; toXml() then gathers them into a Tmpl14Settings,
 * adds the question list and makes the XML. writeConfigFile() saves that XML as UTF-8 at the path
 * kept by the frame.
 */
#include "templates/tmpl14/Tmpl14Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl14/Tmpl14ConfigXml.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl14/Tmpl14WizardPageFirst.h"
#include "templates/tmpl14/Tmpl14WizardPageLast.h"
#include "templates/tmpl14/Tmpl14WizardPageName.h"
#include "templates/tmpl14/Tmpl14WizardPageOptional.h"
#include "templates/tmpl14/Tmpl14WizardPageQuestions.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vq {

Tmpl14Wizard::Tmpl14Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, tmpl14ConfigFileName(), parent)
{
    // addPage() numbers the pages 0 to 4 in this order, and nextId() relies on 2 being the
    // questions and 4 the last page, so adding or moving a page means changing those numbers.
    addPage(new Tmpl14WizardPageFirst);
    pageName = new Tmpl14WizardPageName;
    addPage(pageName);
    pageQuestions = new Tmpl14WizardPageQuestions;
    addPage(pageQuestions);
    pageOptional = new Tmpl14WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl14WizardPageLast);
    setMinimumWidth(600);
    setWindowTitle(tr("Průvodce kvízem s tajenkou"));
}

int Tmpl14Wizard::nextId() const
{
    return nextIdSkippingOptional(2, 4);
}

QDialog *Tmpl14Wizard::makeConfigurator()
{
    return new Tmpl14Dialog(exerciseDir, pageFile, this);
}

bool Tmpl14Wizard::toXml(QString &xml)
{
    Tmpl14Settings s;
    // The optional page is read even when the author never saw it; its fields then give their
    // initial values.
    s.bgImg = pageOptional->leBg->text();
    s.bgColor = pageOptional->bgColor;
    s.hdrText = pageName->leName->text();
    s.hdrFont = pageName->nameFont;
    s.hdrColor = pageName->nameColor;
    s.todoText = pageName->leTask->text();
    s.todoFont = pageName->taskFont;
    s.todoColor = pageName->taskColor;
    s.solLabel = pageOptional->leSolLabel->text();
    s.onTheFly = pageOptional->cbOnTheFly->isChecked();
    s.showTime = pageOptional->cbTime->isChecked();
    s.showScore = pageOptional->cbScore->isChecked();
    s.wizardFile = true;
    xml = tmpl14ConfigXml(s, pageQuestions->questions);
    return true;
}

bool Tmpl14Wizard::writeConfigFile()
{
    QString xml;
    // The result can be dropped, since toXml() here returns true in every case.
    toXml(xml);
    return saveConfigFile(this, configPath, xml.toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

} // namespace vq

#include "moc_Tmpl14Wizard.cpp"
