/*
 * Opens game configuration files for reading and writes them back, telling the user in a message
 * box when either fails, so callers need only act on the returned bool.
 */
#include "games/common/GameConfigFile.h"

#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleLimits.h"
#include "util/WriteFailure.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

namespace vq {

bool openGameConfig(QFile &file, bool usable)
{
    // The order matters: an unusable place is never opened, and the nesting check needs the open
    // file.
    if (usable && openTitleFileConfined(file, file.fileName()) && xmlNestingWithinLimit(file))
        return true;
    // Translations are looked up by this exact text, soft hyphen included.
    prompts::information(nullptr, QCoreApplication::translate("GameConfigFile", "Chyba"),
                         QCoreApplication::translate("GameConfigFile", "Konfiguraci se nepodařilo načí\u00adst."),
                         QMessageBox::Ok);
    return false;
}

bool writeGameConfig(QWidget *parent, const QString &path, const QString &xml)
{
    TitleFileWriter file(path);
    bool written = false;
    if (file.open()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QByteArray bytes = xml.toUtf8();
        // Sizes are compared in UTF-8 bytes, not characters ("č" is one character but two bytes),
        // and a short write never reaches commit.
        written = file.file().write(bytes) == bytes.size() && file.commit();
        // Restored before the message box below, which would otherwise come up under the wait
        // cursor.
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
