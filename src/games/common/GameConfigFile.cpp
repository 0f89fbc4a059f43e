#include "games/common/GameConfigFile.h"

#include "app/Prompts.h"
#include "titledb/TitleFileSaveGuard.h"
#include "util/TitleLimits.h"
#include "util/WriteFailure.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QSaveFile>

namespace vq {

bool openGameConfig(QFile &file, bool usable)
{
    if (usable && openTitleFile(file) && xmlNestingWithinLimit(file))
        return true;
    prompts::information(nullptr, QCoreApplication::translate("GameConfigFile", "Chyba"),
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
        written = file.write(bytes) == bytes.size() && commitWhole(file);
        QApplication::restoreOverrideCursor();
    }
    if (!written)
        prompts::critical(parent, QCoreApplication::translate("GameConfigFile", "Zápis konf. souboru"),
                          fileWriteFailure(QCoreApplication::translate("GameConfigFile", "Nelze zapsat soubor %1.")
                                               .arg(path),
                                           file.errorString(),
                                           QCoreApplication::translate("GameConfigFile",
                                                                       "Nelze zapsat soubor %1:\n%2.")
                                               .arg(path, file.errorString()),
                                           path),
                          QMessageBox::Ok);
    return written;
}

} // namespace vq
