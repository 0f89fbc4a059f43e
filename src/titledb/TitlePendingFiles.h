#ifndef VQ_TITLEPENDINGFILES_H
#define VQ_TITLEPENDINGFILES_H

#include <QList>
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
// the files being written whole through QSaveFile (an exercise's
// configuration), so that what a run killed inside the commit leaves
// beside such a file goes when the title opens again.
class TitlePendingFiles
{
public:
    enum class Outcome { Saved, RolledBack, Reopened };

    explicit TitlePendingFiles(const QString &titleFile);

    static QString listPath(const QString &titleFile);
    // The title file's folder with "/", which the entries are relative to.
    const QString &folder() const { return titleFolder; }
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
    // A file of the title folder about to be written whole through
    // QSaveFile: noted before its save (false for a file outside the
    // folder), taken off by doneSaving after it.
    bool addSaving(const QString &path);
    void doneSaving(const QString &path);

    // documents.updated_on of the title on the connection as it is stored:
    // the version an upgrade gives the title.
    static QString storedVersion(QSqlDatabase *db);

    // Reads the list an earlier run left beside the title; true when there
    // was one.
    bool load();
    // Decides every entry by the state the title's connection now shows: an
    // import folder that no row names goes; a dropped file of the upgrade
    // goes unless a row names it (never after a rollback); an outdated copy
    // goes once the upgrade is saved (reopened: when the title carries the
    // update's version). A save noted by a run that ended inside it loses
    // the writer's temporary files (reopened only; a save of this run keeps
    // its note). Then the list holds no other entry, and without any its
    // file is gone.
    void settle(Outcome outcome, QSqlDatabase *db);

private:
    enum class Kind { File, ExerciseFile, ExerciseFolder, NewFolder, Outdated, Saving };
    struct Entry
    {
        Kind kind;
        QString path;
        QString before;   // Outdated: the title's version before the upgrade
        QString after;    // Outdated: the update's version
    };

    bool store();
    bool goes(const Entry &entry, Outcome outcome, const TitleMediaList &inventory, const QString &version) const;
    void remove(const Entry &entry) const;
    QString relativeInside(const QString &path) const;

    QString titleFile;
    QString titleFolder;
    QList<Entry> entries;
};

} // namespace vq

#endif
