#ifndef VQ_TITLEUSELOCK_H
#define VQ_TITLEUSELOCK_H

#include <QString>

namespace vq {

// A running copy that has a title open for writing says so to the user's
// other copies by a shared lock (flock) on a file of its own, named by the
// title file's device and inode, in each of the program's lock folders it
// can use: one below the user's state folder, which every copy of the user
// finds whatever its session's environment, and one in the runtime folder
// that XDG_RUNTIME_DIR names. Each is an owner-only folder of this user;
// a folder anyone else could have made or entered (the shared temporary
// folder's "runtime-<user>") is never used. SQLite's own write lock goes
// for a moment at each commit, and a second copy opening the title then
// would take it for writing too; this lock stays for as long as the title
// is open, and goes with the process.
//
// Nothing here opens the title file: closing any descriptor of it would
// drop every POSIX lock the process holds on it, SQLite's among them.
// A copy takes the lock (hold, holdUnlessHeldElsewhere) only while it holds
// SQLite's write lock on the title: no two copies take it at once.
namespace TitleUseLock {

// Holds the lock for the title file; false when it could be had in no
// lock folder: other copies would not hear that the title is open.
bool hold(const QString &path);
// Whether hold found the lock held by this process for the path already,
// took it now, or could have it in no lock folder.
enum class Held { Already, Now, Not };
// heldElsewhere and, when no other copy holds the lock, hold, with one look
// at the lock folders: elsewhere tells the first answer (nothing is held
// then).
Held holdUnlessHeldElsewhere(const QString &path, bool *elsewhere);
// Lets go of the lock that hold took for the path.
void release(const QString &path);
// Whether another running copy of the user holds the lock for the title
// file; the locks of this process are its own.
bool heldElsewhere(const QString &path);

} // namespace TitleUseLock

} // namespace vq

#endif
