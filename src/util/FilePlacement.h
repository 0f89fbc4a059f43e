#ifndef VQ_FILEPLACEMENT_H
#define VQ_FILEPLACEMENT_H

#include <QString>

class QFile;

namespace vq {

// What became of a file moved into a folder that others share.
enum class FileMove {
    Moved,   // the file lies at its name
    Taken,   // the name holds something that stays: a file not to be
             // replaced, a link, a folder; nothing was changed there
    Failed   // refused or not possible; nothing was changed there
};

// Moves a finished file (open, written whole) to path inside folder, so that
// the name shows either what it held before or the whole new file, never a
// part of it and never through a link:
// - path (absolute, or relative to folder) is resolved with
//   resolveEntryInside when the move is made: its folder part stays inside
//   folder (missing folders are made), its last part is a plain name;
// - a plain file at the name is replaced when replace is set and otherwise
//   stays (Taken), also one that appears meanwhile; a link or anything else
//   there always stays;
// - on the same file system the file itself is renamed there; from another
//   one its bytes go into a new file beside the name (".folvex-download-"
//   and eight hexadecimal digits after the name), made without following
//   links, which reaches the disk and is then renamed, and the finished file
//   is removed.
// Until the rename the name keeps what it had; what this made on the way is
// gone again on failure, and the finished file is then left where it was.
// The file object is closed at the end; after a move its name no longer
// names the file.
FileMove moveFileInside(QFile &finished, const QString &folder, const QString &path, bool replace);

} // namespace vq

#endif
