/*
 * Leads through the creation of a template-2 exercise in five pages and saves the result. The
 * pages hold the input in their widgets and members; writeConfigFile() gathers it, has
 * tmpl2ConfigXml build the bytes and passes them to saveConfigFile. The configurator dialog is
 * made for the same exercise folder and page file.
 */
#include "templates/tmpl2/Tmpl2Wizard.h"

#include "app/Prompts.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl2/Tmpl2ConfigXml.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2WizardPageFirst.h"
#include "templates/tmpl2/Tmpl2WizardPageLast.h"
#include "templates/tmpl2/Tmpl2WizardPageName.h"
#include "templates/tmpl2/Tmpl2WizardPageOptional.h"
#include "templates/tmpl2/Tmpl2WizardPageQuestions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

namespace vq {

namespace {

// Page ids follow the order of the addPage() calls, counted from 0: the questions page is 2, the
// optional page 3 and the last page 4. Reordering the pages means changing these numbers.
enum Tmpl2WizardPageId { tmpl2WizardContentPage = 2, tmpl2WizardLastPage = 4 };

} // namespace

Tmpl2Wizard::Tmpl2Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, QStringLiteral("tmpl2_sample.xml"), parent)
{
    addPage(new Tmpl2WizardPageFirst);
    pageName = new Tmpl2WizardPageName;
    addPage(pageName);
    pageQuestions = new Tmpl2WizardPageQuestions(this);
    addPage(pageQuestions);
    pageOptional = new Tmpl2WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl2WizardPageLast);
    setWindowTitle(tr("Průvodce doplňovacím cvičením"));
}

int Tmpl2Wizard::nextId() const
{
    // Passes the ids on either side of the optional page.
    return nextIdSkippingOptional(tmpl2WizardContentPage, tmpl2WizardLastPage);
}

void Tmpl2Wizard::setConfirmVisible(bool visible)
{
    pageOptional->cbConfirm->setVisible(visible);
}

bool Tmpl2Wizard::writeConfigFile()
{
    QByteArray bytes;
    const QString error = tmpl2ConfigXml(
        pageQuestions->mode->currentIndex(), pageOptional->cbConfirm->isChecked(), pageQuestions->textEdit->toHtml(),
        pageQuestions->places, pageOptional->leBg->text(), pageOptional->bgColor, pageName->nameFont,
        pageName->nameColor, pageName->leName->text(), pageName->taskFont, pageName->taskColor,
        pageName->leTask->text(), pageOptional->leSecond->text(), pageOptional->secondColor,
        pageOptional->cbFontSize->currentText(), bytes);
    // A non-empty text means the build failed; it is shown and nothing is saved.
    if (!error.isEmpty()) {
        prompts::warning(this, tr("Sestavení konf. souboru"), error, QMessageBox::Ok);
        return false;
    }
    return saveConfigFile(this, configPath, bytes, WizardWriteForm::BuiltBytes);
}

QDialog *Tmpl2Wizard::makeConfigurator()
{
    return new Tmpl2Dialog(QDir(exerciseDir), pageFile, this);
}

} // namespace vq

#include "moc_Tmpl2Wizard.cpp"
