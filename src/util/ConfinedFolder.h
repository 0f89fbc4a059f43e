#ifndef VQ_CONFINEDFOLDER_H
#define VQ_CONFINEDFOLDER_H

#include "util/ConfinementWalk.h"

#include <QString>

namespace vq {

// A base folder against which many relative paths of outside origin are
// resolved, with the checks of resolveInside: the base folder's own
// components are walked once, when it is made, and for each path only the
// components below it. For a run over a folder that the program itself chose
// (the open title's folder, the folder of a copy); a base that does not exist
// yet is walked again for each path, since it may be made meanwhile.
class ConfinedFolder
{
public:
    explicit ConfinedFolder(const QString &baseDir);

    // The cleaned absolute base folder; empty for an empty base.
    QString base() const { return m_base; }
    // As resolveInside(baseDir, relative).
    QString resolve(const QString &relative) const;
    // As resolve, and empty also when a component below the base folder is
    // a symbolic link (one that stays inside too): for a file that is read
    // and never through a link.
    QString resolveUnlinked(const QString &relative) const;
    // What the walk of a resolved path met on its way.
    struct Walked {
        bool exists = false;   // the path names something, links followed
        bool linked = false;   // a component below the base is a link
    };
    // As resolve, telling what the walk met: one look at each component
    // gives the answer and whether the path exists, so that a caller need
    // not look again.
    QString resolve(const QString &relative, Walked *walked) const;
    // As isInsideDir(path, base): an absolute path or one relative to the
    // base lies inside it or is the base itself, links resolved.
    bool contains(const QString &path) const;

private:
    QString joinedInside(const QString &relative) const;
    ConfinementWalk baseWalk() const;
    bool physicallyBelow(const QString &joined, bool allowSame) const;

    QString m_base;
    ConfinementWalk m_walk;
};

} // namespace vq

#endif
