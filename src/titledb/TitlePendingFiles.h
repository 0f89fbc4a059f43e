#ifndef VQ_TITLEPENDINGFILES_H
#define VQ_TITLEPENDINGFILES_H

#include "titledb/TitlePendingRecord.h"
#include "util/FileIdentity.h"
#include "util/FolderInside.h"
#include "util/TitleLimits.h"

#include <QElapsedTimer>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QDeadlineTimer;
class QSqlDatabase;

namespace vq {

class TitleFolderNames;

// What the program made in the title's folder and whose fate hangs on the
// open transaction: the folders an import made for rows not saved yet, the
// files an insert copied, the files an upgrade drops and the local copies
// it finds outdated, and the temporary file of each file being written
// whole by a TitleFileWriter (an exercise's configuration). Nothing is
// removed before the title's state is known: once a save has committed,
// once the changes were rolled back, and when the title is opened after a
// run that ended before either.
//
// The notes live in the user's own state folder (TitlePendingRecord), never
// beside the title: the folder is shared ground and travels, and nothing
// that arrives with it directs a removal. A list "<title>-files" that an
// older run kept beside the title is set aside unread. Each note carries
// the identity of what the program made, taken right after it made it
// (device, inode, owner, size and time); an insert's copy, from the moment
// its writer has written the file that becomes it and before that file
// takes its name, that file as written; an import's folder, from the
// moment it was made under a name of its own beside its name, that folder,
// and once the import is done with it, each file and folder the import
// put into it as it was made. Until then a writer's temporary file and
// that name beside an import's folder hold for their owner and a time not
// before the note, the name of an insert's copy or an import's folder for
// nothing. A file or folder goes only while that identity holds (a file
// with its size and time: one written over since, a picture copied over
// it above all, is no longer what the program made), reached without a
// link, and only when no database of the folder names it (the title, its
// workbooks, every other title there; TitleFolderNames). An import's
// folder goes with what the import put into it, the folder itself only
// when nothing else is left in it. A file inside an exercise folder
// ("swf/<folder>/...") never goes alone otherwise, only the whole folder
// (a writer's temporary file aside, which no row can use); the title's
// icon "index.png" goes only as an outdated copy of an upgrade. Folder
// names count only as the program writes them.
//
// A settle keeps its caller waiting for about settleWaitMs at most (at the
// open, with the time the record took to read); what is left goes in slices
// of the event loop, as long as this object lives (the rest is decided
// again at the next open).
class TitlePendingFiles
{
public:
    enum class Outcome { Saved, RolledBack, Reopened };

    // An upgrade notes each file of the title at most once, dropped or
    // outdated, and no title holds more files than the largest archive of
    // one the program takes (maxArchiveEntries): a record of more is no
    // record the program wrote.
    static constexpr int maxEntries = int(maxArchiveEntries);
    static constexpr int settleWaitMs = 80;
    static constexpr int sliceMs = 20;

    explicit TitlePendingFiles(const QString &titleFile);
    ~TitlePendingFiles();
    TitlePendingFiles(const TitlePendingFiles &) = delete;
    TitlePendingFiles &operator=(const TitlePendingFiles &) = delete;

    // Where the record of the title as it is now lives (empty when it has
    // none): for a look from outside.
    static QString recordPath(const QString &titleFile);
    // The list an older run kept beside the title.
    static QString oldListPath(const QString &titleFile);
    // The title file's folder with "/", which the notes are relative to.
    const QString &folder() const { return titleFolder; }
    // The original title's folder when the title is its home copy (empty
    // otherwise): a write there is noted relative to it, and only an open
    // that gives the same folder again settles that note.
    void setOriginalFolder(const QString &folder);
    bool isEmpty() const;
    // True while a settle has work left for the event loop.
    bool isSettling() const { return settling != nullptr; }

    // Folders an import is about to make ("swf/user_swf/exc<number>" or
    // "images/pg<number>" below the title folder, absolute paths), noted
    // before they are made, in one write of the record: false when any is
    // no such folder (the others are noted) or the record could not be
    // written. Each is noted with a name beside it to be made under
    // ("exc0001.folvex-new-" and eight hexadecimal digits); until
    // makeNewFolder the note holds for no folder at its own name.
    bool addNewFolders(const QStringList &paths);
    bool addNewFolder(const QString &path) { return addNewFolders({path}); }
    // Makes the folder at path that addNewFolders noted, its missing
    // parents first (makeFolderInside: only inside the title's folder,
    // never through a link): under the name noted beside it, in the folder
    // as it stands then (never through a link put there after), and once
    // the note holds to that folder (its identity) on the disk, renamed to
    // its own name, never over anything that lies there. So a run that
    // ends at any point leaves the next open nothing but the program's own
    // folder to remove, and a folder that comes to the name any other way
    // is never the note's. A folder that was not noted so (its note
    // refused) is made by makeFolderInside inside the title's folder, or
    // inside the original title's folder it lies in (one there already is
    // taken); a path in neither is refused. False when it could not be
    // made, with the reason in *made when given (and there the parents
    // made for it, which stay); nothing of the note's folder is left then,
    // and what came to the name meanwhile stays.
    bool makeNewFolder(const QString &path, FolderMaking *made = nullptr);
    // Makes the folders among paths that addNewFolders noted and that are
    // not made yet under the names noted beside them, as makeNewFolder
    // would, and notes all of them as made in one write of the record:
    // makeNewFolder then only gives each its own name, without a write of
    // its own. An import that makes many folders waits for the disk once,
    // not once per folder. A folder that cannot be made so is left to
    // makeNewFolder. False when the record could not be written.
    bool makeNewFoldersAside(const QStringList &paths);
    // The import or insert that made this run's folders is done writing
    // into them: what each folder made and named holds now (its files and
    // folders, this user's and made since its note, not through a link) is
    // noted with it, in one write of the record (nothing when there is no
    // such folder). From then on the folder goes with only those files and
    // folders, each while it is still as it was made, and itself only once
    // it is empty then. A folder whose import never came to the end (a run
    // that ended inside it) goes with what this user made in it since its
    // note; one of a record of an older version, which never noted what
    // its folders held, with only what this user made in it since its note
    // and did not change after the record was last written: anything put
    // there after that run stays, and with it the folder.
    void madeFolderContents();
    // Takes the folders among paths that were noted but are not there (an
    // import that stopped early, a failed insertion that removed what it
    // made) off the notes, so that a folder made later under such a name is
    // not taken for the import's. One that makeNewFoldersAside made and
    // that never took its name goes while it is empty.
    void forgetUnmadeFolders(const QStringList &paths);
    // A file an insert copies (its absolute path, directly in a folder of
    // the user's own items such as "images/user_images"), noted before it
    // is made: settled as a new folder is, it goes when no row names it.
    // Until its writer has written it (writingFile) the note holds for no
    // file: a run that ends before leaves the name to whatever comes there
    // later (the writer's temporary file goes by its own note).
    // False when it is no such file or the record could not be written.
    bool addNewFile(const QString &path);
    // The writer of the file at path (TitleFileWriter) has written it whole
    // into its temporary file, written (the open file: its identity with
    // its size and time as its contents are final), and is about to rename
    // it to its name. A noted copy of that name whose writer had not come
    // this far holds from now on to that file as written, and a file of an
    // import's folder whose contents were noted is noted with them; the
    // record is written then (not at all when no note changed), so that a
    // run that ends at any point after the rename leaves the next open
    // the program's file to remove, and nothing written over it since.
    void writingFile(const QString &path, const FileIdentity &written);
    // Right after the insert: a noted copy whose writer never came to its
    // end leaves the notes, in one write. The same as forgetUnmadeFolders
    // for noted files.
    void madeNewFiles(const QStringList &paths);
    void forgetUnmadeFiles(const QStringList &paths);
    // An insert whose row was not written: the files among paths that were
    // noted as new go now (the file their writer began, or as it was made,
    // decided on the resolved path) and leave the notes.
    void discardNewFiles(const QStringList &paths);
    // What an upgrade of the title in listsFolder leaves behind once it is
    // saved: the publisher's old files and exercise folders that nobody uses
    // any more and the outdated local copies of the update's files, all
    // relative to the folder, each noted with the identity it has now.
    // versionAfter is the update's version text, versionBefore the title's;
    // a title reopened at versionAfter was saved upgraded. Files inside an
    // exercise folder are not noted (they never go alone). False when the
    // folder is not the title's or the record could not be written.
    bool addUpgrade(const QString &listsFolder, const QStringList &files, const QStringList &exerciseFolders,
                    const QStringList &outdated, const QString &versionBefore, const QString &versionAfter);
    // A file of the title folder about to be written whole by a
    // TitleFileWriter, with the writer's temporary file beside it (or a
    // file of the original title's folder): noted before the temporary file
    // is made (false for a file outside the folders the program writes),
    // taken off by doneSaving after it.
    bool addSaving(const QString &path, const QString &temporaryPath);
    void doneSaving(const QString &path, const QString &temporaryPath);

    // The notes taken from here on reach the record in one write at
    // writeHeld, not in one write each: a step that notes many things before
    // it makes the first of them waits for the disk once. Each of them
    // reports success meanwhile; writeHeld tells whether they were written.
    // A hold inside a hold ends with the outer one.
    void holdWrites();
    // Ends a holdWrites: the outermost writes the record once for every
    // note since (nothing when none changed it), and each note is written
    // at once again from then on. False when the record could not be
    // written.
    bool writeHeld();

    // documents.updated_on of the title on the connection as it is stored:
    // the version an upgrade gives the title.
    static QString storedVersion(QSqlDatabase *db);

    // At the open of the title: sets aside a list an older run left beside
    // it, and reads what an earlier run recorded of this very title file
    // (and when the record was last written).
    // A record of another form, of more than maxEntries entries or with an
    // entry the program never writes is dropped unread. True when notes
    // were read.
    bool load();

    // Decides every note by the state the title's connection now shows:
    // an import folder and an insert's copy that no database names go; a
    // dropped file or folder of the upgrade goes unless one names it (never
    // after a rollback); an outdated copy that none names goes once the
    // upgrade is saved (reopened: when the title carries the update's
    // version). A save noted by a run that ended inside it loses the
    // writer's temporary file (reopened only; a save of this run keeps its
    // note; a save in the original folder of a home copy also waits for an
    // open that knows that folder). A note whose file is no longer as the
    // program made it, or that some database names, is dropped and its file
    // stays; so does everything while a database of the folder cannot be
    // read (it is decided again the next time).
    void settle(Outcome outcome, QSqlDatabase *db);

private:
    // A file system may round a file's times down to two seconds: a file
    // made right after a note can carry a time that much before it.
    static constexpr qint64 timeSlackNs = qint64(2) * 1000 * 1000 * 1000;

    enum class Kind { File, ExerciseFolder, NewFolder, Outdated, Saving, NewFile, OriginalSaving };
    enum class Fate { Goes, Stays, Waits };
    // A file or folder an import put into its folder, by its path below
    // that folder, as it was made.
    struct FolderItem
    {
        QString path;
        FileIdentity identity;
    };
    struct Entry
    {
        Entry(Kind kind, const QString &path, const QString &before = QString(), const QString &after = QString())
            : kind(kind)
            , path(path)
            , before(before)
            , after(after)
        {
        }

        Kind kind;
        QString path;
        QString before;   // Outdated: the title's version before the upgrade;
                          // Saving, OriginalSaving: the writer's temporary
                          // file's name; NewFolder: the name beside it that
                          // it is made under
        QString after;    // Outdated: the update's version; OriginalSaving:
                          // the original folder (canonical)
        FileIdentity identity;   // what the program made (not for saves;
                                 // a new folder or file before it is made)
        uint owner = 0;          // saves, new folders and files: who noted
        qint64 notedNs = 0;      // and when
        bool begun = false;      // a new file noted by an older run as
                                 // its write began: identity is the
                                 // writer's file before its contents
        bool earlier = false;    // read at the open: an earlier run's
        bool decided = false;    // its outcome came: it goes unless named
        bool live = true;
        // A new folder made beside its name by makeNewFoldersAside, its
        // name still to come: the folder it lies in (physical, with "/")
        // and that folder's device and inode, so that the name is given in
        // that very folder.
        QString asideIn;
        quint64 asideDevice = 0;
        quint64 asideInode = 0;
        // A new folder: its contents were noted (items, in the order of a
        // walk that lists a folder before what it holds), or it was noted
        // by this version as made, its import still writing into it (a
        // note of an older version tells neither).
        bool listed = false;
        bool filling = false;
        QList<FolderItem> items;
    };
    struct Settling;

    static bool isAllowed(const Entry &entry);
    static bool isSaving(Kind kind) { return kind == Kind::Saving || kind == Kind::OriginalSaving; }
    static bool isNew(Kind kind) { return kind == Kind::NewFolder || kind == Kind::NewFile; }
    static bool isFolderKind(Kind kind) { return kind == Kind::NewFolder || kind == Kind::ExerciseFolder; }
    static QString entryKey(const Entry &entry);
    static QByteArray entryLine(const Entry &entry);
    static bool parseLine(const QByteArray &line, Entry *entry);
    // Reads a line of a file or folder an import put into the folder of the
    // entry read before it; false for one of another form.
    static bool parseItemLine(const QByteArray &line, Entry *folder);
    static bool isAllowedItem(const Entry &folder, const QString &path);
    // Notes the file or folder at path below the folder of the entry as it
    // is (identity), in place of an older note of it; false when nothing
    // was noted.
    bool noteItem(Entry &folder, const QString &path, const FileIdentity &identity);
    // Notes an allowed entry once; false for one that is not allowed or
    // over the cap. known holds entryKey of every live entry when given.
    bool append(const Entry &entry, QSet<QString> *known = nullptr);
    // This user's file or folder at the path, as it is now; none for
    // another user's.
    static FileIdentity ownIdentity(const QString &path);
    // True when what lies at the entry's path (as now) is what the program
    // made for the entry: as noted; the file whose write began, for an
    // insert's copy noted then; nothing while only its name was noted.
    static bool stillMade(const Entry &entry, const FileIdentity &now);
    void noteNew(Kind kind, const QStringList &paths, bool *all, int *added);
    void forgetUnmade(Kind kind, const QStringList &paths);
    // The live note of an import's folder at relative not made yet.
    Entry *unmadeFolder(const QString &relative);
    // The live note of an import's folder at relative made beside its name.
    // The path's place in the title's folder by its name, empty outside.
    QString nameInTitleFolder(const QString &path) const;
    Entry *asideFolder(const QString &relative);
    // The folder that holds the import's folder at relative, its missing
    // parents made inside the title's folder without following a link
    // (makeFolderInside), opened where it stands now (physical: its path);
    // -1 when it cannot be, with the reason in *made.
    int openNewFolderParent(const QString &relative, QString *physical, FolderMaking *made);
    // Makes the entry's folder under its name beside, in the open folder
    // (physical: its path with "/"), and holds the note to it (its
    // identity), not written yet.
    bool makeAside(int folder, const QString &physical, Entry *entry);
    // Renames the entry's folder made beside its name in the open folder to
    // its name, never over anything that lies there; false, and nothing of
    // the program's left beside the name, when it cannot.
    bool takeName(int folder, Entry *entry);
    // Gives a folder that makeNewFoldersAside made its name.
    bool nameAside(Entry *entry);
    // The folder an import's folder was being made under, left by a run
    // that ended before it took its name: it goes while empty.
    static void removeAside(const Entry &entry, const QString &base);
    // Notes what the import's folder at the entry's path holds, at most
    // budget files and folders; false when it could not be noted whole.
    bool listFolder(Entry &entry, int budget) const;
    // Removes the import's folder at path (its own as noted) with what the
    // import put into it, the folder only when it is empty then.
    void removeNewFolder(const Entry &entry, const QString &path) const;
    // The files and folders noted and any other note's: what the record
    // may hold at most counts them all.
    int notesHeld() const { return entries.size() + itemCount; }
    void countItems();
    bool store();
    // Writes the record now, also inside holdWrites.
    bool storeNow();
    void compact();
    void setAsideOldList() const;
    // The folder the entry's path is relative to: the original folder for a
    // save there (empty while none is known), else the title folder.
    QString baseFolder(const Entry &entry) const;
    // The entry's path as the system resolves its folder part, relative to
    // the base folder's physical path; empty when it leads out.
    static QString resolvedRelative(const QString &base, const QString &path);
    Fate fate(const Entry &entry, Outcome outcome, const QString &version) const;
    // Runs the settle under way until the deadline; what is left waits for
    // the next slice.
    void runSettling(const QDeadlineTimer &deadline, bool inSlice);
    void finishSettling();
    // Decides one entry whose outcome came, with every name read.
    void settleEntry(Entry &entry, const TitleFolderNames &names) const;
    QString relativeInside(const QString &path) const { return relativeInside(titleFolder, path); }
    static QString relativeInside(const QString &base, const QString &path);

    QString titleFile;
    QString titleFolder;
    QString originalTitleFolder;
    QString originalCanonical;
    TitlePendingRecord record;
    QList<Entry> entries;
    int itemCount = 0;
    // When the record read at the open was last written.
    qint64 recordWrittenNs = 0;
    std::unique_ptr<Settling> settling;
    QElapsedTimer openClock;
    QTimer sliceTimer;
    int holds = 0;
    bool heldChange = false;
};

} // namespace vq

#endif
