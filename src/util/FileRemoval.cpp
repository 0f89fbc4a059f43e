#include "util/FileNames.h"

#include <QFile>

namespace vq {

void removeFile(const QString &path)
{
    QFile file(path);
    forceRemove(file);
}

} // namespace vq
