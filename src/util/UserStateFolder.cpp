#include "util/UserStateFolder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

const char stateOrganisation[] = "Quorvel";
const char stateApplication[] = "Folvex";

// The base folder of the user's state files, as the XDG base directories
// name it: a relative value of the variable counts as none.
QString stateBaseFolder()
{
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    const QString home = QDir::homePath();
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/state"));
}

// Makes the folder when it is missing (owner-only, as the base directories
// ask for the folders they make) and tells whether it is a folder now,
// following links as the path's user would.
bool stateMakeFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) == 0)
        return S_ISDIR(status.st_mode);
    if (errno != ENOENT || (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST))
        return false;
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// One of the program's own folders: a folder (no link) of this user, made
// owner-only when it is missing and turned so when it is not.
bool stateOwnFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status;
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
        return false;
    if ((status.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return false;
    return true;
}

// The folder last found to be the program's own, with what it was then:
// while the same folder is still there as it was (an owner-only folder of
// this user, inside folders no one else can change), the walk need not be
// made again.
struct StateFolderSeen
{
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
};

StateFolderSeen &stateFolderSeen()
{
    static StateFolderSeen seen;
    return seen;
}

QMutex &stateFolderSeenLock()
{
    static QMutex lock;
    return lock;
}

bool stateFolderStillOwn(const QString &path)
{
    QMutexLocker locker(&stateFolderSeenLock());
    const StateFolderSeen &seen = stateFolderSeen();
    struct stat status;
    return seen.path == path && ::lstat(QFile::encodeName(path).constData(), &status) == 0
        && S_ISDIR(status.st_mode) && status.st_dev == seen.device && status.st_ino == seen.inode
        && status.st_uid == ::getuid() && (status.st_mode & 07777) == 0700;
}

void rememberStateFolder(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    QMutexLocker locker(&stateFolderSeenLock());
    StateFolderSeen &seen = stateFolderSeen();
    seen.path = path;
    seen.device = status.st_dev;
    seen.inode = status.st_ino;
}

} // namespace

QString userStateFolder(const QString &subfolder)
{
    const QString base = stateBaseFolder();
    if (base.isEmpty())
        return QString();
    QStringList own{QLatin1String(stateOrganisation), QLatin1String(stateApplication)};
    if (!subfolder.isEmpty())
        own << subfolder;
    const QString wanted = base + QLatin1Char('/') + own.join(QLatin1Char('/'));
    if (stateFolderStillOwn(wanted))
        return wanted;
    // The base folder and those above it may be the user's links (a home
    // on another disk); they are made as the base directories make them.
    QString made;
    for (const QString &part : base.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        if (!stateMakeFolder(made))
            return QString();
    }
    QString folder = base;
    for (const QString &part : qAsConst(own)) {
        folder += QLatin1Char('/') + part;
        if (!stateOwnFolder(folder)) {
            qWarning().noquote() << "The program's state folder" << folder
                                 << "is no owner-only folder of this user; nothing is kept there";
            return QString();
        }
    }
    rememberStateFolder(folder);
    return folder;
}

} // namespace vq
