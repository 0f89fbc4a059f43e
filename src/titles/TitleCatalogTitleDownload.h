#ifndef VQ_TITLECATALOGTITLEDOWNLOAD_H
#define VQ_TITLECATALOGTITLEDOWNLOAD_H

#include "titles/TitleFileList.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFile;
class QProgressBar;
class QWidget;

namespace vq {

class NetObjAlter;
class NetUtils;
class TitleMediaList;

// Brings one title onto the disk: its database (fetched here chunk by chunk
// into "<final path>.tmp", checked, then renamed into place), then its
// missing media files (queued in priority order with the file download
// service), then each workbook the same way. Runs in the GUI thread, driven
// by network signals and a 2 s timer. Every download is registered under a
// key; the registry owns it (TitleCatalogTitleDownloadRegistry.cpp).
// The article that tells how to run a program as an administrator.
extern const QString adminHelpUrl;

class TitleCatalogTitleDownload : public QObject
{
    Q_OBJECT

public:
    enum StateBit {
        Paused = 0x1,
        Database = 0x4,
        Files = 0x8,
        Workbook = 0x100,
        Failed = 0x1000
    };

    // tempFile: the open, empty ".tmp" file of the title database (see
    // openTitleTempFile); required when the title part's database size is
    // not 0, null otherwise. The object registers itself and starts.
    // Without partFolderOfCaller the folder of a part that goes is removed
    // when it is left empty; with it the caller, which made that folder,
    // takes it back itself (a folder that was there before, the user's own,
    // stays).
    TitleCatalogTitleDownload(const QString &key, QFile *tempFile, const TitleFileList &fileList,
                              bool sizeFromServer, bool baseOnly, bool keepOnlyTitleFile, bool silent,
                              bool partFolderOfCaller = false);
    ~TitleCatalogTitleDownload() override;

    // --- the registry
    static TitleCatalogTitleDownload *find(const QString &key);
    static void remove(const QString &key);
    // Removes the download at once, its part with it: for a caller that
    // waited for it outside its own slots.
    static void removeNow(const QString &key);
    static void destroyAll();
    // 0x2000 one or more file phases run (0x1000 two or more), 0x200 one or
    // more database phases (0x100 two or more). Without withShown the
    // downloads that a window of their own shows while the user waits
    // (showIn) are not counted.
    static int activityFlags(bool withShown = true);
    static void pauseAllForQuit();
    static void resumeAfterQuit();
    static bool isFolderPending(const QString &folder);
    static void stopFilesOfFolder(const QString &folder);
    // The service that fetches the media files: the main window's, or a
    // process-wide one while there is no main window.
    static NetUtils *fileService();

    // What every downloaded title database passes before it goes into
    // place: no web page in its stead, the exact size and checksum that the
    // manifest's own line of the database gives (md5 and size; not compared
    // when the manifest gives no checksum, md5 empty), an intact SQLite
    // file, a readable documents row and readable items. On DatabaseFine
    // updatedOn is the row's update stamp and media (when not null) the
    // items' inventory, which the caller then owns.
    enum DatabaseCheck {
        DatabaseFine,
        DatabaseIsWebPage,
        DatabaseWrongSize,
        DatabaseWrongChecksum,
        DatabaseUnreadable,
        DatabaseDamaged,
        DatabaseItemsUnreadable
    };
    static DatabaseCheck checkDatabase(const QString &path, const QByteArray &md5, qint64 size, QString *updatedOn,
                                       TitleMediaList **media);
    // Why a title database failed the check, as the user reads it; empty
    // for DatabaseFine.
    static QString databaseCheckText(DatabaseCheck check);

    // --- queries
    int downloadState(QString *errorOut = nullptr) const;
    QString errorTitle() const;
    QString statusTitle() const;
    QString itemCounterText() const;
    QString itemName() const;
    TitleFileList currentManifest() const;
    QString registryKey() const { return key; }
    // Errors of workbooks given up and of media files that failed their
    // check, in order.
    QStringList errors() const { return errorList; }
    // Some files did not arrive whole: the download ended failed, to be
    // tried again; the errors name what is missing.
    bool endedIncomplete() const { return (state & (Failed | Files)) == (Failed | Files); }

    // --- commands
    void updateProgressBar(QProgressBar *bar);
    bool togglePause();
    // At quit, for a download shown in a window of its own: a running phase
    // is paused, as that window's end button leaves it, and what came of the
    // database stays in its file, which the next try resumes.
    void keepForNextTry();
    // The window that shows the download while the user waits in it.
    void showIn(QWidget *window);
    // The title database gets no download type when it comes: its files are
    // chosen after, and that choice writes it.
    void leaveDownloadTypeOpen() { downloadTypeOpen = true; }
    bool replaceTitleManifest(const TitleFileList &list);
    bool addWorkbook(const TitleFileList &list);

signals:
    void changed();

public slots:
    void refreshProgress();
    void updateRows();
    void slot_netObj(int n);
    void someFileDownloaded();
    void doNextFinish();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // TitleCatalogTitleDownloadDatabase.cpp
    void startDatabaseDownload();
    void databaseFailed();
    bool takeFirstChunk();
    void finishDatabase();
    QString verifyDatabase(const QString &path, TitleMediaList **media, QString *updatedOn);
    QString itemText(const char *titleText, const char *workbookText) const;
    QString itemCheckText(DatabaseCheck check) const;
    void discardTempFile();
    QString finalPath() const;
    // TitleCatalogTitleDownloadFiles.cpp
    void doNext();
    bool prepareWorkbookFile(int index);
    void chooseFiles(TitleMediaList *media, const QString &updatedOn);
    void startFilesPhase();
    void startFileDownloads(TitleMediaList *media);
    void checkFetchedFiles();
    QList<TitleFileEntry> filesNotArrived() const;
    void noteIncomplete(const QList<TitleFileEntry> &missing);
    bool filesWanted(int index) const;
    void itemFailed();
    void restartTimer();
    void stopTimer();
    TitleFileList &item();
    const TitleFileList &item() const;
    QString itemFolder() const;

    static QHash<QString, TitleCatalogTitleDownload *> &registry();
    static QStringList &pausedForQuit();
    static bool &quitPauseActive();

    QString key;
    bool baseOnly = false;
    int state = 0;
    QString errorText;
    QStringList errorList;
    QFile *tempFile = nullptr;
    qint64 totalBytes = 0;
    TitleFileList fileList;
    int currentItem = -1;
    int pendingFiles = 0;
    NetObjAlter *request = nullptr;
    bool keepOnlyTitleFile = false;
    bool silent = false;
    QPointer<QWidget> shownIn;
    bool titleHasNothing = false;
    bool sizeFromServer = false;
    bool downloadTypeOpen = false;
    bool partFolderOfCaller = false;
    bool titleAnnounced = false;
    qint64 rateBaseTime = 0;
    qint64 rateBaseBytes = 0;
    bool rebasePending = false;
    qint64 filesStartTime = 0;
    qint64 bytesDone = 0;
    bool showTime = false;
    double bestRemaining = 0;
    int timerId = 0;
    bool constructing = false;
    // The request's first chunk is still to come: its answer to a "Range" is
    // checked there.
    bool firstChunkPending = false;
    // Bytes of the file when the running request started (its "Range").
    qint64 requestStart = 0;
    // The running request reads only the fallback mirror.
    bool mirrorOnly = false;
    // The files queued in this run for the current item, checked when its
    // file phase ends.
    QList<TitleFileEntry> queuedFiles;
    // Files the service refused for the current item (they failed before).
    QList<TitleFileEntry> refusedFiles;
    // Items (-1 the title, else a workbook) whose files did not all arrive:
    // those stay in their missing list and are not asked for again in this
    // run; the download then ends failed, to be tried again.
    QList<int> incompleteItems;
};

// Creates the folder of path, removes a file there and opens path write-only,
// empty. Null when it cannot be opened, with message set to the rights text
// (or emptied when the user was asked and may try again).
QFile *openTitleTempFile(QString &message, const QString &path, bool mayAsk, QWidget *parent);

} // namespace vq

#endif
