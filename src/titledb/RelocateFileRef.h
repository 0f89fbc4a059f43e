#ifndef VQ_RELOCATEFILEREF_H
#define VQ_RELOCATEFILEREF_H

#include "titledb/FileItemCache.h"

namespace vq {

// Brings the files of an item record whose files lie in the other storage
// (title folder versus its home copy) into the storage in use now and
// rewrites the record to name the copies: src (a file goes to the "user_"
// folder of its kind, an exercise file takes its whole folder along),
// highresImg and, for the kinds that do not show src, prevImg.
// The record changes only when every file was copied; otherwise it stays as
// it was and still names the other storage. The home flag switches only
// when a file was copied: a record that names no file of the other storage
// keeps its flag. False when a file could not be copied.
bool relocateFileRef(FileItemCache &record);

} // namespace vq

#endif
