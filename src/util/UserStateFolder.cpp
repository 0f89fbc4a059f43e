#include "util/UserStateFolder.h"

#include "util/FileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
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
// owner-only when it is missing and turned so when it is not. The folder is
// held by a handle of its own for the look and the change, so that what is
// made owner-only is the folder that was looked at. opened tells whether it
// had to be turned owner-only.
bool stateOwnFolder(const QString &path, bool *opened)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    bool own = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid();
    if (own && (status.st_mode & 07777) != 0700) {
        own = ::fchmod(fd, 0700) == 0;
        *opened = true;
    }
    ::close(fd);
    return own;
}

// What lay in a folder that others could write may be theirs, whatever its
// owner and its form: it is set aside whole under a name beside it that the
// program never reads, nothing of it read, changed or removed.
bool stateSetAside(const QString &folder, QString *aside)
{
    const QString base = folder + QStringLiteral(".odlozeno-")
                         + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    *aside = base;
    for (int n = 1; isPathTaken(*aside); ++n)
        *aside = base + QLatin1Char('-') + QString::number(n);
    return ::rename(QFile::encodeName(folder).constData(), QFile::encodeName(*aside).constData()) == 0;
}

// The folders found to be the program's own, with what each was then:
// while the same folder is still there as it was (an owner-only folder of
// this user, inside folders no one else can change), the walk need not be
// made again.
struct StateFolderSeen
{
    dev_t device = 0;
    ino_t inode = 0;
};

QHash<QString, StateFolderSeen> &stateFoldersSeen()
{
    static QHash<QString, StateFolderSeen> seen;
    return seen;
}

QMutex &stateFolderSeenLock()
{
    static QMutex lock;
    return lock;
}

// An owner-only folder of the user, as lstat found it.
bool stateIsOwnerOnly(const struct stat &status, uid_t user)
{
    return S_ISDIR(status.st_mode) && status.st_uid == user && (status.st_mode & 07777) == 0700;
}

// An owner-only folder of this user, no link.
bool stateIsOwnerOnly(const QString &path, struct stat *status)
{
    return ::lstat(QFile::encodeName(path).constData(), status) == 0 && stateIsOwnerOnly(*status, ::getuid());
}

// The names of the program's folders down to a subfolder, as the
// environment gives the base folder: worked out again only when the
// variables that name the base folder or the subfolder change. What is at
// those names is looked at anew each time.
struct StateFolderNames
{
    QByteArray stateHome;
    QByteArray home;
    QString subfolder;
    QString base;
    // The deepest folder, and each of the program's folders from the one of
    // the organisation down, encoded for the system.
    QString found;
    QVector<QByteArray> own;
};

// The variables are read before the base folder is worked out from them:
// when they change meanwhile, the next look finds them changed.
StateFolderNames namesOfStateFolders(const QByteArray &stateHome, const QByteArray &home, const QString &subfolder)
{
    StateFolderNames names;
    names.stateHome = stateHome;
    names.home = home;
    names.subfolder = subfolder;
    names.base = stateBaseFolder();
    if (names.base.isEmpty())
        return names;
    QStringList own{QLatin1String(stateOrganisation), QLatin1String(stateApplication)};
    if (!subfolder.isEmpty())
        own << subfolder;
    for (const QString &part : names.base.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        names.found += QLatin1Char('/') + part;
    for (const QString &part : qAsConst(own)) {
        names.found += QLatin1Char('/') + part;
        names.own << QFile::encodeName(names.found);
    }
    return names;
}

// The names for the subfolder as the environment gives them now.
StateFolderNames stateFolderNames(const QString &subfolder)
{
    static QMutex lock;
    static StateFolderNames last;
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    const QByteArray home = qgetenv("HOME");
    QMutexLocker locker(&lock);
    if (last.base.isEmpty() || last.stateHome != stateHome || last.home != home || last.subfolder != subfolder)
        last = namesOfStateFolders(stateHome, home, subfolder);
    return last;
}

// ownFolders: how many of the folders from the path up are the program's.
bool stateFolderStillOwn(const QString &path, int ownFolders)
{
    QMutexLocker locker(&stateFolderSeenLock());
    const auto seen = stateFoldersSeen().constFind(path);
    struct stat status;
    if (seen == stateFoldersSeen().constEnd() || !stateIsOwnerOnly(path, &status) || status.st_dev != seen->device
        || status.st_ino != seen->inode)
        return false;
    // One of the folders above it opened up meanwhile: whatever it held
    // could have been changed.
    QString above = path;
    for (int i = 1; i < ownFolders; ++i) {
        above = QFileInfo(above).path();
        if (!stateIsOwnerOnly(above, &status))
            return false;
    }
    return true;
}

void rememberStateFolder(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    QMutexLocker locker(&stateFolderSeenLock());
    StateFolderSeen &seen = stateFoldersSeen()[path];
    seen.device = status.st_dev;
    seen.inode = status.st_ino;
}

// Folders that were open to others and could not be set aside: nothing of
// them is used for the rest of the run.
QStringList &stateFoldersRefused()
{
    static QStringList refused;
    return refused;
}

bool stateFolderRefused(const QString &path)
{
    QMutexLocker locker(&stateFolderSeenLock());
    return stateFoldersRefused().contains(path);
}

void refuseStateFolder(const QString &path)
{
    QMutexLocker locker(&stateFolderSeenLock());
    stateFoldersRefused().append(path);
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
    if (stateFolderStillOwn(wanted, own.size()))
        return wanted;
    if (stateFolderRefused(wanted))
        return QString();
    // The base folder and those above it may be the user's links (a home
    // on another disk); they are made as the base directories make them.
    QString made;
    for (const QString &part : base.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        if (!stateMakeFolder(made))
            return QString();
    }
    // A folder made now holds nothing of anyone.
    const bool existed = isPathTaken(wanted);
    QString folder = base;
    bool opened = false;
    for (const QString &part : qAsConst(own)) {
        folder += QLatin1Char('/') + part;
        if (!stateOwnFolder(folder, &opened)) {
            qWarning().noquote() << "The program's state folder" << folder
                                 << "is no owner-only folder of this user; nothing is kept there";
            return QString();
        }
    }
    if (opened && existed) {
        // Owner-only now, the folders above it included: nobody else can
        // put anything into the new folder made in place of the old one.
        QString aside;
        if (!stateSetAside(folder, &aside)) {
            refuseStateFolder(folder);
            qWarning().noquote() << "The program's state folder" << folder
                                 << "was open to other users and could not be set aside; nothing is kept there";
            return QString();
        }
        qWarning().noquote() << "The program's state folder" << folder
                             << "was open to other users: what it held is set aside unread as" << aside
                             << "and nothing of it is acted on";
        bool madeOwnerOnly = false;
        if (!stateOwnFolder(folder, &madeOwnerOnly))
            return QString();
    }
    rememberStateFolder(folder);
    return folder;
}

QString userStateFolderAsFound(const QString &subfolder)
{
    const StateFolderNames names = stateFolderNames(subfolder);
    const QString &base = names.base;
    if (base.isEmpty())
        return QString();
    // Folders of the program's that are all there as they must be tell
    // that the folders above them are folders one can pass: nothing there
    // would be made or found otherwise.
    bool allThere = true;
    const uid_t user = ::getuid();
    for (const QByteArray &name : names.own) {
        struct stat status;
        if (::lstat(name.constData(), &status) != 0 || !stateIsOwnerOnly(status, user)) {
            allThere = false;
            break;
        }
    }
    if (allThere)
        return names.found;
    QStringList own{QLatin1String(stateOrganisation), QLatin1String(stateApplication)};
    if (!subfolder.isEmpty())
        own << subfolder;
    QString folder;
    for (const QString &part : base.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        if (!stateMakeFolder(folder))
            return QString();
    }
    for (const QString &part : qAsConst(own)) {
        folder += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(folder);
        struct stat status;
        if (::lstat(name.constData(), &status) != 0
            && (errno != ENOENT || (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)))
            return QString();
        if (!stateIsOwnerOnly(folder, &status))
            return QString();
    }
    return folder;
}

} // namespace vq
