#include "util/Folders.h"

#include "util/FileNames.h"

#include <QFile>
#include <QFileInfo>

namespace vq {

bool removeDirRecursive(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link in place of the folder goes as a link; what it points at stays.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(folder);
    QStringList folders;
    QStringList files;
    collectFolderTree(folder, folders, files);
    bool removed = true;
    for (const QString &file : files)
        removed = removeFile(file) && removed;
    for (const QString &sub : folders) {
        if (QFileInfo(sub).absoluteFilePath() != info.absoluteFilePath())
            removed = QDir().rmdir(sub) && removed;
    }
    return QDir().rmdir(info.absoluteFilePath()) && removed;
}

} // namespace vq
