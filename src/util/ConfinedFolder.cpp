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

QString ConfinedFolder::resolve(const QString &relative) const
{
    const QString joined = joinedInside(relative);
    if (joined.isEmpty())
        return QString();
    const ConfinementWalk baseWalk = m_walk.missing ? confinementWalkOf(m_base) : m_walk;
    const QString physicalBase = baseWalk.path();
    const QString physicalJoined = confinementWalkBelow(baseWalk, m_base, joined).path();
    if (physicalBase.isEmpty() || physicalJoined.isEmpty()
        || !confinementIsBelow(physicalJoined, physicalBase, false))
        return QString();
    return joined;
}

QString ConfinedFolder::resolveUnlinked(const QString &relative) const
{
    const QString joined = joinedInside(relative);
    if (joined.isEmpty())
        return QString();
    ConfinementWalk walk = m_walk.missing ? confinementWalkOf(m_base) : m_walk;
    if (walk.failed)
        return QString();
    walk.linked = false;
    walk = confinementWalkBelow(walk, m_base, joined);
    // No link below the base: the physical path is the base's followed by
    // the same components, so it lies below the base as the text does.
    return walk.failed || walk.linked ? QString() : joined;
}

} // namespace vq
