#ifndef VQ_SHOWDOCINDEX_H
#define VQ_SHOWDOCINDEX_H

#include "titles/CellButton.h"
#include "titles/CommonDocIndex.h"
#include "titles/CommonDocIndexHeader.h"
#include "titles/TitleFileList.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>

class QPainter;
class QPoint;
class QRect;

namespace Ui {
class ShowDocIndex;
}

namespace vq {

class ChkTitleUpdateThread;
class ShowDocIndexData;
class ShowDocIndexModel;
class ShowDocIndexSID3;
class ShowDocIndexTV;
class TitleUpdateDownload;
class TitleUpgrade;

// The teacher's title library "Moje tituly": the titles installed in the
// documents folder (ShowDocIndexScan.cpp) with their workbooks, beside the
// titles the server offers, two table rows each (ShowDocIndexRows.cpp),
// searched and sorted. A step timer reads the titles' descriptive rows and
// icons one at a time. One window lives at a time; the downloads reach it
// through the static calls.
class ShowDocIndex : public CommonDocIndex
{
    Q_OBJECT

public:
    ShowDocIndex(bool startFlag, QDialog *host, const QString &titleListText, const QString &pendingDownloadCode);
    ~ShowDocIndex() override;

    // --- what the downloads call; each acts on the live window only
    // Repaints the action column of the open library; false without one.
    static bool refreshActionColumn();
    // Rebuilds the rows of the open library when its data are ready.
    static bool rebuildRowsIfReady();
    // Hands a title folder (one plain name directly in the documents
    // folder) to the open library: 0 without a live library, 1 when nothing
    // was added, -1 when a record was added.
    static int addFoundTitle(const QString &folder, bool foundLater);
    // True while a library window exists and does not close.
    static bool libraryLive();
    // The window that exists now, null without one.
    static ShowDocIndex *current;

    // --- the folder scan and the lookups (ShowDocIndexScan.cpp)
    void scanDocuments();
    // Makes the records of one title folder: its textbook joins group 0 (or,
    // detached, no list) and each of its workbooks the workbook list. Returns
    // the textbook's record, else the first workbook's, else null.
    ShowDocIndexData *scanTitleFolder(const QString &folderName, bool detached);
    void attachWorkbooks(ShowDocIndexData *title, bool &recordsChanged, bool &rowsChanged);
    ShowDocIndexData *findRecordByFolder(const QString &folderName, int *group) const;
    ShowDocIndexData *findRecordByPath(const QString &relativePath) const;
    static CommonDocIndexData *findRecordByDir(const QDir &dir, CommonDocIndexData *record);
    // Files the paths of the list and their workbooks by update state: not
    // writable (0x80), download failed (0x800), damaged (0x2000), upgrade
    // failed (0x8000), updated (0x10000).
    static void collectPathsByState(QStringList &notWritable, QStringList &downloadFailed, QStringList &damaged,
                                    QStringList &upgradeFailed, QStringList &updated,
                                    const QList<CommonDocIndexData *> &list);

    // --- the rows (ShowDocIndexRows.cpp)
    void rebuildRows();
    static int iconColumnWidth(int iconWidth);
    void startIconDownload(ShowDocIndexData *record, int group);
    void addCatalogueTitle(const QStringList &serverFields, const QString &fallbackName);
    bool canDeleteTitle(ShowDocIndexData *record);
    void markRemoved(ShowDocIndexData *record);
    bool startUpdateDownload(ShowDocIndexData *record);
    // A press in the status cell of record: on the pause button of the
    // running update download it toggles the pause (true); otherwise false.
    bool pressInStatusCell(CommonDocIndexData *record, const QPoint &position);
    // Draws the update download's pause or play button at the right end of
    // rect and narrows rect to what is left of it.
    void paintProgressButton(QPainter *painter, QRect &rect, CommonDocIndexData *record);
    static void buildCheckRequests(QHash<QString, QString> &query, const QList<CommonDocIndexData *> &list,
                                   bool &allAsked, const QList<ChkTitleUpdateThread *> &runningChecks);
    static void applyCheckResults(const QHash<QString, QString> &answer, const QList<CommonDocIndexData *> &list);
    // Rebuilds the record list from the groups and resets the view.
    void relist();

    // --- the window (ShowDocIndex.cpp)
    void scheduleStep();
    void holdUpdateSteps();
    // Ends the hold of holdUpdateSteps.
    void releaseUpdateHold();
    void applyFilter();
    void showOutdatedProgram();
    bool mayClose() override;
    // Takes the finished title-list threads' results (any: also those
    // still running).
    void parseTitleList(bool any);
    void downloadTitle(int group, int index);
    // --- the title updates (ShowDocIndexUpdates.cpp)
    // Decides the update states of the installed titles, asks the server
    // when some title is to be asked, reports once when every title is
    // decided, and runs the next update step. quiet: no rebuild of the rows
    // for a newly available update.
    void checkUpdates(bool quiet);
    // Decides the update state of every record of the list whose state is
    // still undecided, then of its workbooks (parent: the title of a
    // workbook list). flags: 1 a record's row is not read yet, 2 a record
    // is to be asked.
    void decideUpdateStates(int &flags, bool &anyDecided, bool &anyQueued, bool &anyAvailable,
                            CommonDocIndexData *parent, const QList<CommonDocIndexData *> &list);
    // Queues title index of group 0 and its available workbooks; true when
    // a workbook was queued (it then needs a row of its own).
    bool queueTitleUpdate(int index);
    // Starts the next upgrade or update download of the queue; with the
    // queue empty, brings back the title open before and sums up.
    void nextUpdateStep();
    // Whether the library may close; while titles are being updated it
    // tells the user to wait, or (all titles) offers to quit the program
    // after the running upgrade.
    bool closeGuardWithUpdates(QWidget *parent);
    // The text of the summary after all titles were updated.
    QString updateSummaryText() const;
    // The record of a group, null outside the groups.
    ShowDocIndexData *groupRecord(int group, int index) const;

    Ui::ShowDocIndex *ui;
    QString listText;
    QString pendingDownloadCode;
    CommonDocIndexColumn columns[8];
    ShowDocIndexTV *view = nullptr;
    ShowDocIndexModel *model = nullptr;
    ShowDocIndexSID3 *downloadDelegate = nullptr;
    // The records of workbook files, owned.
    QList<ShowDocIndexData *> workbookList;

    // The title updates.
    QList<CommonDocIndexData *> updateQueue;
    bool updateAll = false;
    bool checkDone = false;
    // The record whose update downloads, and where its button was drawn.
    CommonDocIndexData *updateDownloadTitle = nullptr;
    CommonDocIndexData *upgradingTitle = nullptr;
    TitleUpgrade *upgradeEngine = nullptr;
    // The download whose file the engine reads: it goes once the upgraded
    // title is saved, and is kept for another try when a step of the
    // upgrade or its save fails.
    TitleUpdateDownload *upgradeDownload = nullptr;
    QString upgradeParentCode;
    int updateHold = 0;
    // The media choice kept for the further updates; -1: ask.
    qint8 mediaChoiceForAll = -1;
    bool refreshAfterUpgrade = false;
    // The summary of all titles' updates was shown (once per window).
    bool summaryShown = false;
    // The title to upgrade was asked to open in the main window once.
    bool upgradeOpenAsked = false;
    // The main window's title was switched for an upgrade: the remembered
    // title comes back once the queue is empty.
    bool titleSwitchedForUpgrade = false;

    // The title open in the main window when the window was made.
    QString rememberedFile;
    QString rememberedFolder;
    int rememberedHomeMode = 0;
    int rememberedPageId = 0;

    CellButton statusCellButton;
    bool listParsed = false;
    QString buttonStyle;
    QString searchText;

public slots:
    void sort();
    void iconDownloaded(int group);
    void getTitleListAgain(bool extraFlag);
    void getTitleListAgain2(bool extraFlag);
    void slot_vsbRangeChanged() override;
    void slot_step();
    void on_butSearch_clicked();
    void on_butActAll_clicked();
    void slot_addTitles();
    void slot_finish();
    void slot_rowButDownload_clicked();
    void slot_rowButAct_clicked();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_delStep();
    void slot_downloadClicked();
    void slot_titleUpdateDownload_chng();
    void slot_thread2_finished();
    void slot_setUpdateDone();
    void slot_upgrading();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpTouchSizes();
    void setUpTable();
    // The column's minimum, or the width its header title needs when wider.
    int columnMinimum(int column, int minimum) const;
    // The step timer's jobs.
    ShowDocIndexData *nextIconJob() const;
    bool needsIcon(const ShowDocIndexData *record) const;
    void runIconJob(ShowDocIndexData *record);
    void runInfoJob(ShowDocIndexData *record, bool workbook);
    // Widens column 0 for an icon of that width, or refreshes the record's
    // icon cells when it is wide enough.
    void makeRoomForIcon(ShowDocIndexData *record, int iconWidth);
    void removeRecordsAndWorkbooks();

    // The title list (ShowDocIndexList.cpp): applies one list text; false
    // when a record of it was malformed.
    bool applyTitleList(const QString &text, bool &changed);
    // Opening, installing and the missing files (ShowDocIndexActions.cpp).
    bool updatesBlockOpening();
    void openRecord(ShowDocIndexData *record);
    void installCatalogueEntry(ShowDocIndexData *entry);
    void fetchMissingFiles(ShowDocIndexData *record);
    // Asks the host for a new window (now in home-folder mode) that starts
    // the download of folder by itself.
    void recreateForDownload(const QString &folder);
    // The uninstall (ShowDocIndexDelete.cpp).
    void uninstallTitle(ShowDocIndexData *record);
    bool removeTitleFile(ShowDocIndexData *record);
    void listFolderForDeletion(ShowDocIndexData *title, const QString &folder);
    bool workbookShared(const CommonDocIndexData *title, const CommonDocIndexData *workbook) const;
    QList<CommonDocIndexData *> installedRecords() const;
    // The updates (ShowDocIndexUpdates.cpp).
    void refreshUpdateCell(CommonDocIndexData *record);
    // Ends the upgrade of upgradingTitle: its status, then the next step
    // (or the quit asked for while it ran).
    void finishUpgrade(int state, const QString &text);
    // After a failed upgrade of the record: its download waits for another try.
    void keepUpgradeDownload(CommonDocIndexData *record);
    // The upgraded title is saved; its files still missing go to a download.
    void completeUpgrade();
    void handOverUpgradeFiles(CommonDocIndexData *record, TitleFileList list, bool &downloadMade);
    bool commonCloseTest(QWidget *parent);

    // Read by the icon downloads; set once the window goes.
    char iconStop = 0;
};

} // namespace vq

#endif
