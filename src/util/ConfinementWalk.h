#ifndef VQ_CONFINEMENTWALK_H
#define VQ_CONFINEMENTWALK_H

#include <QString>
#include <QStringList>

namespace vq {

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
    bool linked = false;   // a symbolic link was met on the way
    int links = 0;

    QString path() const;
};

// Walks the components of pending on from where walk stands.
void confinementWalk(ConfinementWalk &walk, QStringList pending);
ConfinementWalk confinementWalkOf(const QString &absolutePath);
// The walk of joined, a cleaned path that equals the walked folder or lies
// below it: the walk goes on over the components below the folder.
ConfinementWalk confinementWalkBelow(ConfinementWalk walk, const QString &folder, const QString &joined);
// True when path equals folder (when allowed) or lies below it; both cleaned
// absolute paths.
bool confinementIsBelow(const QString &path, const QString &folder, bool allowSame);
// True for "C:..." and the like.
bool confinementIsDriveName(const QString &name);

} // namespace vq

#endif
