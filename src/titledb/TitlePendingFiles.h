#ifndef VQ_TITLEPENDINGFILES_H
#define VQ_TITLEPENDINGFILES_H

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

class TitleMediaList;

// Files of the title folder whose fate hangs on the open transaction: the
// folders an import makes for rows not saved yet, the files an upgrade drops
// and the local copies it finds outdated. Nothing is deleted before the
// title's state is known: once a save has committed, once the changes were
// rolled back, and when the title is opened after a run that ended before
// either (the list is kept in a file beside the title, "<title>-files").
// Whatever a row of the title then names stays on disk. The list also notes
// the temporary file of each file being written whole by a TitleFileWriter
// (an exercise's configuration), so that what a run killed inside the write
// leaves beside such a file goes when the title opens again. The list of a
// home copy also notes such writes in the original title's folder, whose
// exercises and pictures the copy still shows and edits.
class TitlePendingFiles
{
public:
    enum class Outcome { Saved, RolledBack, Reopened };

    explicit TitlePendingFiles(const QString &titleFile);

    static QString listPath(const QString &titleFile);
    // The title file's folder with "/", which the entries are relative to.
    const QString &folder() const { return titleFolder; }
    // The original title's folder when the title is its home copy (empty
    // otherwise): a write there is noted relative to it, and only an open
    // that gives the same folder again settles that note.
    void setOriginalFolder(const QString &folder);
    bool isEmpty() const { return entries.isEmpty(); }

    // A new folder (its absolute path, "swf/user_swf/exc<number>" below the
    // title folder) for rows of the open transaction; added before the folder
    // is made. False when it is no such folder or the list could not be
    // written (it is kept for this run all the same).
    bool addNewFolder(const QString &path);
    // The same for the folders of a whole import at once, in one write of
    // the list: false when any is no such folder (the others are added) or
    // the list could not be written.
    bool addNewFolders(const QStringList &paths);
    // Takes the folders among paths that were noted but never made off the
    // list again (an import that stopped early), so that a folder made
    // later under such a name is not taken for the import's.
    void forgetUnmadeFolders(const QStringList &paths);
    // A file an insert copies (its absolute path, inside a folder of the
    // user's own items such as "images/user_images"), noted before it is
    // made: settled as a new folder is, it goes when no row names it. False
    // when it is no such file or the list could not be written.
    bool addNewFile(const QString &path);
    // The same as forgetUnmadeFolders for noted files.
    void forgetUnmadeFiles(const QStringList &paths);
    // An insert whose row was not written: the files among paths that were
    // noted as new go now (a plain file only, decided on the resolved path)
    // and leave the list.
    void discardNewFiles(const QStringList &paths);
    // What an upgrade of the title in listsFolder leaves behind once it is
    // saved: the three removal lists of the publisher's old files and the
    // outdated local copies of the update's files, all relative to the
    // folder. versionAfter is the update's version text, versionBefore the
    // title's; a title reopened at versionAfter was saved upgraded. False
    // when the folder is not the title's or the list could not be written.
    bool addUpgrade(const QString &listsFolder, const QStringList &files, const QStringList &exerciseFiles,
                    const QStringList &exerciseFolders, const QStringList &outdated, const QString &versionBefore,
                    const QString &versionAfter);
    // True when the title-relative path is an outdated copy that goes once
    // the upgrade is saved.
    bool isOutdated(const QString &relative) const;
    // A file of the title folder about to be written whole by a
    // TitleFileWriter, with the writer's temporary file beside it (or a
    // file of the original title's folder): noted before the temporary file
    // is made (false for a file outside the folders the program writes),
    // taken off by doneSaving after it.
    bool addSaving(const QString &path, const QString &temporaryPath);
    void doneSaving(const QString &path, const QString &temporaryPath);

    // documents.updated_on of the title on the connection as it is stored:
    // the version an upgrade gives the title.
    static QString storedVersion(QSqlDatabase *db);

    // Reads the list an earlier run left beside the title; true when there
    // was one. Only lists of the form this program writes are read: every
    // entry in the clean relative form store() writes, in the folders the
    // program writes for a title (never a title, workbook or side file, an
    // outdated copy never among the user's own items), a saving entry with
    // the writer's temporary name, at most maxEntries entries in at most
    // maxListBytes bytes. Any other list (a link or folder at its name too)
    // is set aside whole, renamed beside the title with a line in the log,
    // and removes nothing.
    bool load();

    // Far above what an upgrade of the largest title notes.
    static constexpr int maxEntries = 200000;
    static constexpr qint64 maxListBytes = qint64(16) * 1024 * 1024;
    // Decides every entry by the state the title's connection now shows: an
    // import folder and an insert's copy that no row names go; a dropped
    // file of the upgrade goes unless a row names it (never after a
    // rollback); an outdated copy
    // that no row names goes once the upgrade is saved (reopened: when the
    // title carries the update's version), one that a row names stays for
    // the download to replace. A save noted by a run that ended inside it loses
    // the writer's temporary files (reopened only; a save of this run keeps
    // its note; a save in the original folder of a home copy also waits for
    // an open that knows that folder). Then the list holds no other entry,
    // and without any its file is gone.
    void settle(Outcome outcome, QSqlDatabase *db);

private:
    enum class Kind { File, ExerciseFile, ExerciseFolder, NewFolder, Outdated, Saving, NewFile, OriginalSaving };
    struct Entry
    {
        Kind kind;
        QString path;
        QString before;   // Outdated: the title's version before the upgrade;
                          // Saving, OriginalSaving: the writer's temporary
                          // file's name
        QString after;    // Outdated: the update's version
    };

    static bool isAllowed(const Entry &entry);
    // Adds an allowed entry once; false for one that is not allowed or
    // over the cap. known, when given, holds entryKey of every entry and is
    // kept so: a run of many additions then looks each one up once.
    bool append(const Entry &entry, QSet<QString> *known = nullptr);
    static QString entryKey(const Entry &entry);
    void forgetUnmade(Kind kind, const QStringList &paths);
    bool store();
    void removeOwnWriteLeftovers() const;
    void setAside(const QString &why) const;
    // The folder the entry's path is relative to: the original folder for a
    // save there (empty while none is known), else the title folder.
    QString baseFolder(const Entry &entry) const;
    static bool isSaving(Kind kind) { return kind == Kind::Saving || kind == Kind::OriginalSaving; }
    // The entry's path as the system resolves its folder part, relative to
    // the base folder's physical path; empty when it leads out.
    static QString resolvedRelative(const QString &base, const QString &path);
    bool goes(const Entry &entry, Outcome outcome, const TitleMediaList &inventory, const QString &version) const;
    void remove(const Entry &entry) const;
    QString relativeInside(const QString &path) const { return relativeInside(titleFolder, path); }
    static QString relativeInside(const QString &base, const QString &path);

    QString titleFile;
    QString titleFolder;
    QString originalTitleFolder;
    QList<Entry> entries;
};

} // namespace vq

#endif
