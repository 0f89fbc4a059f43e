#ifndef VQ_TITLEDATABASEPART_H
#define VQ_TITLEDATABASEPART_H

#include <QString>

class QFile;

namespace vq {

// The part of a title database that a download keeps at
// "<database>.tmp" until the next try goes on from its end. A part is only
// ever resumed, cut back or removed when it is a plain file of this user
// with no other name, the only kind the downloads make there.

// Opens the part at path for reading and writing as it is: the part an
// earlier try kept, or a new empty file. A link at that name is removed as
// a link, never followed; anything else there (a folder, a pipe, a device,
// another user's file, a file with a second name) is left untouched and
// null returned. The caller owns the object.
QFile *openTitleDatabasePart(const QString &path);

// Removes the part at path when it is such a plain file; anything else at
// that name stays as it is. True when no such part is there afterwards.
bool removeTitleDatabasePart(const QString &path);

} // namespace vq

#endif
