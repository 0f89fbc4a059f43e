#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vqtest {

namespace {

QString smallDiskFiller(const QString &folder)
{
    return folder + QStringLiteral("/.filler");
}

} // namespace

SmallDisk::SmallDisk(const QString &path, qint64 bytes)
    : folder(QDir::cleanPath(QDir(path).absolutePath()))
{
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("cannot make the folder %1").arg(folder);
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        why = QStringLiteral("mounting a tmpfs on %1 is refused here: %2")
                  .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (!mounted)
        return;
    const QByteArray name = QFile::encodeName(folder);
    // A file the program still holds keeps the mount busy: it is detached
    // then, and goes when the last file is closed.
    if (::umount2(name.constData(), 0) != 0)
        ::umount2(name.constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    if (!mounted)
        return false;
    const QByteArray name = QFile::encodeName(smallDiskFiller(folder));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    int error = 0;
    // Big blocks first, then single bytes for what is left of the last page.
    for (size_t size : {sizeof(block), size_t(1)}) {
        for (;;) {
            const ssize_t written = ::write(fd, block, size);
            if (written > 0)
                continue;
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        if (error != ENOSPC)
            break;
    }
    ::close(fd);
    return error == ENOSPC;
}

bool SmallDisk::freeSpace()
{
    return QFile::remove(smallDiskFiller(folder));
}

} // namespace vqtest
