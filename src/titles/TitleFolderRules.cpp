/*
 * Decides whether a title path or folder meets the rules for titles, and deletes a single folder
 * entry. The functions share no state and do not call one another, so a caller must ask the
 * questions before it removes anything.
 */
#include "titles/TitleFolderRules.h"

#include "titles/CommonDocIndexData.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vq {

bool isPlainTitlePath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() != 2 || path.contains(QLatin1Char('\\')))
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.trimmed() != part)
            return false;
    }
    // The length test refuses a bare ".vq": "a/b.vq" passes, "a/.vq" does not.
    return parts.at(1).endsWith(QLatin1String(".vq"), Qt::CaseInsensitive) && parts.at(1).size() > 3;
}

bool isRemovableTitleFolder(const QString &folder, const QString &documentsPath)
{
    const QFileInfo info(folder);
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return false;
    // Comparing the parent admits direct children only: under /docs, /docs/a passes and /docs/a/b
    // does not.
    return QDir(info.absolutePath()) == QDir(documentsPath) && isInsideDir(info.absoluteFilePath(), QDir(documentsPath));
}

bool removeListedFolder(const QString &folder)
{
    // Listed without following links; a link met now goes as a link.
    if (QFileInfo(folder).isSymLink())
        return QFile::remove(folder);
    return removeDirRecursive(folder);
}

// The exception goes by pointer, so a second record of the same folder still counts.
bool folderHoldsOtherTitle(const QList<CommonDocIndexData *> &records, const CommonDocIndexData *except,
                           const QString &folder)
{
    for (const CommonDocIndexData *other : records) {
        if (other != except && QDir(other->dir.absolutePath()) == QDir(folder))
            return true;
    }
    return false;
}

} // namespace vq
