#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace vqtest {

namespace {

// The value of a "Name:   1234 kB" line of /proc/self/status, in bytes.
qint64 processStatusBytes(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith(name + ':'))
            continue;
        const QList<QByteArray> words = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = words.value(0).toLongLong(&ok);
        return ok && words.value(1) == "kB" ? kilobytes * 1024 : -1;
    }
    return -1;
}

} // namespace

qint64 residentBytes()
{
    return processStatusBytes("VmRSS");
}

qint64 peakResidentBytes()
{
    return processStatusBytes("VmHWM");
}

bool resetPeakResident()
{
    // 5: the peak resident size starts again from the current one.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush();
}

} // namespace vqtest
