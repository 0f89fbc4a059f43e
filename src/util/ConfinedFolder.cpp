#include "util/ConfinedFolder.h"

#include <QChar>
#include <QDir>

namespace vq {

ConfinedFolder::ConfinedFolder(const QString &baseDir)
{
    if (baseDir.isEmpty())
        return;
    m_base = QDir::cleanPath(QDir(baseDir).absolutePath());
    m_walk = confinementWalkOf(m_base);
}

// The cleaned path of relative below the base, before any link is looked at;
// empty when its text alone already leaves the base or names it.
QString ConfinedFolder::joinedInside(const QString &relative) const
{
    if (m_base.isEmpty() || relative.isEmpty())
        return QString();
    if (relative.contains(QChar(0)) || relative.contains(QLatin1Char('\\')))
        return QString();
    if (relative.startsWith(QLatin1Char('/')) || confinementIsDriveName(relative))
        return QString();
    const QString joined = QDir::cleanPath(m_base + QLatin1Char('/') + relative);
    return confinementIsBelow(joined, m_base, false) ? joined : QString();
}

// The base's own walk; made again while the base is missing.
ConfinementWalk ConfinedFolder::baseWalk() const
{
    return m_walk.missing ? confinementWalkOf(m_base) : m_walk;
}

// True when joined, a cleaned absolute path at or below the base by its
// text, stays so once the links of its existing part are followed.
bool ConfinedFolder::physicallyBelow(const QString &joined, bool allowSame) const
{
    const ConfinementWalk base = baseWalk();
    const QString physicalBase = base.path();
    const QString physicalJoined = confinementWalkBelow(base, m_base, joined).path();
    return !physicalBase.isEmpty() && !physicalJoined.isEmpty()
           && confinementIsBelow(physicalJoined, physicalBase, allowSame);
}

QString ConfinedFolder::resolve(const QString &relative) const
{
    const QString joined = joinedInside(relative);
    return !joined.isEmpty() && physicallyBelow(joined, false) ? joined : QString();
}

QString ConfinedFolder::resolve(const QString &relative, Walked *walked) const
{
    *walked = Walked();
    const QString joined = joinedInside(relative);
    if (joined.isEmpty())
        return QString();
    ConfinementWalk base = baseWalk();
    base.linked = false;
    const QString physicalBase = base.path();
    const ConfinementWalk walk = confinementWalkBelow(base, m_base, joined);
    const QString physicalJoined = walk.path();
    if (physicalBase.isEmpty() || physicalJoined.isEmpty() || !confinementIsBelow(physicalJoined, physicalBase, false))
        return QString();
    walked->exists = !walk.missing;
    walked->linked = walk.linked;
    return joined;
}

QString ConfinedFolder::resolveUnlinked(const QString &relative) const
{
    const QString joined = joinedInside(relative);
    if (joined.isEmpty())
        return QString();
    ConfinementWalk walk = baseWalk();
    if (walk.failed)
        return QString();
    walk.linked = false;
    walk = confinementWalkBelow(walk, m_base, joined);
    // No link below the base: the physical path is the base's followed by
    // the same components, so it lies below the base as the text does.
    return walk.failed || walk.linked ? QString() : joined;
}

bool ConfinedFolder::contains(const QString &path) const
{
    if (m_base.isEmpty() || path.contains(QChar(0)))
        return false;
    const QString joined = QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                                      : QDir::cleanPath(m_base + QLatin1Char('/') + path);
    return confinementIsBelow(joined, m_base, true) && physicallyBelow(joined, true);
}

} // namespace vq
