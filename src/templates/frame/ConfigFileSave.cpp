#include "templates/frame/ConfigFileSave.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleFileSaveGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSaveFile>

namespace vq {

namespace {

QString configFileSaveText(const char *text)
{
    return QCoreApplication::translate("vq::ConfigDialogFrame", text);
}

} // namespace

bool saveConfigFile(QWidget *parent, const QString &configPath, const std::function<bool(QString &xml)> &buildXml)
{
    const TitleFileSaveGuard saving(configPath);
    QSaveFile file(configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        MainWindow::warning(parent, configFileSaveText("Zápis konf. souboru"),
                            configFileSaveText("Nelze zapsat soubor %1:\n%2.").arg(configPath, file.errorString()),
                            QMessageBox::Ok);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString xml;
    const bool built = buildXml(xml);
    bool written = false;
    if (built) {
        const QByteArray bytes = xml.toUtf8();
        written = file.write(bytes) == bytes.size() && file.commit();
    } else {
        file.cancelWriting();
    }
    QApplication::restoreOverrideCursor();
    if (!built) {
        MainWindow::critical(nullptr, configFileSaveText("Chyba"),
                             configFileSaveText("Chyba při sestavování template."), QMessageBox::Ok);
        return false;
    }
    if (!written) {
        MainWindow::warning(parent, configFileSaveText("Zápis konf. souboru"),
                            configFileSaveText("Nelze zapsat soubor %1:\n%2.").arg(configPath, file.errorString()),
                            QMessageBox::Ok);
    }
    return written;
}

namespace {

void wizardWriteWarning(QWidget *parent, const QString &configPath, const QString &error, WizardWriteForm form)
{
    const QString text = form == WizardWriteForm::BuiltBytes
                             ? configFileSaveText("Nemohu zapsat soubor %1:\n").arg(configPath) + error
                             : configFileSaveText("Nemohu zapsat soubor %1:\n%2.").arg(configPath, error);
    MainWindow::warning(parent, configFileSaveText("Zápis konf. souboru"), text, QMessageBox::Ok);
}

} // namespace

bool saveConfigFile(QWidget *parent, const QString &configPath, const QByteArray &bytes, WizardWriteForm form)
{
    const TitleFileSaveGuard saving(configPath);
    QSaveFile file(configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        wizardWriteWarning(parent, configPath, file.errorString(), form);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qint64 written = file.write(bytes);
    const bool whole = written == qint64(bytes.size());
    const bool committed = whole && file.commit();
    const QString error = file.errorString();
    if (!whole)
        file.cancelWriting();
    QApplication::restoreOverrideCursor();
    if (!whole && form == WizardWriteForm::BuiltBytes) {
        MainWindow::warning(parent, configFileSaveText("Zápis konf. souboru"),
                            configFileSaveText("Do souboru ") + configPath
                                + configFileSaveText(" bylo zapsáno %1 bytů z %2 bytů.")
                                      .arg(qMax<qint64>(written, 0))
                                      .arg(bytes.size()),
                            QMessageBox::Ok);
        return false;
    }
    if (!committed) {
        wizardWriteWarning(parent, configPath, error, form);
        return false;
    }
    return true;
}

bool writeConfigFile(QWidget *parent, const QString &configPath, const std::function<QString()> &buildXml)
{
    const TitleFileSaveGuard saving(configPath);
    QSaveFile file(configPath);
    if (!file.open(QIODevice::WriteOnly)) {
        MainWindow::warning(parent, configFileSaveText("Zápis konf. souboru"),
                            configFileSaveText("Nemohu zapsat soubor %1:\n%2.").arg(configPath, file.errorString()),
                            QMessageBox::Ok);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray bytes = buildXml().toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.commit();
    QApplication::restoreOverrideCursor();
    if (!written) {
        MainWindow::warning(parent, configFileSaveText("Zápis konf. souboru"),
                            configFileSaveText("Nemohu zapsat soubor %1:\n%2.").arg(configPath, file.errorString()),
                            QMessageBox::Ok);
    }
    return written;
}

} // namespace vq
