/*
 * Words failed writes for the user and writes files whole or not at all. The wording side
 * recognises a full disk and joins the reason to a sentence; the writing side goes through
 * QSaveFile, which replaces the target only on commit.
 */
#include "util/WriteFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QtGlobal>

#include <cerrno>

namespace vq {

QString fullDiskReason()
{
    return QCoreApplication::translate("vq::WriteFailure", "na disku není volné místo");
}

bool isFullDiskError(const QString &deviceError, const QString &path)
{
    // Qt's file devices report the system's own text for errno.
    if (deviceError == qt_error_string(ENOSPC) || deviceError == qt_error_string(EDQUOT))
        return true;
    // The folder is asked about, since the file itself may not exist after a failed write.
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() <= 0;
}

QString sentenceWithReason(const QString &sentence, const QString &reason)
{
    if (reason.isEmpty())
        return sentence;
    QString head = sentence.trimmed();
    while (head.endsWith(QLatin1Char('.')))
        head.chop(1);
    // Both arguments go in at once, so a "%2" within a file name in the sentence is not replaced
    // by the reason.
    return QCoreApplication::translate("vq::WriteFailure", "%1, protože %2.").arg(head, reason);
}

QString fileWriteFailure(const QString &sentence, const QString &deviceError, const QString &ownText,
                         const QString &path)
{
    return isFullDiskError(deviceError, path) ? sentenceWithReason(sentence, fullDiskReason()) : ownText;
}

bool commitWhole(QSaveFile &file)
{
    // Not committed, the file is given up when the object goes, and its
    // error string keeps the system's reason.
    return file.flush() && file.commit();
}

bool writeFileWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Catches a short count as well as the -1 of an error.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commitWhole(file);
}

} // namespace vq
