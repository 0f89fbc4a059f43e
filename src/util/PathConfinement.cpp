#include "util/PathConfinement.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The target text of a symbolic link as the system stores it (relative or
// absolute, not cleaned); empty when the link cannot be read.
QString confinementReadLink(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray buffer(PATH_MAX + 1, '\0');
    const ssize_t n = ::readlink(encoded.constData(), buffer.data(), size_t(buffer.size()));
    if (n <= 0 || n >= buffer.size())
        return QString();
    buffer.truncate(int(n));
    return QFile::decodeName(buffer);
}

QString confinementJoin(const QStringList &parts)
{
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// The state of a walk along a path's components, resolved the way the system
// does when it opens the path: every component is taken in turn, a symbolic
// link is replaced by its target (also a dangling one, since creating a file
// through it lands at the target) and ".." goes to the parent of what has been
// resolved so far. Components below the first one that does not exist are
// taken as they stand. A walk over a folder can go on over a path below it:
// the folder's components are then looked at once for both.
struct ConfinementWalk
{
    QStringList resolved;
    bool missing = false;
    bool failed = false;   // a link could not be read or links nest too deeply
    int links = 0;

    QString path() const { return failed ? QString() : confinementJoin(resolved); }
};

void confinementWalk(ConfinementWalk &walk, QStringList pending)
{
    while (!pending.isEmpty() && !walk.failed) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!walk.resolved.isEmpty())
                walk.resolved.removeLast();
            continue;
        }
        walk.resolved.append(part);
        if (walk.missing)
            continue;
        const QString candidate = confinementJoin(walk.resolved);
        // One lstat per component: a name that lstat finds and that is no
        // link exists, and QFileInfo would build its cache for each.
        struct stat status;
        const bool exists = ::lstat(QFile::encodeName(candidate).constData(), &status) == 0;
        if (exists && S_ISLNK(status.st_mode)) {
            walk.resolved.removeLast();
            const QString target = confinementReadLink(candidate);
            if (++walk.links > 40 || target.isEmpty()) {
                walk.failed = true;
                break;
            }
            if (target.startsWith(QLatin1Char('/')))
                walk.resolved.clear();
            pending = target.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
            continue;
        }
        walk.missing = !exists;
    }
}

ConfinementWalk confinementWalkOf(const QString &absolutePath)
{
    ConfinementWalk walk;
    confinementWalk(walk, absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    return walk;
}

// The physical path of joined, a cleaned path that equals the walked folder
// or lies below it: the walk goes on over the components below the folder.
QString confinementPhysicalBelow(ConfinementWalk walk, const QString &folder, const QString &joined)
{
    if (joined.size() > folder.size())
        confinementWalk(walk, joined.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts));
    return walk.path();
}

// True when path equals folder (when allowed) or lies below it; both cleaned
// absolute paths.
bool confinementIsBelow(const QString &path, const QString &folder, bool allowSame)
{
    if (path == folder)
        return allowSame;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) && path.size() > prefix.size();
}

bool confinementIsDriveName(const QString &name)
{
    if (name.size() < 2 || name.at(1) != QLatin1Char(':'))
        return false;
    const QChar c = name.at(0);
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

namespace vq {

QString resolveInside(const QString &baseDir, const QString &relative)
{
    if (baseDir.isEmpty() || relative.isEmpty())
        return QString();
    if (relative.contains(QChar(0)) || relative.contains(QLatin1Char('\\')))
        return QString();
    if (relative.startsWith(QLatin1Char('/')) || confinementIsDriveName(relative))
        return QString();

    const QString base = QDir::cleanPath(QDir(baseDir).absolutePath());
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + relative);
    if (!confinementIsBelow(joined, base, false))
        return QString();

    const ConfinementWalk baseWalk = confinementWalkOf(base);
    const QString physicalBase = baseWalk.path();
    const QString physicalJoined = confinementPhysicalBelow(baseWalk, base, joined);
    if (physicalBase.isEmpty() || physicalJoined.isEmpty()
        || !confinementIsBelow(physicalJoined, physicalBase, false))
        return QString();
    return joined;
}

bool isInsideDir(const QString &path, const QDir &folder)
{
    if (path.contains(QChar(0)))
        return false;
    const QString base = QDir::cleanPath(folder.absolutePath());
    const QString joined = QDir::isAbsolutePath(path)
                               ? QDir::cleanPath(path)
                               : QDir::cleanPath(base + QLatin1Char('/') + path);
    if (!confinementIsBelow(joined, base, true))
        return false;
    const ConfinementWalk baseWalk = confinementWalkOf(base);
    const QString physicalBase = baseWalk.path();
    const QString physicalJoined = confinementPhysicalBelow(baseWalk, base, joined);
    return !physicalBase.isEmpty() && !physicalJoined.isEmpty()
           && confinementIsBelow(physicalJoined, physicalBase, true);
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

bool isSameFolder(const QString &a, const QString &b)
{
    const QString cleanA = QDir::cleanPath(QDir(a).absolutePath());
    const QString cleanB = QDir::cleanPath(QDir(b).absolutePath());
    if (cleanA == cleanB)
        return true;
    const QString canonicalA = QFileInfo(cleanA).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(cleanB).canonicalFilePath();
}

QString resolveEntryInside(const QString &baseDir, const QString &relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return QString();
    QString path = relative;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (!isPlainFileName(name))
        return QString();
    const QString folder = slash < 0 ? QDir::cleanPath(QDir(baseDir).absolutePath())
                                     : resolveInside(baseDir, path.left(slash));
    if (folder.isEmpty() || !isInsideDir(folder, QDir(baseDir)))
        return QString();
    return folder + QLatin1Char('/') + name;
}

} // namespace vq
