/*
 * Puts the scene wizard's pages together and turns what they hold into the configuration file. The
 * heading and task come from the name page, the background and mode from the optional page, and
 * the paths and pictures straight from the scene page's editor. The scene page also reads the
 * background and mode back through this class while it is in use, so those getters serve more than
 * the final write.
 */
#include "templates/tmpl10/Tmpl10Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl10/Tmpl10ConfigText.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10WizardPageFirst.h"
#include "templates/tmpl10/Tmpl10WizardPageLast.h"
#include "templates/tmpl10/Tmpl10WizardPageName.h"
#include "templates/tmpl10/Tmpl10WizardPageOptional.h"
#include "templates/tmpl10/Tmpl10WizardPageScene.h"

#include <QComboBox>
#include <QLineEdit>

namespace vq {

Tmpl10Wizard::Tmpl10Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, QStringLiteral("tmpl10_sample.xml"), parent)
{
    // QWizard numbers pages in the order they are added, so this order has to follow PageId;
    // nextId() compares against those values.
    addPage(new Tmpl10WizardPageFirst);
    pageName = new Tmpl10WizardPageName;
    addPage(pageName);
    pageOptional = new Tmpl10WizardPageOptional(folder);
    addPage(pageOptional);
    pageScene = new Tmpl10WizardPageScene(this);
    addPage(pageScene);
    addPage(new Tmpl10WizardPageLast);
    setWindowTitle(tr("Průvodce scénou"));
}

int Tmpl10Wizard::nextId() const
{
    // Without "showAll" the optional page is passed over, and its initial values still reach the
    // file, for example mode "click2".
    if (currentId() == NamePage && !field(QStringLiteral("showAll")).toBool())
        return ScenePage;
    return QWizard::nextId();
}

QString Tmpl10Wizard::backgroundFile() const
{
    return pageOptional->leBg->text();
}

QColor Tmpl10Wizard::backgroundColor() const
{
    return pageOptional->bgColor;
}

QString Tmpl10Wizard::mode() const
{
    // Follows the order of the items in cbMode; any index other than 0 and 1, also -1 for no
    // selection, gives "click2".
    switch (pageOptional->cbMode->currentIndex()) {
    case 0: return QStringLiteral("move");
    case 1: return QStringLiteral("click");
    default: return QStringLiteral("click2");
    }
}

QString Tmpl10Wizard::configXml()
{
    Tmpl10ConfigValues values;
    values.background = backgroundFile();
    values.bgColor = backgroundColor();
    values.mode = mode();
    values.headerTop = 0;
    values.hdrFont = pageName->nameFont;
    values.hdrColor = pageName->nameColor;
    values.hdrText = pageName->leName->text();
    values.todoFont = pageName->taskFont;
    values.todoColor = pageName->taskColor;
    values.todoText = pageName->leTask->text();
    const Tmpl10SceneEditor *editor = pageScene->editor;
    // The trailing separator is required by tmpl10SpriteXml(), which takes the folder as a string
    // prefix.
    return tmpl10ConfigXml(values, editor->paths, editor->pictures, exerciseDir.path() + QDir::separator());
}

bool Tmpl10Wizard::writeConfig()
{
    return saveConfigFile(this, configPath, configXml().toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

bool Tmpl10Wizard::writeConfigFile()
{
    return writeConfig();
}

QDialog *Tmpl10Wizard::makeConfigurator()
{
    return new Tmpl10Dialog(QDir(exerciseDir), pageFile, this);
}

} // namespace vq

#include "moc_Tmpl10Wizard.cpp"
