// Cutting a title file list down to the files that a local copy of the title
// folder lacks.

#include "titles/TitleFileList.h"
#include "titles/TitleFileListMatch.h"

#include <QSet>

namespace vq {

bool TitleFileList::hasPlainFileInFolder(const TitleLocalFileMap &local, const QString &prefix)
{
    for (auto it = local.constBegin(); it != local.constEnd(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        QString rest = it.value().mid(prefix.size());
        if (rest == QLatin1String("swfplay.html"))
            continue;
        if (!rest.replace(QLatin1Char('\\'), QLatin1Char('/')).contains(QLatin1Char('/')))
            return true;
    }
    return false;
}

void TitleFileList::removePresent(const TitleLocalFileMap &local)
{
    QVector<bool> present(files.size());
    for (int i = 0; i < files.size(); ++i) {
        const QByteArray &path = files.at(i).path;
        present[i] = titleEntryIsPresent(local, QString::fromUtf8(path).toLower(), path);
    }
    titleRemoveMarkedEntries(files, present);
}

void TitleFileList::removePresentForUpgrade(const TitleLocalFileMap &local, const QList<QStringList> &groups,
                                            const QHash<QString, quint8> &folders,
                                            const QList<TitleFileEntry> &reference)
{
    const QStringList lower = titleEntryLowerPaths(files);
    QVector<bool> marked(files.size(), false);
    for (int i = 0; i < files.size(); ++i) {
        // Files at the top of the folder (the icon, the database's own) are
        // always fetched again.
        marked[i] = files.at(i).path.contains('/') && titleEntryIsPresent(local, lower.at(i), files.at(i).path);
    }
    // A group or a whole-folder exercise with a member missing here is
    // fetched whole, so that its files come from one version.
    for (const QStringList &group : groups) {
        for (const QString &member : group) {
            if (local.contains(member))
                continue;
            const QSet<QString> members(group.begin(), group.end());
            for (int i = 0; i < files.size(); ++i) {
                if (marked.at(i) && members.contains(lower.at(i)))
                    marked[i] = false;
            }
            break;
        }
    }
    for (auto folder = folders.constBegin(); folder != folders.constEnd(); ++folder) {
        if (!titleIsWholeFolderFlag(folder.value()))
            continue;
        const QString prefix = titleExerciseFolderPrefix(folder.key());
        for (int r = reference.size() - 1; r >= 0; --r) {
            const QString path = QString::fromUtf8(reference.at(r).path).toLower();
            if (!titleEntryLiesInFolder(path, prefix) || local.contains(path))
                continue;
            for (int i = 0; i < files.size(); ++i) {
                if (marked.at(i) && titleEntryLiesInFolder(lower.at(i), prefix))
                    marked[i] = false;
            }
            break;
        }
    }
    titleRemoveMarkedEntries(files, marked);
}

void TitleFileList::promoteWholeFolders(const TitleLocalFileMap &local, const QHash<QString, quint8> &folders)
{
    const QStringList lower = titleEntryLowerPaths(files);
    for (auto folder = folders.constBegin(); folder != folders.constEnd(); ++folder) {
        const QString prefix = titleExerciseFolderPrefix(folder.key());
        if (!titleIsWholeFolderFlag(folder.value()) || !hasPlainFileInFolder(local, prefix))
            continue;
        for (int i = 0; i < files.size(); ++i) {
            if (titleEntryLiesInFolder(lower.at(i), prefix) && !titleEntryIsFolderVideo(lower.at(i)))
                files[i].kind = TitleFileKind::Base;
        }
    }
}

} // namespace vq
