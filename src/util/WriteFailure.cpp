#include "util/WriteFailure.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cerrno>

namespace vq {

QString fullDiskReason()
{
    return QCoreApplication::translate("vq::WriteFailure", "na disku není volné místo");
}

bool isFullDiskError(const QString &deviceError)
{
    if (deviceError.isEmpty())
        return false;
    // Qt's file devices report the system's own text for errno.
    return deviceError == qt_error_string(ENOSPC) || deviceError == qt_error_string(EDQUOT);
}

QString sentenceWithReason(const QString &sentence, const QString &reason)
{
    if (reason.isEmpty())
        return sentence;
    QString head = sentence.trimmed();
    while (head.endsWith(QLatin1Char('.')))
        head.chop(1);
    return QCoreApplication::translate("vq::WriteFailure", "%1, protože %2.").arg(head, reason);
}

QString fileWriteFailure(const QString &sentence, const QString &deviceError, const QString &ownText)
{
    return isFullDiskError(deviceError) ? sentenceWithReason(sentence, fullDiskReason()) : ownText;
}

} // namespace vq
