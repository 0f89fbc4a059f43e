#include "net/http/UniqueTempFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// Opens the file by name (so that the object knows it) and makes sure it is
// the very file described by expected: a file swapped in meanwhile is refused.
QFile *openSameFile(const QString &path, const struct stat &expected, QIODevice::OpenMode mode)
{
    auto *file = new QFile(path);
    struct stat opened;
    if (!file->open(mode | QIODevice::ExistingOnly) || ::fstat(file->handle(), &opened) != 0
        || opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino) {
        delete file;
        return nullptr;
    }
    return file;
}

// The umask as the kernel reports it ("Umask:" since Linux 4.7); -1 when
// it does not.
int umaskFromStatus()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const int mask = line.mid(6).trimmed().toInt(&ok, 8);
        return ok ? mask & 0777 : -1;
    }
    return -1;
}

// What the umask leaves of 0666 on a probe file made in the temporary
// folder; -1 when none can be made.
int modeOfProbeFile()
{
    const QString name = QStringLiteral("VQ%1_%2.mode")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(name));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat made;
    const int mode = ::fstat(fd, &made) == 0 ? int(made.st_mode & 0777) : -1;
    ::close(fd);
    ::unlink(path.constData());
    return mode;
}

} // namespace

int newFileMode()
{
    const int mask = umaskFromStatus();
    if (mask >= 0)
        return 0666 & ~mask;
    const int probed = modeOfProbeFile();
    return probed >= 0 ? probed : 0644;
}

bool giveNewFileMode(QFile &file)
{
    return file.isOpen() && ::fchmod(file.handle(), mode_t(newFileMode())) == 0;
}

QFile *createUniqueTempFile(const QString &suffix)
{
    const QString base = QStringLiteral("VQ%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    int clashes = 0;
    for (int i = 0;; ++i) {
        const QString name = base + (i > 0 ? QStringLiteral("_%1").arg(i) : QString()) + suffix;
        const QString path = QDir(QDir::tempPath()).filePath(name);
        // Exclusive creation refuses any existing name, links included, so
        // the shared folder cannot hand us a file somebody else prepared.
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST || ++clashes >= 100)
                return nullptr;
            continue;
        }
        struct stat made;
        QFile *file = ::fstat(fd, &made) == 0 ? openSameFile(path, made, QIODevice::ReadWrite) : nullptr;
        ::close(fd);
        if (!file)
            ::unlink(encoded.constData());
        return file;
    }
}

QFile *reopenOwnTempFile(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_uid != ::getuid())
        return nullptr;
    return openSameFile(path, status, QIODevice::ReadWrite | QIODevice::Append);
}

void dropTempFile(QFile *&file, bool removeFromDisk)
{
    if (!file)
        return;
    if (removeFromDisk)
        file->remove();
    delete file;
    file = nullptr;
}

} // namespace vq
