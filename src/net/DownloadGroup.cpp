#include "net/DownloadGroup.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "titledb/TitleContext.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vq {

namespace {

DownloadGroupKey downloadGroupKey(const QString &baseFolder, int homeMode, const QString &groupFolder,
                                  int webFilesId)
{
    return DownloadGroupKey{QDir(baseFolder + QLatin1Char('/') + groupFolder), webFilesId, homeMode};
}

QString downloadGroupTitleFile()
{
    return openTitle ? openTitle->fileName() : QString();
}

} // namespace

QList<DownloadGroup::Registered> &DownloadGroup::registry()
{
    static QList<Registered> entries;
    return entries;
}

int DownloadGroup::newestEntry(const DownloadGroupKey &key)
{
    const QList<Registered> &entries = registry();
    for (int i = entries.size() - 1; i >= 0; --i)
        if (entries.at(i).key == key)
            return i;
    return -1;
}

DownloadGroup::DownloadGroup(const QString &baseFolder, int homeMode, const QString &groupFolder, int webFilesId)
    : key(downloadGroupKey(baseFolder, homeMode, groupFolder, webFilesId))
{
    registry().append(Registered{key, this});
}

DownloadGroup::~DownloadGroup()
{
    leaveRegistry();
}

void DownloadGroup::leaveRegistry()
{
    const int index = newestEntry(key);
    if (index >= 0)
        registry()[index].group = nullptr;
}

QString DownloadGroup::folderOf(const QString &relativePath)
{
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    const int a = relativePath.indexOf(separator);
    if (a < 1)
        return QString();
    const int c = relativePath.indexOf(separator, a + 1);
    if (c <= a + 1)
        return QString();
    return relativePath.left(a) + QLatin1Char('/') + relativePath.mid(a + 1, c - a - 1);
}

int DownloadGroup::stateFor(const QString &path, int webFilesId)
{
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return 0;
    const int index = newestEntry(downloadGroupKey(titlecontext::docFolder(), titlecontext::homeModeSign(), folder, webFilesId));
    if (index < 0)
        return 0;
    return registry().at(index).group ? 1 : -1;
}

DownloadGroup *DownloadGroup::find(const QString &baseFolder, int homeMode, const QString &groupFolder,
                                   int webFilesId)
{
    const int index = newestEntry(downloadGroupKey(baseFolder, homeMode, groupFolder, webFilesId));
    return index < 0 ? nullptr : registry().at(index).group;
}

DownloadGroup *DownloadGroup::findFor(const QString &path, int webFilesId)
{
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return nullptr;
    return find(titlecontext::docFolder(), titlecontext::homeModeSign(), folder, webFilesId);
}

void DownloadGroup::finishNow(const QString &baseFolder, int homeMode, const QString &groupFolder, int webFilesId)
{
    DownloadGroup *group = find(baseFolder, homeMode, groupFolder, webFilesId);
    if (!group)
        return;
    group->markDone(-1);
    delete group;
}

void DownloadGroup::init(int count, const QString &temp, const QString &final)
{
    lastIndex = count - 1;
    doneFlags = QByteArray(qMax(count, 0), '\0');
    hasDoneFlags = true;
    tempPath = temp;
    finalPath = final;
}

// The file in the title folder, the home copy or both, by the home mode;
// a name that leaves them gives nothing.
QStringList DownloadGroup::homeRulePaths(const QString &relativeFile) const
{
    QList<bool> homes;
    if (titlecontext::homeModeSign() == 0)
        homes << false;
    else if (titlecontext::homeModeSign() > 0)
        homes << true;
    else
        homes << true << false;
    QStringList paths;
    for (bool home : homes) {
        const QString path = resolveInside(titlecontext::docFolderPath(home), relativeFile);
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

void DownloadGroup::addPage(int pageId, const QString &relativeFile)
{
    for (const QString &path : homeRulePaths(relativeFile))
        pageFiles.append({{downloadGroupTitleFile(), pageId}, path});
}

void DownloadGroup::addItem(int itemId, const QString &relativeFile)
{
    for (const QString &path : homeRulePaths(relativeFile))
        itemFiles.append({downloadGroupTitleFile(), {path, itemId}});
}

// Both paths lie inside the title folder or its home copy, and neither is
// such a folder itself.
bool DownloadGroup::renameConfined() const
{
    const QString base = titlecontext::docFolder();
    if (base.isEmpty())
        return false;
    const QList<QDir> roots{QDir(base), QDir(titlecontext::homeFolderFor(base))};
    auto inside = [&roots](const QString &path) {
        for (const QDir &root : roots)
            if (isInsideDir(path, root) && !isSameFolder(path, root.path()))
                return true;
        return false;
    };
    return inside(tempPath) && inside(finalPath);
}

bool DownloadGroup::markDone(int index)
{
    if (hasDoneFlags) {
        if (index < 0 || index > lastIndex)
            return false;
        doneFlags[index] = 1;
        for (int i = lastIndex; i >= 0; --i)
            if (!doneFlags.at(i))
                return false;
    }
    if (!tempPath.isEmpty() && !finalPath.isEmpty() && renameConfined())
        QFile::rename(tempPath, finalPath);
    leaveRegistry();
    const QString titleFile = downloadGroupTitleFile();
    const int activePage = openTitle ? openTitle->activePageId() : -1;
    for (const auto &entry : qAsConst(pageFiles)) {
        if (entry.first == qMakePair(titleFile, activePage) && QFileInfo(entry.second).isFile()) {
            MainWindow::instance()->refreshPageViews();
            break;
        }
    }
    for (const auto &entry : qAsConst(itemFiles))
        if (entry.first == titleFile && QFileInfo(entry.second.first).isFile())
            MainWindow::instance()->itemFilesChanged(entry.second.second);
    return true;
}

} // namespace vq
