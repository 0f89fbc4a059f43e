#include "templates/tmpl7/Tmpl7Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7WizardPageFirst.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl7/Tmpl7WizardPageLast.h"
#include "templates/tmpl7/Tmpl7WizardPageName.h"
#include "templates/tmpl7/Tmpl7WizardPageOptional.h"

namespace vq {

namespace {

enum Tmpl7WizardPageId { tmpl7WizardContentPage = 2, tmpl7WizardLastPage = 4 };

} // namespace

Tmpl7Wizard::Tmpl7Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, QStringLiteral("tmpl7_sample.xml"), parent)
{
    addPage(new Tmpl7WizardPageFirst);
    pageName = new Tmpl7WizardPageName;
    addPage(pageName);
    pageImages = new Tmpl7WizardPageImages(folder);
    addPage(pageImages);
    pageOptional = new Tmpl7WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl7WizardPageLast);
    setWindowTitle(tr("Průvodce pexesem"));
}

int Tmpl7Wizard::nextId() const
{
    return nextIdSkippingOptional(tmpl7WizardContentPage, tmpl7WizardLastPage);
}

bool Tmpl7Wizard::writeConfigFile()
{
    return saveConfigFile(this, configPath, configXml().toUtf8(), WizardWriteForm::StreamedText);
}

QDialog *Tmpl7Wizard::makeConfigurator()
{
    return new Tmpl7Dialog(QDir(exerciseDir), pageFile, this);
}

} // namespace vq

#include "moc_Tmpl7Wizard.cpp"
