#ifndef VQ_USERSTATEFOLDER_H
#define VQ_USERSTATEFOLDER_H

#include <QString>

namespace vq {

// The user's own folder for what the program keeps about its work between
// runs, under the XDG base directories: $XDG_STATE_HOME/Quorvel/Folvex
// (~/.local/state/Quorvel/Folvex when the variable is unset or no absolute
// path), with the subfolder below it when one is named. What the program
// makes of it is made owner-only (0700); the folder is used only when it is
// a folder of this user, no link, that nobody else may write or read, so
// that nothing another user can write is ever taken for the program's own
// records. A folder that had to be made owner-only (left open to others by
// a "chmod -R" or a restore), or one below such a folder, may hold what
// another user put there in the program's own form: the folder returned is
// then a new one, the old one set aside whole beside it
// ("<folder>.odlozeno-<time>"), unread and with nothing of it removed.
// Empty when it cannot be made so.
QString userStateFolder(const QString &subfolder = QString());

// The same folder for what must change nothing of the program's folders
// there: only when each of them, from the one of the organisation down, is
// already an owner-only folder of this user, no link (those missing made
// so); empty otherwise, with nothing turned owner-only or set aside. What
// lies below a folder that was open to others is judged by the look-up of
// the folder that holds it, which must find that folder as it was.
QString userStateFolderAsFound(const QString &subfolder);

} // namespace vq

#endif
