#include "titledb/TitleUseLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

QMutex &useLockMutex()
{
    static QMutex mutex;
    return mutex;
}

// What hold took: the path as given, the lock file's name and descriptor.
struct HeldUse {
    QString name;
    int fd = -1;
};

QHash<QString, HeldUse> &heldUses()
{
    static QHash<QString, HeldUse> held;
    return held;
}

// The user's runtime folder as Qt tells it for the environment's
// XDG_RUNTIME_DIR, asked again only when that changes or when asked to:
// every open looks up the lock folder several times, and Qt's look-up
// reads the user's account and checks the folder each time. With the
// mutex held.
QString runtimeFolder(bool again)
{
    static bool known = false;
    static QByteArray forVariable;
    static QString folder;
    const QByteArray variable = qgetenv("XDG_RUNTIME_DIR");
    if (again || !known || variable != forVariable) {
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        forVariable = variable;
        known = true;
    }
    return folder;
}

// 0 when the folder is one of this user's, no link, that nobody else may
// enter; else why not (ENOENT when there is nothing by its name).
int useLockFolderState(const QString &folder)
{
    struct stat status;
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0 ? 0 : EPERM;
}

// The folder of the lock files in the user's runtime folder (owner-only,
// emptied at logout): a folder of this user, no link, that nobody else may
// enter; empty when there is none such. Made when it is not there.
QString useLockFolder()
{
    const auto inRuntime = [](const QString &runtime) {
        return QDir::isAbsolutePath(runtime) ? runtime + QStringLiteral("/folvex-titleuse") : QString();
    };
    const auto made = [](const QString &folder) {
        return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 ? 0 : errno;
    };
    QString folder = inRuntime(runtimeFolder(false));
    if (folder.isEmpty())
        return QString();
    int state = useLockFolderState(folder);
    if (state == ENOENT) {
        int error = made(folder);
        // The runtime folder went since it was looked up (a logout, Qt's
        // own folder for a user without one removed): Qt makes it again.
        if (error == ENOENT) {
            folder = inRuntime(runtimeFolder(true));
            error = folder.isEmpty() ? EINVAL : made(folder);
        }
        if (error != 0 && error != EEXIST)
            return QString();
        state = useLockFolderState(folder);
    }
    return state == 0 ? folder : QString();
}

// The lock file's name for the title file at path; empty when the title
// file or the state folder is not there.
QString useLockName(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return QString();
    const QString folder = useLockFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/%1-%2.lock").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}

int openUseLock(const QString &name)
{
    return ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// With the mutex held: lets go of the uses whose title file is gone or
// replaced since they were taken. Such a lock guards nothing any more, and
// its name may already stand for another file that took the same inode: a
// title another copy holds would otherwise pass for one of this copy's own.
void dropStaleUsesLocked()
{
    QHash<QString, HeldUse> &held = heldUses();
    for (auto it = held.begin(); it != held.end();) {
        if (useLockName(it.key()) == it->name) {
            ++it;
            continue;
        }
        ::close(it->fd);
        it = held.erase(it);
    }
}

} // namespace

bool TitleUseLock::hold(const QString &path)
{
    QMutexLocker lock(&useLockMutex());
    dropStaleUsesLocked();
    if (heldUses().contains(path))
        return true;
    const QString name = useLockName(path);
    if (name.isEmpty())
        return false;
    const int fd = openUseLock(name);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldUses().insert(path, {name, fd});
    return true;
}

void TitleUseLock::release(const QString &path)
{
    QMutexLocker lock(&useLockMutex());
    const auto held = heldUses().find(path);
    if (held == heldUses().end())
        return;
    ::close(held->fd);
    heldUses().erase(held);
}

bool TitleUseLock::heldElsewhere(const QString &path)
{
    QMutexLocker lock(&useLockMutex());
    const QString name = useLockName(path);
    if (name.isEmpty())
        return false;
    dropStaleUsesLocked();
    for (const HeldUse &held : qAsConst(heldUses()))
        if (held.name == name)
            return false;
    const int fd = openUseLock(name);
    if (fd < 0)
        return false;
    // Any other copy's shared lock stands in the way of this one.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

} // namespace vq
