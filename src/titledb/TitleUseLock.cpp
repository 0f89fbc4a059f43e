#include "titledb/TitleUseLock.h"

#include "util/UserStateFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QVector>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

const char useLockSubfolder[] = "titleuse";
const char runtimeUseLockFolderName[] = "folvex-titleuse";
// Another copy holds a lock file exclusively only for the moment it looks
// at it or removes it; a shared lock waits that long at most.
const int useLockTries = 100;
const unsigned long useLockTryPauseMs = 20;

QMutex &useLockMutex()
{
    static QMutex mutex;
    return mutex;
}

// One lock file that hold took: its name and descriptor.
struct HeldLock {
    QString name;
    int fd = -1;
};

// What hold took for a path: the title file it stood for then, and its
// lock in each of the folders.
struct HeldUse {
    dev_t device = 0;
    ino_t inode = 0;
    QVector<HeldLock> locks;
};

QHash<QString, HeldUse> &heldUses()
{
    static QHash<QString, HeldUse> held;
    return held;
}

bool isOwnerOnlyFolder(const struct stat &status, uid_t user)
{
    return S_ISDIR(status.st_mode) && status.st_uid == user && (status.st_mode & 077) == 0;
}

// The folder at the name, made owner-only when nothing is there: true when
// it is one of the user's, no link, that nobody else may enter.
bool ownerOnlyFolderAt(const QString &folder, uid_t user)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat status;
    if (::lstat(name.constData(), &status) == 0)
        return isOwnerOnlyFolder(status, user);
    if (errno != ENOENT || (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST))
        return false;
    return ::lstat(name.constData(), &status) == 0 && isOwnerOnlyFolder(status, user);
}

// The lock folder in the runtime folder that XDG_RUNTIME_DIR names (emptied
// at logout), when that is a folder of this user that nobody else may
// enter; empty otherwise. A runtime folder in the shared temporary folder,
// as Qt offers one when the variable is unset, is never taken: another user
// may have put anything at its name beforehand.
QString runtimeUseLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return QString();
    const uid_t user = ::getuid();
    if (!ownerOnlyFolderAt(runtime, user))
        return QString();
    const QString folder = runtime + QLatin1Char('/') + QLatin1String(runtimeUseLockFolderName);
    return ownerOnlyFolderAt(folder, user) ? folder : QString();
}

// The folders a copy of this user holds its locks in, each one an
// owner-only folder of this user. The one in the user's state folder does
// not depend on the session's environment, so that a copy started without
// a runtime folder (from another terminal, by su) still meets the others
// there; it is taken only as it is found, so that no look for a lock turns
// owner-only a folder whose records are yet to be judged.
QStringList useLockFolders()
{
    QStringList folders;
    const QString state = userStateFolderAsFound(QLatin1String(useLockSubfolder));
    if (!state.isEmpty())
        folders << state;
    const QString runtime = runtimeUseLockFolder();
    if (!runtime.isEmpty())
        folders << runtime;
    return folders;
}

// The title file as the system finds it at the path, links followed: false
// when nothing is there or no plain file.
bool titleFileStatus(const QString &path, struct stat *title)
{
    return ::stat(QFile::encodeName(path).constData(), title) == 0 && S_ISREG(title->st_mode);
}

// The names of the title file's lock in every lock folder; empty when every
// lock folder is not there.
QStringList useLockNames(const struct stat &title)
{
    QStringList names;
    const QString file = QLatin1Char('/') + QString::number(quint64(title.st_dev)) + QLatin1Char('-')
        + QString::number(quint64(title.st_ino)) + QLatin1String(".lock");
    for (const QString &folder : useLockFolders())
        names << folder + file;
    return names;
}

// The names of the title file's lock, the title file as it was found; empty
// when the title file or every lock folder is not there.
QStringList useLockNames(bool titleFound, const struct stat &title)
{
    return titleFound ? useLockNames(title) : QStringList();
}

// Whether the descriptor still stands for the file at the name: a copy
// that let go of the last hold removed the name.
bool lockIsNamed(int fd, const QString &name)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(name).constData(), &named) == 0
           && S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A shared lock on the file at the name, made when it is not there; -1
// when none can be had. made: a descriptor of the file just made at the
// name, or -1. A file made just now under the title's write lock is still
// the one at the name once it is held: only a copy that held it could have
// removed it, and no other copy takes the title's lock meanwhile.
int holdLockFile(const QString &name, int made = -1)
{
    int fd = made;
    bool justMade = made >= 0;
    for (int tries = 0; tries < useLockTries; ++tries) {
        if (fd < 0)
            fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            if (justMade || lockIsNamed(fd, name))
                return fd;
            // Removed while this copy waited for it: the other copies look
            // for the lock under the name, in a new file.
            ::close(fd);
            fd = -1;
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        QThread::msleep(useLockTryPauseMs);
    }
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Lets go of a lock file; the last holder removes it, so that the lock
// folder keeps no file for every title ever opened. Only while it is held
// exclusively: nobody else holds it then, and a copy that opened it
// meanwhile sees that its name has gone.
void letGoLockFile(const HeldLock &lock)
{
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0 && lockIsNamed(lock.fd, lock.name))
        ::unlink(QFile::encodeName(lock.name).constData());
    ::close(lock.fd);
}

void letGo(const HeldUse &use)
{
    for (const HeldLock &lock : use.locks)
        letGoLockFile(lock);
}

// Whether another copy holds a shared lock on the file at the name.
bool lockFileHeldElsewhere(const QString &name)
{
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

// Whether the use still stands for the title file as the system finds it
// (title; none when nothing or no plain file is there).
bool useStandsFor(const HeldUse &use, const struct stat *title)
{
    return title && title->st_dev == use.device && title->st_ino == use.inode;
}

// With the mutex held: lets go of the uses whose title file is gone or
// replaced since they were taken. Such a lock guards nothing any more, and
// its name may already stand for another file that took the same inode: a
// title another copy holds would otherwise pass for one of this copy's own.
// The use of seenPath is judged by what the caller found there a moment
// ago (seen; none when no title file is there), the others by a new look.
void dropStaleUsesLocked(const QString &seenPath = QString(), const struct stat *seen = nullptr)
{
    QHash<QString, HeldUse> &held = heldUses();
    for (auto it = held.begin(); it != held.end();) {
        struct stat title;
        const bool stands = it.key() == seenPath
            ? useStandsFor(*it, seen)
            : useStandsFor(*it, titleFileStatus(it.key(), &title) ? &title : nullptr);
        if (stands) {
            ++it;
            continue;
        }
        letGo(*it);
        it = held.erase(it);
    }
}

// With the mutex held and the stale uses let go: whether this process holds
// the lock under any of the names.
bool heldHereLocked(const QStringList &names)
{
    for (const HeldUse &held : qAsConst(heldUses()))
        for (const HeldLock &own : held.locks)
            if (names.contains(own.name))
                return true;
    return false;
}

// With the mutex held: whether another copy holds the lock under any of
// the names, those of the title file found at the path (title); the locks
// of this process are its own.
bool heldElsewhereLocked(const QStringList &names, const QString &path, const struct stat *title)
{
    if (names.isEmpty())
        return false;
    dropStaleUsesLocked(path, title);
    if (heldHereLocked(names))
        return false;
    // Any other copy's shared lock stands in the way of this one.
    for (const QString &name : names)
        if (lockFileHeldElsewhere(name))
            return true;
    return false;
}

// With the mutex held and the stale uses let go: holds the lock for the
// title file under the names, the title file as stat found it. made: for
// each name, a descriptor of the file just made there, or -1 (none given:
// none made).
TitleUseLock::Held holdLocked(const QString &path, const QStringList &names, const struct stat &title,
                              const QVector<int> &made = QVector<int>())
{
    if (heldUses().contains(path))
        return TitleUseLock::Held::Already;
    HeldUse use;
    for (int i = 0; i < names.size(); ++i) {
        const int fd = holdLockFile(names.at(i), i < made.size() ? made.at(i) : -1);
        if (fd >= 0)
            use.locks.append({names.at(i), fd});
    }
    if (use.locks.isEmpty())
        return TitleUseLock::Held::Not;
    use.device = title.st_dev;
    use.inode = title.st_ino;
    heldUses().insert(path, use);
    return TitleUseLock::Held::Now;
}

} // namespace

bool TitleUseLock::hold(const QString &path)
{
    QMutexLocker lock(&useLockMutex());
    struct stat title;
    const bool found = titleFileStatus(path, &title);
    const auto own = heldUses().constFind(path);
    // A use held for the path that still stands answers without a look at
    // the lock folders; the other uses are judged at the next such look.
    if (own != heldUses().constEnd() && useStandsFor(*own, found ? &title : nullptr))
        return true;
    dropStaleUsesLocked(path, found ? &title : nullptr);
    return holdLocked(path, useLockNames(found, title), title) != Held::Not;
}

void TitleUseLock::release(const QString &path)
{
    QMutexLocker lock(&useLockMutex());
    const auto held = heldUses().find(path);
    if (held == heldUses().end())
        return;
    letGo(*held);
    heldUses().erase(held);
}

bool TitleUseLock::heldElsewhere(const QString &path)
{
    QMutexLocker lock(&useLockMutex());
    struct stat title;
    const bool found = titleFileStatus(path, &title);
    return heldElsewhereLocked(useLockNames(found, title), path, found ? &title : nullptr);
}

TitleUseLock::Held TitleUseLock::holdUnlessHeldElsewhere(const QString &path, bool *elsewhere)
{
    QMutexLocker lock(&useLockMutex());
    struct stat title;
    const bool found = titleFileStatus(path, &title);
    const QStringList names = useLockNames(found, title);
    *elsewhere = false;
    dropStaleUsesLocked(path, found ? &title : nullptr);
    if (names.isEmpty() || heldHereLocked(names))
        return holdLocked(path, names, title);
    // A lock file that is not there yet is made at once, and nobody else
    // holds it: the look for other copies and the hold need one opening of
    // it. A file that is there is looked at as heldElsewhere looks.
    QVector<int> made(names.size(), -1);
    for (int i = 0; i < names.size() && !*elsewhere; ++i) {
        const QByteArray name = QFile::encodeName(names.at(i));
        made[i] = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        const bool there = made.at(i) < 0 && errno == EEXIST;
        if (there)
            *elsewhere = lockFileHeldElsewhere(names.at(i));
    }
    if (!*elsewhere)
        return holdLocked(path, names, title, made);
    // Held elsewhere: the files made here go again, unless someone holds
    // them already.
    for (int i = 0; i < names.size(); ++i)
        if (made.at(i) >= 0)
            letGoLockFile({names.at(i), made.at(i)});
    return Held::Not;
}

} // namespace vq
