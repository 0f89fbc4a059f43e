#ifndef VQ_DOWNLOADGROUP_H
#define VQ_DOWNLOADGROUP_H

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>

namespace vq {

// Who a group of downloads is for: the local folder of the files, the
// web_files row (0 for a whole folder) and the home mode it started under.
struct DownloadGroupKey {
    QDir folder;
    int webFilesId = 0;
    int homeMode = 0;
    bool operator==(const DownloadGroupKey &other) const
    {
        return folder == other.folder && webFilesId == other.webFilesId && homeMode == other.homeMode;
    }
};

// Files downloaded together (an exercise folder, a web item's file set).
// When the last one is done, the group renames its temporary folder to its
// final name and shows again the active page and the items that wait for
// it. A process-wide registry tells whether a key is in progress or done.
class DownloadGroup
{
public:
    DownloadGroup(const QString &baseFolder, int homeMode, const QString &groupFolder, int webFilesId);
    ~DownloadGroup();

    // "swf/ex1" of "swf/ex1/index.html" (or "swf\ex1\..."); empty for a
    // path with fewer than two folder levels.
    static QString folderOf(const QString &relativePath);
    // Of the open title: 0 no group, 1 in progress, -1 finished.
    static int stateFor(const QString &path, int webFilesId);
    static DownloadGroup *find(const QString &baseFolder, int homeMode, const QString &groupFolder,
                               int webFilesId);
    static DownloadGroup *findFor(const QString &path, int webFilesId);
    // Ends a group that will not get its files.
    static void finishNow(const QString &baseFolder, int homeMode, const QString &groupFolder, int webFilesId);

    void init(int count, const QString &tempPath, const QString &finalPath);
    void addPage(int pageId, const QString &relativeFile);
    void addItem(int itemId, const QString &relativeFile);
    // Marks file number index done; true when the group has completed (the
    // caller deletes it).
    bool markDone(int index);

    DownloadGroupKey key;
    int lastIndex = -1;
    QByteArray doneFlags;
    bool hasDoneFlags = false;
    QString tempPath;
    QString finalPath;

private:
    struct Registered {
        DownloadGroupKey key;
        DownloadGroup *group = nullptr;
    };
    static QList<Registered> &registry();
    static int newestEntry(const DownloadGroupKey &key);
    void leaveRegistry();
    QStringList homeRulePaths(const QString &relativeFile) const;
    bool renameConfined() const;

    // (title file, page id, file) and (title file, file, item id), in the
    // order they were registered.
    QList<QPair<QPair<QString, int>, QString>> pageFiles;
    QList<QPair<QString, QPair<QString, int>>> itemFiles;
};

} // namespace vq

#endif
