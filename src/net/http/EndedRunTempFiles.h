#ifndef VQ_ENDEDRUNTEMPFILES_H
#define VQ_ENDEDRUNTEMPFILES_H

#include <QStringList>

namespace vq {

// What runs of the program that ended without tidying up (killed, crashed,
// switched off) left in the system's temporary folder: the partial
// downloads that createUniqueTempFile made, "VQ<pid>_<ms>[_<n>]" with the
// suffixes the program gives them, and the copies of resource archives,
// "VQ<pid>_XXXXXX.zip".

// Removes every such file whose run has ended: a name of exactly that form,
// a plain file of this user with no other name (never a link, a folder or
// another user's file), made under a process id that no running process of
// this program has now (none runs under it, or one of another user or of
// another program), and that no process holds open. The files of this run
// always stay, the partial files that its downloads keep for a resume among
// them. Without /proc nothing is removed. Returns the paths removed.
QStringList removeEndedRunTempFiles();

// Runs removeEndedRunTempFiles on a worker thread, unless it runs already;
// the start-up calls it, so that the window does not wait for the folder.
void startEndedRunTempFileSweep();

} // namespace vq

#endif
