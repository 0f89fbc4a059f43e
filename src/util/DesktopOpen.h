#ifndef VQ_DESKTOPOPEN_H
#define VQ_DESKTOPOPEN_H

#include <QString>

namespace vq {

// Whether the desktop would run the file as a program instead of showing
// it: a file with an execute permission, a desktop launcher, a script that
// starts with "#!", or a file whose name ends in a program or script
// extension. A title's files reach the desktop only when this is false.
bool desktopWouldRun(const QString &path);

// Hands an existing local file to the desktop's application for its kind,
// with the wait cursor on while the desktop takes it. A file that the
// desktop would run (desktopWouldRun), or that does not exist, is refused:
// false, nothing started.
bool openFileOnDesktop(const QString &path);

} // namespace vq

#endif
