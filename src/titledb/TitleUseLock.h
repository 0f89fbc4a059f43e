#ifndef VQ_TITLEUSELOCK_H
#define VQ_TITLEUSELOCK_H

#include <QString>

namespace vq {

// A running copy that has a title open for writing says so to the user's
// other copies by a shared lock (flock) on a file of its own in the user's
// runtime folder, named by the title file's device and inode. SQLite's own
// write lock goes for a moment at each commit, and a second copy opening
// the title then would take it for writing too; this lock stays for as long
// as the title is open, and goes with the process.
//
// Nothing here opens the title file: closing any descriptor of it would
// drop every POSIX lock the process holds on it, SQLite's among them.
namespace TitleUseLock {

// Holds the lock for the title file; false when it could not be had.
bool hold(const QString &path);
// Lets go of the lock that hold took for the path.
void release(const QString &path);
// Whether another running copy of the user holds the lock for the title
// file; the locks of this process are its own.
bool heldElsewhere(const QString &path);

} // namespace TitleUseLock

} // namespace vq

#endif
