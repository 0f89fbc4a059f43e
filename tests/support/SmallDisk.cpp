#include "SmallDisk.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace vqtest {

namespace {

QString smallDiskFiller(const QString &folder)
{
    return folder + QStringLiteral("/filler");
}

} // namespace

SmallDisk::SmallDisk(const QString &path, int kibibytes)
    : folder(QDir(path).absolutePath())
{
    if (!QDir().mkpath(folder)) {
        failure = QStringLiteral("cannot make %1").arg(folder);
        return;
    }
    QString err;
    const int code = runWithTimeout(QStringLiteral("mount"),
                                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                     QStringLiteral("size=%1k").arg(kibibytes), QStringLiteral("tmpfs"), folder},
                                    waitMs, nullptr, &err, &failure);
    mounted = code == 0;
    if (!mounted && failure.isEmpty())
        failure = QStringLiteral("mount refused (exit %1): %2").arg(code).arg(err.trimmed());
}

SmallDisk::~SmallDisk()
{
    if (!mounted)
        return;
    free();
    // A connection that still holds a file there makes the plain unmount
    // fail; the lazy one lets the folder go as soon as nothing uses it.
    if (runWithTimeout(QStringLiteral("umount"), {folder}, waitMs) != 0)
        runWithTimeout(QStringLiteral("umount"), {QStringLiteral("-l"), folder}, waitMs);
}

bool SmallDisk::fill()
{
    QFile filler(smallDiskFiller(folder));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    // The last few bytes too.
    while (filler.write(block.constData(), 1) == 1) {
    }
    filler.close();
    QFile probe(folder + QStringLiteral("/probe"));
    const bool full = !probe.open(QIODevice::WriteOnly) || probe.write("x", 1) != 1 || !probe.flush();
    probe.close();
    probe.remove();
    return full;
}

bool SmallDisk::free()
{
    return !QFile::exists(smallDiskFiller(folder)) || QFile::remove(smallDiskFiller(folder));
}

} // namespace vqtest
