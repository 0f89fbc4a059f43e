#ifndef VQ_PATHCONFINEMENT_H
#define VQ_PATHCONFINEMENT_H

#include <QDir>
#include <QString>

namespace vq {

// Resolves a relative path that comes from outside the program (a title row,
// an archive entry, a manifest, a server's list, a page script) against a base
// folder. Returns the absolute cleaned path when the result lies strictly
// inside the base folder, otherwise an empty string. Refused are: empty names,
// absolute names ("/x", "//host/x"), drive-letter names ("C:x"), backslashes,
// NUL characters, names that leave the folder through "..", and names that
// leave it through a symbolic link that already exists (the existing part of
// the path is resolved as the system would resolve it). A name that resolves
// to the base folder itself ("", ".", "a/..") is refused too.
// Every path of such an origin goes through this before it is read, written,
// deleted or opened.
QString resolveInside(const QString &baseDir, const QString &relative);

// For a path that is about to be removed: its folder part goes through
// resolveInside (an empty folder part is the base folder itself) and its last
// part must be a plain name, which is not resolved, so that a link there is
// removed as a link and never followed. Empty when refused.
QString resolveEntryInside(const QString &baseDir, const QString &relative);

// True when the path lies inside the folder or is the folder itself. A
// relative path is taken relative to the folder. Both are cleaned ("a/../x")
// and their existing parts resolved through symbolic links before they are
// compared, so "a/../../x" and a link that points out of the folder lie
// outside, while a file named "..a.png" lies inside.
bool isInsideDir(const QString &path, const QDir &folder);

// True for one plain entry name of a folder: not empty, not "." or "..", and
// without "/", "\" or NUL.
bool isPlainFileName(const QString &name);

// The path of the file relative to the folder when it lies inside it at any
// depth, the paths compared as written (no link resolved); empty otherwise.
QString relativePathUnder(const QString &filePath, const QDir &folder);
// The same for a folder given by its path: two clean absolute paths are
// compared by their text, with no folder object made.
QString relativePathUnder(const QString &filePath, const QString &folder);

// The path made absolute and clean, as QDir would make it; an absolute path
// needs no folder object for that.
QString absoluteCleanPath(const QString &path);

// True when the two paths name the same folder, directly or through links.
bool isSameFolder(const QString &a, const QString &b);

} // namespace vq

#endif
