#include "util/MadeFolders.h"

#include "util/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

bool MadeFolders::make(const QString &path)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    // The missing part of the path, the outermost folder first.
    QStringList missing;
    for (QString at = target; !isPathTaken(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString &folder : qAsConst(missing)) {
        const QByteArray encoded = QFile::encodeName(folder);
        if (::mkdir(encoded.constData(), 0777) == 0) {
            struct stat status;
            if (::lstat(encoded.constData(), &status) == 0 && S_ISDIR(status.st_mode))
                made.append({folder, status.st_dev, status.st_ino});
        } else if (errno != EEXIST || !QFileInfo(folder).isDir()) {
            return false;
        }
    }
    return QFileInfo(target).isDir();
}

void MadeFolders::removeEmpty()
{
    for (int i = made.size() - 1; i >= 0; --i) {
        const QByteArray encoded = QFile::encodeName(made.at(i).path);
        struct stat status;
        // rmdir takes only an empty folder and never follows a link.
        if (::lstat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode)
            || status.st_dev != made.at(i).device || status.st_ino != made.at(i).inode
            || ::rmdir(encoded.constData()) != 0)
            break;
    }
    made.clear();
}

} // namespace vq
