/*
 * Takes a snapshot of a file by name, which isUnchanged compares with a fresh look at the disk.
 */
#include "net/http/TmpFileInfo.h"

#include <QFile>
#include <QFileInfo>

namespace vq {

void TmpFileInfo::fill(const QFile &file)
{
    const QFileInfo info(file.fileName());
    path = file.fileName();
    size = info.size();
    modified = info.lastModified();
}

bool TmpFileInfo::isUnchanged() const
{
    const QFileInfo info(path);
    // A link is refused because size and time would be its target's.
    return info.isFile() && !info.isSymLink() && info.size() == size && info.lastModified() == modified;
}

} // namespace vq
