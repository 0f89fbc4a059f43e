// The filters of a title file list that read the title's media inventory:
// what the title uses, what its local copies hold and what the program's
// built-in exercise archives can give without a download.

#include "titles/TitleFileList.h"
#include "titles/TitleFileListMatch.h"

#include "titledb/TitleMediaList.h"
#include "util/PathConfinement.h"
#include "util/ResourceZip.h"

#include <QDir>
#include <QSet>
#include <QTemporaryFile>   // ResourceZip's inline constructor needs the complete type

namespace vq {

namespace {

const int inventoryInFirst = 1;
const int inventoryInSecond = 2;

// The position of the "/" that ends the exercise folder of a lower-cased
// path ("swf/<folder>/..."), -1 when the path names none.
int inventoryExerciseSlash(const QString &lowerPath)
{
    if (!lowerPath.startsWith(QLatin1String("swf/")))
        return -1;
    const int slash = lowerPath.indexOf(QLatin1Char('/'), 4);
    return slash >= 5 ? slash : -1;
}

bool inventoryKeepsEntry(const QString &path, const TitleMediaList &media)
{
    if (!path.contains(QLatin1Char('/')))
        return true;
    const QString lower = path.toLower();
    const int slash = inventoryExerciseSlash(lower);
    if (slash < 0)
        return media.containsFileName(path);
    const quint8 flag = media.exerciseFolders.value(lower.mid(4, slash - 4), 0);
    if (titleIsWholeFolderFlag(flag))
        return true;
    return flag != 0 && media.containsFileName(path);
}

// Members of a group or folder still needed: when no one copy holds them
// all, the title would mix files of two copies, so all of them are fetched.
void inventoryMarkGroups(const QList<QStringList> &groups, const QStringList &lower,
                         const QVector<int> &bits, QVector<bool> &needed)
{
    QHash<QString, QList<int>> byPath;
    for (int i = 0; i < lower.size(); ++i) {
        if (bits.at(i) != (inventoryInFirst | inventoryInSecond))
            byPath[lower.at(i)].append(i);
    }
    for (const QStringList &group : groups) {
        QList<int> members;
        for (const QString &path : QSet<QString>(group.begin(), group.end()))
            members += byPath.value(path);
        if (members.isEmpty())
            continue;
        int common = inventoryInFirst | inventoryInSecond;
        for (int i : qAsConst(members))
            common &= bits.at(i);
        if (common == 0) {
            for (int i : qAsConst(members))
                needed[i] = true;
        }
    }
}

void inventoryMarkWholeFolders(const QHash<QString, quint8> &folders, const TitleLocalFileMap &first,
                               const QStringList &lower, const QVector<int> &bits, QVector<bool> &needed)
{
    for (auto folder = folders.constBegin(); folder != folders.constEnd(); ++folder) {
        if (!titleIsWholeFolderFlag(folder.value()))
            continue;
        const QString prefix = titleExerciseFolderPrefix(folder.key());
        QList<int> members;
        bool allInFirst = true;
        bool allInSecond = true;
        for (int i = 0; i < lower.size(); ++i) {
            if (bits.at(i) == (inventoryInFirst | inventoryInSecond) || !titleEntryLiesInFolder(lower.at(i), prefix))
                continue;
            members.append(i);
            allInFirst = allInFirst && (bits.at(i) & inventoryInFirst);
            allInSecond = allInSecond && (bits.at(i) & inventoryInSecond);
        }
        if (allInFirst)
            continue;
        // The second copy holds the whole exercise and the first one holds
        // no more than its player page: the first copy is simply not there.
        if (allInSecond && !TitleFileList::hasPlainFileInFolder(first, prefix))
            continue;
        for (int i : qAsConst(members))
            needed[i] = true;
    }
}

} // namespace

void TitleFileList::setDefaultBaseFiles(const TitleMediaList &media)
{
    // Nominal sizes: the real ones are known only from a manifest.
    files.clear();
    TitleFileEntry icon;
    icon.path = "index.png";
    icon.size = 100000;
    icon.kind = TitleFileKind::Base;
    files.append(icon);
    QStringList players;
    media.swfplayPaths(players);
    for (const QString &player : qAsConst(players)) {
        TitleFileEntry entry;
        entry.path = player.toUtf8();
        entry.size = 1500;
        entry.kind = TitleFileKind::Base;
        files.append(entry);
    }
}

void TitleFileList::removePresentInCopies(const TitleLocalFileMap &first, const TitleLocalFileMap &second,
                                          const TitleMediaList *media)
{
    const QStringList lower = titleEntryLowerPaths(files);
    QVector<int> bits(files.size(), 0);
    for (int i = 0; i < files.size(); ++i) {
        const QByteArray &path = files.at(i).path;
        bits[i] = (titleEntryIsPresent(first, lower.at(i), path) ? inventoryInFirst : 0)
                  | (titleEntryIsPresent(second, lower.at(i), path) ? inventoryInSecond : 0);
    }
    QVector<bool> needed(files.size(), false);
    if (media) {
        inventoryMarkGroups(media->fileGroups, lower, bits, needed);
        inventoryMarkWholeFolders(media->exerciseFolders, first, lower, bits, needed);
    }
    QVector<bool> remove(files.size(), false);
    for (int i = 0; i < files.size(); ++i) {
        if (bits.at(i) == (inventoryInFirst | inventoryInSecond))
            remove[i] = true;
        else if (media && bits.at(i) != 0 && !needed.at(i) && files.at(i).path.contains('/'))
            remove[i] = true;
    }
    titleRemoveMarkedEntries(files, remove);
}

void TitleFileList::keepUsedFiles(const TitleMediaList &media)
{
    QVector<bool> unused(files.size(), false);
    for (int i = 0; i < files.size(); ++i)
        unused[i] = !inventoryKeepsEntry(QString::fromUtf8(files.at(i).path), media);
    titleRemoveMarkedEntries(files, unused);
}

void TitleFileList::unpackBuiltInFiles(const TitleMediaList &media)
{
    if (files.isEmpty() || name.indexOf('/', 1) < 0)
        return;
    const QString folder = titleFolder();
    if (folder.isEmpty())
        return;
    QStringList templates;
    QVector<int> templateOf(files.size(), -1);
    for (int i = files.size() - 1; i >= 0; --i) {
        const TitleFileEntry &entry = files.at(i);
        const QString archive = media.html5TemplateOf(QString::fromUtf8(entry.path), entry.size, entry.md5);
        if (archive.isEmpty())
            continue;
        if (!templates.contains(archive))
            templates.append(archive);
        templateOf[i] = templates.indexOf(archive);
    }
    QVector<bool> done(files.size(), false);
    for (int t = templates.size() - 1; t >= 0; --t) {
        ResourceZip zip;
        zip.open(html5ExcZipPath(templates.at(t)));
        for (int i = files.size() - 1; i >= 0; --i) {
            if (templateOf.at(i) != t)
                continue;
            const QString path = QString::fromUtf8(files.at(i).path);
            const int second = path.indexOf(QLatin1Char('/'), path.indexOf(QLatin1Char('/')) + 1);
            if (second < 0)
                continue;
            // The archive's file goes only where the entry's own path
            // would put it inside the title folder.
            const QString target = resolveInside(folder, path);
            const QString targetFolder = resolveInside(folder, path.left(second));
            if (target.isEmpty() || targetFolder.isEmpty() || !target.startsWith(targetFolder + QLatin1Char('/')))
                continue;
            done[i] = zip.extractFile(path.mid(second + 1), QDir(targetFolder));
        }
        zip.close();
    }
    titleRemoveMarkedEntries(files, done);
}

} // namespace vq
