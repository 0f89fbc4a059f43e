#ifndef VQ_NETUTILS_H
#define VQ_NETUTILS_H

#include <QDir>
#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

class QByteArray;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace vq {

class DownloadGroup;
class NetUtilsDownload;
class TmpFileInfo;
class UrlDownloadRequest;

// The downloads of the files that page items need from the title server.
// The main window owns one. Title files are queued per local folder: at
// most five transfers run, a size budget keeps large files from crowding
// out small ones, the open title's folder goes first and other folders
// take turns; a file that failed is not asked for again until a title
// download forgets its failure, and what its transfer received is kept so
// that the next try asks only for the rest.
// Its static functions send every HTTP request of the program, each through
// a network access manager of its own with the configured proxy, and delete
// the replies given up by their requests in a later turn of the event loop
// (NetUtilsRequests.cpp).
class NetUtils : public QObject
{
    Q_OBJECT

public:
    explicit NetUtils(QObject *parent = nullptr);
    ~NetUtils() override;

    // --- web items (NetUtilsWebFiles.cpp)
    // Makes the files a web item needs available: its file set of table
    // web_files (webFilesId above 0) or the whole folder of its page (path,
    // relative to the title folder; "\" becomes "/"). 0 they are in the
    // title folder, 1 in the home copy (or to be taken from there), -1
    // downloads were started or joined: pageId is shown again and itemId
    // refreshed when they end (0 for none). skipVideo leaves videos of a
    // folder on the server; recheck looks at the disk again for a set that
    // was handled before in this run.
    int downloadWebFiles(QString &path, const QString &createdBy, int webFilesId, int pageId, int itemId,
                         bool skipVideo, bool recheck);
    // Copies the missing files of folder (below destRoot) from the local
    // documents mirror: 0 no mirror; bits 1 the mirror has files there, 2
    // some were missing at the destination, 4 at least one was copied.
    // Links in the mirror are not followed.
    static int copyFolderFromMirror(const QString &destRoot, const QString &folder);
    // isFolderWritable(base + sub) avoiding the names of those paths that
    // begin with sub (ignoring letter case), less sub.
    static bool isFolderWritableFor(const QString &base, const QString &sub, uint nameMix,
                                    const QStringList &paths);
    // Takes .flv and .f4v files out of a folder listing, and .webm files,
    // which are noted in skippedWebmFiles.
    static void skipVideoEntries(QStringList &entries, const QString &folder);
    // The paths of a folder listing answer ("first;a.js;img/b.png;"), less
    // the first field; paths that are not plain relative ones are left out.
    // False when it lists nothing (fewer than two fields, or too large).
    static bool parseFolderListing(const QByteArray &body, QStringList &entries);
    // WebM videos a folder download left on the server: the title's path
    // relative to the documents folder up to its last "/", the folder, "/"
    // and the listed path. The server address of a video uses the .webm
    // name when it is here.
    static QStringList skippedWebmFiles;

    // --- media files of the open title (NetUtils.cpp)
    // True when the file of a row created by createdBy is to be taken from
    // the home copy of the title folder. In the mode where the home copy
    // backs the title folder, "\" in the path becomes "/".
    static bool isFileMissing(QString &relativePath, const QString &createdBy);
    // The same for a web item's file: an exercise player page alone in its
    // folder does not count as present.
    static bool isWebFileMissing(QString &relativePath, const QString &createdBy);
    // Whether the file of a row kept in the home copy (home flag set) is
    // read from the home copy: where the title's folders hold it
    // (titlecontext::locateTitleFile), the home copy when neither does.
    // Outside home mode never: there the title's own folder is the only one,
    // and the flag of a title made in someone's home copy (an exported one,
    // say) names no folder of this title.
    static bool isHomeRowFileInHome(const QString &relativePath);
    // Whether the file of an item row whose home flag is home is read from
    // the home copy: isHomeRowFileInHome for a row kept there, else
    // isFileMissing.
    static bool isItemFileInHome(bool home, QString &relativePath, const QString &createdBy);
    // The same for a web item's file, with isWebFileMissing.
    static bool isItemWebFileInHome(bool home, QString &relativePath, const QString &createdBy);
    // The path of an item's file in the folder its row's home flag names,
    // the home copy only as isHomeRowFileInHome finds it; empty when the
    // relative path leads out of that folder.
    static QString itemFilePath(bool home, const QString &relativePath);
    // Makes a title file available ("\" in the path becomes "/"): 0 it is in
    // the title folder, 1 in the home copy, -1 its download is queued and
    // the itemIds are refreshed when it ends, -2 it cannot be had (a row of
    // another user than the title's author, a path that leaves the title,
    // a failed copy or a refused download). Only files of the author's rows
    // are copied from the local mirror ("localDocRootMirror") or fetched.
    int ensureFileAvailable(QString &relativePath, const QString &createdBy, const QList<int> *itemIds);
    // The author of the open title (its documents row), whose rows' files
    // are fetched; empty without an open title.
    static QString openTitleAuthor();
    // A fresh negative id for waiters that are no page item: -1, -2, ...
    static int newWaiterId();
    // True when a new file can be made in the folder: the missing folders
    // are made, a probe file named after the process, a seed mixed from the
    // time and nameMix and a counter (never one of names) is created new and
    // removed, and the folders made for it go again (NetUtilsFolders.cpp).
    static bool isFolderWritable(const QDir &dir, uint nameMix, const QStringList &names);

    // The reason of the last request that could not be served, empty when
    // the last one was.
    QString lastError() const { return error; }

    // A manager without parent, with the HTTP proxy of the settings when one
    // is enabled and names a host. Redirects are not followed.
    static QNetworkAccessManager *newNetworkManager();
    // The request as given, sent through a new manager, which is the
    // reply's parent: whoever deletes the reply deletes the manager too.
    static QNetworkReply *httpGet(const QNetworkRequest &request);
    static QNetworkReply *httpHead(const QNetworkRequest &request);
    static QNetworkReply *httpPost(const QNetworkRequest &request, const QByteArray &body);

    // Replies waiting for deletion, process-wide.
    static QList<QNetworkReply *> &repliesToDelete();
    // Lists the reply (once) and queues the deletion of the listed replies.
    void deleteReplyLater(QNetworkReply *reply);
    // Deletes the reply and its manager at once, taking it off the list.
    static void deleteReplyNow(QNetworkReply *reply);
    // Hands a reply given up by its request to the main window's object,
    // or to a process-wide one while there is no main window (tests,
    // shut-down), so that no window is made as a side effect.
    static void releaseReply(QNetworkReply *reply);
    // At the application's end, the requests still running go with their
    // managers: each manager's connection thread is stopped (within Qt's
    // bound) while the application is there, rather than left to start its
    // event loop after it and read statics the process is taking down.
    static void endRequests();

    // --- the title file download queue (NetUtilsQueue.cpp)
    // Asks for one title file: fileKey is its path below the server's
    // documents folder, docFolder the local folder and relativePath the path
    // below it. itemIds are refreshed and file number index of the group
    // marked done when it ends; size (when known) and receiver/slot (told of
    // size changes) go to the download. overwrite: a plain file at the
    // destination is replaced once the new one is in (one rename). With md5
    // (32 lower-case hexadecimal digits) the arrived file must have that
    // checksum and exactly size bytes before it goes into place: one that
    // differs is dropped and counts as failed (failedItsCheck), and the
    // destination keeps what it held. True when it runs, waits or joined a
    // known download; false when it failed before for this destination or
    // cannot start.
    bool startFileDownload(const QString &fileKey, const QString &docFolder, bool homeCopy,
                           const QString &relativePath, bool overwrite, int priority,
                           const QList<int> *itemIds, DownloadGroup *group = nullptr, int index = 0,
                           qint64 size = 0, QObject *receiver = nullptr, const char *slot = nullptr,
                           const QByteArray &md5 = QByteArray());
    // Files of the folder that failed before may be asked for again (a
    // download the user started anew).
    void forgetFailedFiles(const QString &folder);
    // True when the file's download into path (its destination) failed
    // since the failures of its folder were last forgotten: the file did
    // not come, came cut short, or came other than expected.
    bool failedBefore(const QString &fileKey, const QString &path) const;
    // True when the last copy of a file that came for path was dropped for
    // its size or checksum.
    bool failedItsCheck(const QString &path) const;
    void pauseFolderDownloads(const QString &folder);
    void resumeFolderDownloads(const QString &folder);
    void cancelFolderDownloads(const QString &folder);
    int pendingDownloadCount(const QString &folder, bool withHeld) const;
    int pendingDownloadCountOfOpenTitle() const;
    qint64 remainingBytes(const QString &folder) const;
    int runningDownloadCount() const;

    // --- files named by full web addresses (NetUtilsUrls.cpp)
    // The local file that holds what url names, fetched once into a kept
    // temporary file. Empty while it is on its way (the download is started
    // or joined, and the item itemId is refreshed when it arrives) and for an
    // address that failed before, which is not asked for again. At most six
    // such downloads run; the one asked for last starts first.
    // Only http and https addresses are fetched; a transfer that passes
    // maxUrlFileBytes fails.
    QString tempFileForUrl(const QString &url, int itemId);
    static constexpr qint64 maxUrlFileBytes = qint64(64) * 1024 * 1024;

signals:
    // A title file transfer ended and the queue is up to date.
    void downloadOfSomeFileMayBeFinished();
    // The running downloads of some folder have all ended.
    void downloadsOfSomeDocMayBeFinished();

public slots:
    void onDownloadFileFinished1();
    void onDownloadFileFinished2();
    void onDownloadFileFinishedAny();
    void deleteLaterNetworkReplySlot();
    // The answer of a folder listing: its files are queued.
    void folderDownloadSlot();

private:
    struct FolderQueue {
        QDir folder;
        QList<NetUtilsDownload *> downloads;
    };
    using QueueList = QList<FolderQueue *>;

    qint64 downloadBudget(const QDir *folder) const;
    bool startDownload(NetUtilsDownload *download, bool notifyOnFailure);
    static void moveQueue(QueueList &destination, QueueList &source, const QDir &folder);
    static int queueIndex(const QueueList &list, const QDir &folder);
    static FolderQueue *queueOf(const QueueList &list, const QDir &folder);
    static void appendTo(QueueList &list, NetUtilsDownload *download, const QDir &folder);
    static void removeFrom(QueueList &list, FolderQueue *queue, NetUtilsDownload *download);
    // Records a failed transfer (state -1, or -4 for a copy dropped for its
    // check) and forgets a dropped copy once one has come right.
    void noteOutcome(const NetUtilsDownload *download, int state);
    bool startUrlRequest(UrlDownloadRequest *request);

    struct WebFilesCall {
        QString path;
        QString base;     // the title folder
        QString folder;   // where the files are looked for: base or its home copy
        int mode = 0;
        int state = 0;
        bool author = false;
        int webFilesId = 0;
        int pageId = 0;
        int itemId = 0;
        bool skipVideo = false;
    };
    int downloadFileSet(const WebFilesCall &call, QStringList files, const QString &exercise,
                        const QString &tmpl);
    int downloadFolder(const WebFilesCall &call);

    QueueList waitingQueues;
    int roundRobinIndex = 0;
    QueueList runningQueues;
    QueueList heldQueues;
    QMultiMap<QString, QDir> failedFiles;
    // Destinations whose arrived copy failed its check, cleaned absolute paths.
    QSet<QString> wrongCopies;
    // What failed transfers received, by destination, for the next try.
    QHash<QString, TmpFileInfo *> partialFiles;
    // An address stands in at most one of these.
    QList<UrlDownloadRequest *> urlWaiting;
    QList<UrlDownloadRequest *> urlRunning;
    QSet<QString> urlFailed;
    QMap<QString, TmpFileInfo *> urlFinished;
    QString error;
};

} // namespace vq

#endif
