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
    // Connected before any button hook of a wizard, so those hooks see the
    // page change of their click.
    connect(this, &QWizard::currentIdChanged, this, &ConfigWizardFrame::notePageChange);
    connect(this, &QWizard::currentIdChanged, this, &ConfigWizardFrame::fitMinimumWidth, Qt::QueuedConnection);
}

void ConfigWizardFrame::notePageChange(int id)
{
    enteredFrom = shownId;
    shownId = id;
}

int ConfigWizardFrame::takeEnteredFrom()
{
    const int from = enteredFrom;
    enteredFrom = -1;
    return from;
}

void ConfigWizardFrame::fitMinimumWidth()
{
    // A minimum set by hand stops QWizard from following its pages: at a
    // large font a page would be squeezed below its measured texts. The page
    // is laid out by now, so the frame round it is known.
    QWizardPage *page = currentPage();
    if (!page || page->width() <= 0)
        return;
    const int frame = qMax(0, width() - page->width());
    setMinimumWidth(qMax(600, page->minimumSizeHint().width() + frame));
}

void ConfigWizardFrame::showEvent(QShowEvent *event)
{
    QWizard::showEvent(event);
    QMetaObject::invokeMethod(this, &ConfigWizardFrame::fitMinimumWidth, Qt::QueuedConnection);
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
