#include "games/common/GameConfigFile.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleFileSaveGuard.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QSaveFile>

namespace vq {

bool openGameConfig(QFile &file, bool usable)
{
    if (usable && file.open(QIODevice::ReadOnly | QIODevice::Text) && xmlNestingWithinLimit(file))
        return true;
    MainWindow::information(nullptr, QCoreApplication::translate("GameConfigFile", "Chyba"),
                            QCoreApplication::translate("GameConfigFile", "Konfiguraci se nepodařilo načí\u00adst."),
                            QMessageBox::Ok);
    return false;
}

bool writeGameConfig(QWidget *parent, const QString &path, const QString &xml)
{
    const TitleFileSaveGuard saving(path);
    QSaveFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QByteArray bytes = xml.toUtf8();
        written = file.write(bytes) == bytes.size() && file.commit();
        QApplication::restoreOverrideCursor();
    }
    if (!written)
        MainWindow::critical(parent, QCoreApplication::translate("GameConfigFile", "Zápis konf. souboru"),
                             QCoreApplication::translate("GameConfigFile", "Nelze zapsat soubor %1:\n%2.")
                                 .arg(path, file.errorString()),
                             QMessageBox::Ok);
    return written;
}

} // namespace vq
