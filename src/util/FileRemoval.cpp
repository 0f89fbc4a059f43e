/*
 * Removes a file by its path through forceRemove, returning that call's result.
 */
#include "util/FileNames.h"

#include <QFile>

namespace vq {

bool removeFile(const QString &path)
{
    QFile file(path);
    return forceRemove(file);
}

} // namespace vq
