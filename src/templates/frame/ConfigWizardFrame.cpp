#include "templates/frame/ConfigWizardFrame.h"

#include "app/Prompts.h"
#include "templates/frame/ConfigFileSave.h"

#include <memory>
#include <QVariant>


namespace vq {

ConfigWizardFrame::ConfigWizardFrame(const QDir &folder, const QString &pageFile, const QString &configFileName,
                                     QWidget *parent)
    : QWizard(parent), exerciseDir(folder), configPath(folder.path() + QDir::separator() + configFileName),
      pageFile(pageFile)
{
    setMinimumWidth(600);
}

bool ConfigWizardFrame::toXml(QString &)
{
    return false;
}

bool ConfigWizardFrame::saveConfig()
{
    return saveConfigFile(this, configPath, [this](QString &xml) { return toXml(xml); });
}

bool ConfigWizardFrame::writeConfigFile()
{
    return saveConfig();
}

int ConfigWizardFrame::nextIdSkippingOptional(int contentPage, int lastPage) const
{
    if (currentId() == contentPage && !field(QStringLiteral("showAll")).toBool())
        return lastPage;
    return QWizard::nextId();
}

void ConfigWizardFrame::accept()
{
    if (!writeConfigFile())
        return;
    if (field(QStringLiteral("showConf")).toBool()) {
        // The configurator reads the file just written and may write it
        // again; what it answers does not matter to the wizard.
        const std::unique_ptr<QDialog> configurator(makeConfigurator());
        prompts::runDialog(configurator.get());
    }
    QWizard::accept();
}

} // namespace vq

#include "moc_ConfigWizardFrame.cpp"
