#ifndef VQ_TITLEUPGRADE_H
#define VQ_TITLEUPGRADE_H

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "interchange/UpgradeRowKeys.h"
#include "titledb/FileDocument.h"
#include "titles/TitleFileEntry.h"
#include "titles/TitleFileList.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QFile;
class QSqlDatabase;

namespace vq {

class BalancedSortTreePage;
class PageMerge;
class SourceTitle;
class TitleMediaList;
class VarnelFile;

// Brings the open title to a newly published version of itself, one step at a
// time, while every other user's rows and files stay. The constructor checks
// the update, plans the file removals, deletes the publisher's rows that the
// update no longer has, plans the page merge and rebuilds the chapters, all in
// the title's open transaction; nothing is committed by the engine.
class TitleUpgrade
{
public:
    // *steps is -1 on any failure (a message box has told the user and the
    // title is as before: untouched, or rolled back to the state saved at the
    // start of the upgrade), else the number of steps, at least 2. updateFile
    // stays the caller's, who removes it once the upgraded title is saved
    // (after a failure it stays, for another try); the engine only reads it.
    // dateText (YYYYMMDD) stands in for an empty updated_on of the update.
    TitleUpgrade(int *steps, QFile *updateFile, const QString &dateText, const TitleFileList &fileList);
    ~TitleUpgrade();
    TitleUpgrade(const TitleUpgrade &) = delete;
    TitleUpgrade &operator=(const TitleUpgrade &) = delete;

    // One step of the upgrade: a main page of the merge, the preferences and
    // document step, one file or folder of the removal lists, one file list
    // entry checked, or a final pass. Returns the steps left, 0 when done
    // (and on every call after that), -1 after a failure: the title's
    // changes are discarded and the user has been told. Not to be called
    // after -1. No file is removed before the title is saved: the last step
    // hands the files the old version alone used, and the local copies that
    // differ from the update's, to the title's pending files, which remove
    // them once the save has committed.
    int step();
    // The publisher's preferences, the document row, the style sheet and the
    // version date become the update's. False after a failed preference,
    // with the message shown.
    bool upgradePreferences();
    // The planned steps not yet done.
    int stepsLeft() const;
    // Lets go of the update: the merge engine, the sorted pages and the
    // connection "qt_sql_upgrade_src"; the update file stays on disk.
    void releaseSource();

    // Replaces the open title's chapter tree by the update's, pages
    // translated through the merge engine's page map (0 when unmatched).
    // False with the reason in *message.
    static bool copyChapters(QString *message, QSqlDatabase *updateDb, const PageMerge *merge, VarnelFile *title);
    // Takes out of the three removal lists what the inventory still needs.
    void keepFilesUsedBy(const TitleMediaList &inventory);

    // After the last step, what must still be downloaded.
    TitleFileList fileList;
    // True once the constructor made the plan: the update matched the title
    // and was read, so a later failure lies in a step or the save, and the
    // same update is worth another try.
    bool planned = false;

    // The plan, read by the steps and by whoever wants to show it.
    QString versionText;
    QString titleFolder;
    FileDocument updateDocument;
    QStringList filesToRemove;
    QStringList exerciseFilesToRemove;
    QStringList exerciseFoldersToRemove;
    // What the removal steps took off the lists, removed once the title is
    // saved; the local copies the file list check found outdated (relative
    // to titleFolder), likewise.
    QStringList droppedFiles;
    QStringList droppedExerciseFiles;
    QStringList droppedExerciseFolders;
    QStringList outdatedFiles;
    // The entries of the file list (lower-cased) that a row of another user
    // names: their local files are no outdated copies, whatever they hold.
    QSet<QString> namedByOthers;
    // documents.updated_on of the title before the upgrade.
    QString versionBefore;
    int mergeStepsLeft = 0;
    int preferencesPending = 0;
    int entriesToCheck = 0;
    int finalPassesLeft = 0;
    QList<TitleFileEntry> manifestEntries;
    QList<QStringList> updateWebFileGroups;
    QHash<QString, quint8> updateExerciseFolders;
    QHash<QString, QString> updatePreferences;

private:
    bool plan(const QString &dateText);
    bool readUpdate(UpdateRowKeys &keys);
    bool planFiles(const QString &publisher, const TitleMediaList &updateInventory);
    int mergeStep();
    // True when the local file of the entry, found to differ, is a copy of
    // the publisher's that goes with the save: a file of the update's list
    // that the update uses (at the top of the folder only the icon) and no
    // other user's row names. outdatedLocalFile has already kept the user's
    // inserts, the databases and the side files out.
    bool mayGoAsOutdated(const QString &relative) const;
    void dropPresentFiles();
    // Gives the dropped and outdated files to the title's pending files.
    void handOverFiles();
    void dropSharedCopyFiles();
    void upgradeDocumentRow();
    void upgradeStyles();
    // The message box of every failure: critical, one OK button.
    static void fail(const QString &title, const QString &text);

    QFile *updateFile = nullptr;
    VarnelFile *openTitle = nullptr;
    SourceTitle *updateSource = nullptr;
    QList<ImportVQBalancedSortTreePage> updatePages;
    BalancedSortTreePage **sortedPages = nullptr;
    QList<int> pageSelection;
    PageMerge *mergeEngine = nullptr;
};

} // namespace vq

#endif
