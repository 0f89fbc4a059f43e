#include "util/FilePlacement.h"

#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

const char placementInfix[] = ".folvex-download-";

// The path relative to the folder, or the path as given when it is relative
// already; empty when an absolute path lies outside the folder.
QString placementRelative(const QString &folder, const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return path;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(base + QLatin1Char('/')))
        return QString();
    return clean.mid(base.size() + 1);
}

// A descriptor of the folder itself, never of what a link there points at;
// the folder is made when it is missing. -1 when it cannot be had.
int placementFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), flags);
    if (fd < 0 && errno == ENOENT && makePath(folder))
        fd = ::open(name.constData(), flags);
    return fd;
}

// Renames without ever replacing what lies at the new name; where the file
// system cannot do that in one call, through a second link to the file.
bool placementRenameNoReplace(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::linkat(fromFolder, from, toFolder, to, 0) != 0)
        return false;
    ::unlinkat(fromFolder, from, 0);
    return true;
}

bool placementRename(int fromFolder, const char *from, int toFolder, const char *to, bool replace)
{
    return replace ? ::renameat(fromFolder, from, toFolder, to) == 0
                   : placementRenameNoReplace(fromFolder, from, toFolder, to);
}

// Copies every byte of the open source descriptor into the target one.
bool placementCopyBytes(int source, int target)
{
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(source, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(target, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            done += put;
        }
        offset += got;
    }
}

// A new file beside the name in the folder, made here and nowhere else;
// its name in *made. -1 when none can be made.
int placementFileBeside(int folder, const QByteArray &name, QByteArray *made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            name + placementInfix
            + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
        const int fd = ::openat(folder, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666);
        if (fd >= 0) {
            *made = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The finished file's bytes into a new file beside the name, on the disk,
// then that file renamed to the name. On failure the new file goes again.
bool placementCopyInto(int source, int folder, const QByteArray &name, bool replace)
{
    QByteArray beside;
    const int fd = placementFileBeside(folder, name, &beside);
    if (fd < 0)
        return false;
    bool copied = placementCopyBytes(source, fd) && ::fsync(fd) == 0;
    copied = ::close(fd) == 0 && copied;
    if (copied && placementRename(folder, beside.constData(), folder, name.constData(), replace))
        return true;
    ::unlinkat(folder, beside.constData(), 0);
    return false;
}

} // namespace

FileMove moveFileInside(QFile &finished, const QString &folder, const QString &path, bool replace)
{
    const QString relative = folder.isEmpty() ? QString() : placementRelative(folder, path);
    const QString target = relative.isEmpty() ? QString() : resolveEntryInside(folder, relative);
    if (target.isEmpty())
        return FileMove::Failed;
    if (!finished.isOpen() && !finished.open(QIODevice::ReadOnly))
        return FileMove::Failed;
    if (!finished.flush())
        return FileMove::Failed;
    const int folderFd = placementFolder(QFileInfo(target).path());
    if (folderFd < 0)
        return FileMove::Failed;
    const QByteArray name = QFile::encodeName(QFileInfo(target).fileName());
    FileMove result = FileMove::Failed;
    struct stat present;
    const bool exists = ::fstatat(folderFd, name.constData(), &present, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && (!replace || !S_ISREG(present.st_mode))) {
        result = FileMove::Taken;
    } else if (replace && exists && ::fsync(finished.handle()) != 0) {
        // A file that replaces another reaches the disk first: a rename of
        // bytes still in the cache can leave an empty file after a power cut.
        result = FileMove::Failed;
    } else {
        const QByteArray from = QFile::encodeName(finished.fileName());
        if (placementRename(AT_FDCWD, from.constData(), folderFd, name.constData(), replace)) {
            result = FileMove::Moved;
        } else if (errno == EEXIST) {
            result = FileMove::Taken;
        } else if (errno == EXDEV && placementCopyInto(finished.handle(), folderFd, name, replace)) {
            finished.remove();
            result = FileMove::Moved;
        } else if (!replace && ::fstatat(folderFd, name.constData(), &present, AT_SYMLINK_NOFOLLOW) == 0) {
            result = FileMove::Taken;
        }
    }
    ::close(folderFd);
    finished.close();
    return result;
}

} // namespace vq
