#include "util/FolderInside.h"

#include <QByteArray>
#include <QChar>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QVector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

QString folderInsideTr(const char *text)
{
    return QCoreApplication::translate("FolderInside", text);
}

QString folderInsideNative(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Opens name in the folder parent as a folder, never through a link at the
// name: read-only, or only for lookups where it may be searched but not read.
int folderInsideOpenAt(int parent, const char *name)
{
    const int flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name, O_RDONLY | flags);
#ifdef O_PATH
    if (fd < 0 && errno == EACCES)
        fd = ::openat(parent, name, O_PATH | flags);
#endif
    return fd;
}

// The base folder, made with its parents when it is missing: the caller
// chose it, nothing that arrived with a title did.
int folderInsideOpenBase(const QString &base)
{
    const QByteArray name = QFile::encodeName(base);
    int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && QDir().mkpath(base))
        fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    return fd;
}

// A folder made on the way: its name in the folder held before it, and
// what it is, so that only that very folder is taken back.
struct FolderInsideMade
{
    int parent = -1;
    QByteArray name;
    dev_t device = 0;
    ino_t inode = 0;
};

// Why name in parent could not be opened as a folder (cause: its errno).
void folderInsideRefuse(int parent, const char *name, int cause, const QString &at, FolderMaking *result)
{
    result->at = at;
    struct stat status;
    if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(status.st_mode)) {
            result->refusal = FolderMaking::Refusal::Linked;
            return;
        }
        if (!S_ISDIR(status.st_mode)) {
            result->refusal = FolderMaking::Refusal::NotFolder;
            return;
        }
    }
    result->refusal = FolderMaking::Refusal::Failed;
    result->error = cause;
}

// The components of target below base (both cleaned and absolute); empty
// when target is base or does not lie below it by its text.
QStringList folderInsideParts(const QString &base, const QString &target)
{
    const QString head = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (!target.startsWith(head) || target.size() == head.size())
        return QStringList();
    return target.mid(head.size()).split(QLatin1Char('/'));
}

} // namespace

QString FolderMaking::message() const
{
    const QString wanted = folderInsideNative(folder);
    switch (refusal) {
    case Refusal::None:
        return QString();
    case Refusal::Outside:
        return folderInsideTr("Složka \"%1\" vede mimo složku titulu, nelze ji vytvořit.").arg(wanted);
    case Refusal::Linked:
        if (at == folder)
            return folderInsideTr("Složka \"%1\" je odkazem na jinou složku, nelze do ní zapisovat.").arg(wanted);
        return folderInsideTr("Složka \"%1\" je odkazem na jinou složku, nelze v ní vytvořit složku \"%2\".")
            .arg(folderInsideNative(at), wanted);
    case Refusal::NotFolder:
    case Refusal::Failed:
        break;
    }
    return folderInsideTr("Nepodařilo se vytvořit složku \"%1\".").arg(wanted);
}

int openFolderInside(const QString &base, const QString &path, FolderMaking *result)
{
    *result = FolderMaking();
    const QString cleanBase = base.isEmpty() ? QString() : QDir::cleanPath(QDir(base).absolutePath());
    const QString target = QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                                      : QDir::cleanPath(cleanBase + QLatin1Char('/') + path);
    result->folder = target;
    result->at = target;
    const QStringList parts = cleanBase.isEmpty() || path.isEmpty() || path.contains(QChar(0))
                                      || path.contains(QLatin1Char('\\'))
                                  ? QStringList()
                                  : folderInsideParts(cleanBase, target);
    if (parts.isEmpty()) {
        result->refusal = FolderMaking::Refusal::Outside;
        return -1;
    }
    int fd = folderInsideOpenBase(cleanBase);
    if (fd < 0) {
        result->refusal = FolderMaking::Refusal::Failed;
        result->error = errno;
        result->at = cleanBase;
        return -1;
    }
    // Every folder on the way stays open until the end, so that one made
    // here can be taken back in the very folder it was made in.
    QVector<int> held{fd};
    QVector<FolderInsideMade> made;
    QString at = cleanBase == QLatin1String("/") ? QString() : cleanBase;
    for (const QString &part : parts) {
        at += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(part);
        int next = folderInsideOpenAt(fd, name.constData());
        if (next < 0 && errno == ENOENT) {
            struct stat status;
            if (::mkdirat(fd, name.constData(), 0777) == 0) {
                FolderInsideMade folder{fd, name};
                if (::fstatat(fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
                    folder.device = status.st_dev;
                    folder.inode = status.st_ino;
                }
                made.append(folder);
                result->made.append(at);
            } else if (errno != EEXIST) {
                result->refusal = FolderMaking::Refusal::Failed;
                result->error = errno;
                result->at = at;
                break;
            }
            next = folderInsideOpenAt(fd, name.constData());
        }
        if (next < 0) {
            folderInsideRefuse(fd, name.constData(), errno, at, result);
            break;
        }
        held.append(next);
        fd = next;
    }
    const bool whole = result->ok();
    if (!whole) {
        // Only the folders made here, deepest first, each while it is
        // empty and still the one made.
        for (int i = made.size() - 1; i >= 0; --i) {
            struct stat status;
            const FolderInsideMade &folder = made.at(i);
            if (::fstatat(folder.parent, folder.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
                || !S_ISDIR(status.st_mode) || status.st_dev != folder.device || status.st_ino != folder.inode
                || ::unlinkat(folder.parent, folder.name.constData(), AT_REMOVEDIR) != 0)
                break;
        }
        result->made.clear();
    }
    for (int i = 0; i < held.size() - (whole ? 1 : 0); ++i)
        ::close(held.at(i));
    return whole ? fd : -1;
}

FolderMaking makeFolderInside(const QString &base, const QString &path)
{
    FolderMaking result;
    const int fd = openFolderInside(base, path, &result);
    if (fd >= 0)
        ::close(fd);
    return result;
}

} // namespace vq
