#ifndef VQ_SOLUTIONLOCK_H
#define VQ_SOLUTIONLOCK_H

#include <QString>

namespace vq {

// A teacher's lock on the solution buttons of one title for one user, kept
// in the settings store. Times are local, "yyyy-MM-dd HH:mm:ss", either may
// be empty.
class SolutionLock
{
public:
    QString kind;
    QString lockEnd;
    QString lockStart;

    // The title key: the last two parts (folder and file name) of the
    // title's path, backslashes read as "/"; empty when the path has no
    // folder part.
    static QString titleKey(const QString &titlePath);
    // The record known for the title and user; false when none is known.
    static bool lookup(const QString &titleKey, const QString &login, SolutionLock &lock);
    static void store(const QString &titleKey, const QString &login, const SolutionLock &lock);
    // Whether solutions may run at now (same text form): a lock of kind "S"
    // holds unless its end lies before now or its start after now.
    bool allowsAt(const QString &now) const;
};

} // namespace vq

#endif
