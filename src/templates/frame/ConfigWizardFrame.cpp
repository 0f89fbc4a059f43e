#include "templates/frame/ConfigWizardFrame.h"

#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QSaveFile>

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
    // Written whole: a failed write or build never leaves an empty file.
    QSaveFile file(configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        MainWindow::warning(this, tr("Zápis konf. souboru"),
                            tr("Nelze zapsat soubor %1:\n%2.").arg(configPath, file.errorString()), QMessageBox::Ok);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString xml;
    const bool built = toXml(xml);
    bool written = false;
    if (built) {
        const QByteArray bytes = xml.toUtf8();
        written = file.write(bytes) == bytes.size() && file.commit();
    } else {
        file.cancelWriting();
    }
    QApplication::restoreOverrideCursor();
    if (!built) {
        MainWindow::critical(nullptr, tr("Chyba"), tr("Chyba při sestavování template."), QMessageBox::Ok);
        return false;
    }
    if (!written) {
        MainWindow::warning(this, tr("Zápis konf. souboru"),
                            tr("Nelze zapsat soubor %1:\n%2.").arg(configPath, file.errorString()), QMessageBox::Ok);
    }
    return written;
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
