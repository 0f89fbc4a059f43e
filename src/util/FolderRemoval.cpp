#include "util/Folders.h"

#include "util/FileNames.h"

#include <QDir>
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

void clearFolderExcept(const QString &folder, const QString &keepName)
{
    const QFileInfo base(folder);
    if (!base.isDir() || base.isSymLink())
        return;
    const QDir dir(base.absoluteFilePath());
    const QString keep = QDir::cleanPath(keepName);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Only names of this folder are removed, each as what it is: a link
        // (to a file or a folder) goes as a link.
        const QString path = resolveEntryInside(dir.absolutePath(), entry.fileName());
        if (path.isEmpty())
            continue;
        if (entry.isSymLink() || !entry.isDir()) {
            if (entry.fileName() != keep)
                removeFile(path);
            continue;
        }
        removeDirRecursive(path);
    }
}

} // namespace vq
