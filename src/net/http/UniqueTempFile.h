#ifndef VQ_UNIQUETEMPFILE_H
#define VQ_UNIQUETEMPFILE_H

#include <QString>

class QFile;

namespace vq {

// A new, empty file "VQ<pid>_<ms>[_<n>]<suffix>" in the system's temporary
// folder, opened read-write; null when none can be made. The file is
// created here and nowhere else (a name somebody else made in between, a
// file or a link, is skipped), readable and writable by its owner only.
// The caller owns the object and the file.
QFile *createUniqueTempFile(const QString &suffix);

// Opens a temporary file made earlier by createUniqueTempFile again for
// appending: only a plain file of this user, never through a link; null
// otherwise.
QFile *reopenOwnTempFile(const QString &path);

// The permission bits a new file gets from this process (0666 less the
// umask), read without setting the umask, which other threads rely on.
int newFileMode();

// Gives a finished temporary file, still open, the mode of a new file
// (newFileMode) before it moves into a folder that others read: it was
// owner-only while it was written. False when the mode cannot be set.
bool giveNewFileMode(QFile &file);

// Drops the temporary file object (null afterwards), removing the file from
// disk when asked; nothing for null.
void dropTempFile(QFile *&file, bool removeFromDisk);

} // namespace vq

#endif
