#include "EndedProcess.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace vqtest {

qint64 endedProcessId()
{
    QFile limitFile(QStringLiteral("/proc/sys/kernel/pid_max"));
    qint64 limit = 32768;
    if (limitFile.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 read = limitFile.readAll().trimmed().toLongLong(&ok);
        if (ok && read > 300)
            limit = read;
    }
    // New processes take the ids upwards from the last one given: the top
    // of the range is the last to be handed out again.
    for (qint64 pid = limit - 1; pid > limit - 10000 && pid > 300; --pid) {
        if (!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            return pid;
    }
    return 0;
}

} // namespace vqtest
