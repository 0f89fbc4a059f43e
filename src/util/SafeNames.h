#ifndef VQ_SAFENAMES_H
#define VQ_SAFENAMES_H

#include <QString>

namespace vq {

// The name with every character replaced by one ASCII character (same length):
// blanks and control characters become "_", printable ASCII stays, letters
// with diacritics become their base letter, anything else "_". Works on one
// name component; separators pass through unchanged.
QString safeFileName(const QString &name);

// A path in the folder of path under which a new file can be created: the
// file name made safe, numbered (uniqueFileName) when that name is taken.
QString safeUniqueFilePath(const QString &path);

// Renames the file to the safe form of its name (numbered when that is
// taken). Returns the file's name afterwards (unchanged when it was already
// safe), or an empty string when the rename failed.
QString renameToSafeFileName(const QString &path);
// The page number of a page image name ("..._page_12.png",
// "..._page_12_without_text-0003.png"), or -1.
int pageNumberFromImageName(const QString &name);

} // namespace vq

#endif
