#include "util/ConfinementWalk.h"

#include <QByteArray>
#include <QFile>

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

} // namespace

namespace vq {

QString ConfinementWalk::path() const
{
    return failed ? QString() : confinementJoin(resolved);
}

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
            walk.linked = true;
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

ConfinementWalk confinementWalkBelow(ConfinementWalk walk, const QString &folder, const QString &joined)
{
    if (joined.size() > folder.size())
        confinementWalk(walk, joined.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts));
    return walk;
}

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

} // namespace vq
