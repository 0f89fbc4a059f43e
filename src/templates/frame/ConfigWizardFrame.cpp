#include "templates/frame/ConfigWizardFrame.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/ConfigFileSave.h"


namespace vq {

ConfigWizardFrame::ConfigWizardFrame(const QDir &folder, const QString &pageFile, const QString &configFileName,
                                     QWidget *parent)
    : QWizard(parent), exerciseDir(folder), configPath(folder.path() + QDir::separator() + configFileName),
      pageFile(pageFile)
{
    setMinimumWidth(600);
}

bool ConfigWizardFrame::saveConfig()
{
    return saveConfigFile(this, configPath, [this](QString &xml) { return toXml(xml); });
}

void ConfigWizardFrame::accept()
{
    if (!saveConfig())
        return;
    if (field(QStringLiteral("showConf")).toBool()) {
        QDialog *configurator = makeConfigurator();
        MainWindow::runDialog(configurator);
        delete configurator;
    }
    QWizard::accept();
}

} // namespace vq

#include "moc_ConfigWizardFrame.cpp"
