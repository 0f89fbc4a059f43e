#include "titles/TitleFileListMatch.h"

#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace vq {

QString titleExerciseFolderPrefix(const QString &folder)
{
    return QStringLiteral("swf/") + folder + QLatin1Char('/');
}

bool titleEntryLiesInFolder(const QString &lowerPath, const QString &prefix)
{
    return lowerPath.startsWith(prefix);
}

bool titleEntryIsFolderVideo(const QString &lowerPath)
{
    return lowerPath.endsWith(QLatin1String(".flv")) || lowerPath.endsWith(QLatin1String(".f4v"));
}

bool titleIsWholeFolderFlag(quint8 flag)
{
    return (flag & 0x80) != 0;
}

QStringList titleEntryLowerPaths(const QList<TitleFileEntry> &entries)
{
    QStringList paths;
    paths.reserve(entries.size());
    for (const TitleFileEntry &entry : entries)
        paths.append(QString::fromUtf8(entry.path).toLower());
    return paths;
}

bool titleEntryIsPresent(const TitleLocalFileMap &local, const QString &lowerPath, const QByteArray &path)
{
    auto it = local.constFind(lowerPath);
    if (it == local.constEnd())
        return false;
    const QString asWritten = QString::fromUtf8(path);
    QString cleaned;
    for (; it != local.constEnd() && it.key() == lowerPath; ++it) {
        if (it.value() == asWritten)
            return true;
        if (cleaned.isNull())
            cleaned = QDir::cleanPath(asWritten);
        if (QDir::cleanPath(it.value()) == cleaned)
            return true;
    }
    return false;
}

void titleRemoveMarkedEntries(QList<TitleFileEntry> &entries, const QVector<bool> &marked)
{
    // Compacts in one pass: removing one by one would move the tail of a
    // large list again for every removal.
    int kept = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (marked.at(i))
            continue;
        if (kept != i)
            entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.erase(entries.begin() + kept, entries.end());
}

TitleLocalFileMap indexFolderFiles(const QString &folder)
{
    TitleLocalFileMap index;
    const QFileInfo base(folder);
    if (!base.isDir() || base.isSymLink())
        return index;
    const QString root = QDir::cleanPath(base.absoluteFilePath());
    const QDir rootDir(root);
    QStringList folders;
    QStringList files;
    collectFolderTree(root, folders, files);
    for (const QString &path : qAsConst(files)) {
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (target.isEmpty() || !info.isFile() || !isInsideDir(target, rootDir))
                continue;
        }
        if (!path.startsWith(root + QLatin1Char('/')))
            continue;
        const QString relative = path.mid(root.size() + 1);
        index.insert(relative.toLower(), relative);
    }
    return index;
}

} // namespace vq
