#ifndef VQ_VARNELFILE_H
#define VQ_VARNELFILE_H

#include "titledb/AnswerAudit.h"
#include "titledb/FileChapter.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FilePageRow.h"
#include "titledb/FileUser.h"
#include "titledb/NoteCache.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/TitlePreference.h"
#include "titledb/ValueCache.h"
#include "titledb/VarnelFileCache.h"
#include "titledb/WebFilesRow.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QSqlDatabase;
class QSqlDriver;
class QSqlError;
class QSqlQuery;
class QTimer;
class QVariant;
class QWebPage;

namespace vq {

class PageRowsAhead;
class PreparedStatements;
class SqliteRow;
class TitleChangeJournal;
class TitleOpenCheck;

class ScriptItem;
class ItemGroup;
class FreeHandScene;
class VarnelScene;
class UndoLog;
class ImageMapRegion;
class TitleSavepoint;
struct ImageMapAction;
class MainWindow;

// The open title: owns the SQLite connection of the title's ".vq" file (Qt's
// default connection) and keeps one transaction open on it for as long as the
// title is edited; saving commits it and begins the next one. One global
// object (openTitle) stands for the title being edited; other title files are
// read on connections of their own, passed to the readers explicitly.
// Members are defined in several source files, split by concern
// (VarnelFile*.cpp, TitleSchema.cpp, SchemaUpgrade.cpp).
// Several helpers add declarations here: add yours in your own block.
class VarnelFile : public QObject, public VarnelFileCache
{
    Q_OBJECT

public:
    // A placeholder without connection (the empty document record).
    explicit VarnelFile(QObject *parent = nullptr);
    // A placeholder without connection that only answers the document record.
    explicit VarnelFile(const FileDocument &document, QObject *parent = nullptr);
    // A new title in the file at the path (created when missing; the tables of
    // a file already there are dropped and made again) with one first page.
    VarnelFile(const QString &path, const FileDocument &document, QObject *parent = nullptr);
    // The title of an existing file, its schema upgraded and its caches loaded.
    // A path that does not exist, a file that is no title and a damaged file
    // are reported (noticeReady, OpenFailed) and leave the object without connection:
    // isOpen() is false and the caller drops it. A title that another running
    // copy holds, or a file that cannot be written, opens read-only.
    explicit VarnelFile(const QString &path, QObject *parent = nullptr);
    // The same over a SQLite driver already open on the file (a connection
    // checked before, handed over by HandOverDriver::takeOver), owned from
    // then on; its schema is not read again, nor is asked again what the
    // check found while it still holds.
    VarnelFile(const QString &path, QSqlDriver *openDriver, const TitleOpenCheck &check,
               QObject *parent = nullptr);
    // Releases everything and closes the connection without saving; an open
    // file is announced first (fileClosing), so that what the program keeps
    // for the title's items goes too.
    ~VarnelFile() override;
    // Closes the title as the destructor does, except that its connection
    // is handed over still open in its transaction: the file's write lock
    // and the title's lock of use stay with it, so that the day's backup can
    // be copied from the file as saved after the title is gone. The caller
    // owns the open driver, closes it and then lets go of the lock of use
    // (TitleUseLock::release). Null, with the title left open as it was,
    // for a title that is not open for writing or whose connection cannot
    // be handed over.
    QSqlDriver *closeKeepingConnection();

    // --- life cycle (VarnelFile.cpp)
    // True when the title's file was opened and read as a title.
    bool isOpen() const { return database != nullptr && openFailure.isEmpty(); }
    // Why opening failed (the text that was reported), empty when it did not.
    QString openError() const { return openFailure; }
    // Empties the title's database and rebuilds it with the document row of
    // the record and one first page, then saves. Without commit the rebuild
    // stays in the open transaction, so that discarding the changes brings
    // the saved title back (the XML import). Unsaved changes are dropped.
    void recreate(const FileDocument &document, bool commit = true);
    void clearChapterCache();
    // True when the title may be written. On a read-only title the refusal is
    // reported (unless quiet) with the file's access report and false returned.
    // Every write of the title's own connection asks first; the undo log's
    // triggers are made here for the first write after the open.
    bool checkWritable();
    // The undo log's triggers are there for the writes about to come on the
    // title's connection (made when missing; nothing on a read-only title):
    // checkWritable and every operation in a savepoint there ask for them.
    // The change journal does not count them as a change of the title.
    void readyUndoLogForWrites();
    // True while the open transaction is in place and holds every change
    // since the last save. When SQLite has rolled it back by itself (disk
    // full, a file it can no longer write) the changes are written again
    // into a new transaction from the change journal; false while that
    // cannot be done yet (they stay in memory, the title stays changed and
    // the next save tries again). Only changes that cannot be written again
    // are given up: that is reported, the caches are read again and the
    // page is shown as the title has it.
    bool checkTransaction();
    // Why the last save failed, in words for the user ("na disku není volné
    // místo"); empty after a save that succeeded.
    QString saveFailureReason() const { return lastSaveFailure; }
    // While false, a failed save is not reported by the title: the caller
    // tells the user (quitting asks once what to do).
    bool reportSaveFailures = true;
    // True when changes are kept only in memory: the title's file does not
    // have them and the open transaction does not hold them all.
    bool changesOnlyInMemory() const;
    // The changes since the last save leave the title for a copy of its
    // file: takeChanges moves them into the journal given (one without a
    // connection), writeChanges writes them into this title's transaction
    // (a title opened from the other's file or a copy of it); false while
    // the transaction does not hold them (they stay in its journal).
    void takeChanges(TitleChangeJournal &into);
    bool writeChanges(TitleChangeJournal &from);
    // The reason of a failed write in words for the user (a full disk, a
    // file that cannot be written, or SQLite's own text).
    static QString writeFailureReason(int sqliteCode, const QString &databaseText);
    // Why the last statement on the title's own connection failed when the
    // file refused the write (a full disk, a file that cannot be written or
    // is locked), as writeFailureReason words it; empty otherwise. Read
    // right after the write that failed: an operation that rolled back its
    // savepoint is told by what the savepoint kept of its failed step.
    QString refusedWriteReason() const;
    // True for SQLite's codes of a write that may succeed later unchanged:
    // a full disk, a file that cannot be written or is locked at the
    // moment, a write outside the transaction that SQLite dropped.
    static bool isWriteThatCanWait(int sqliteCode);
    // Why the title is read-only. The numbers are those readOnlyReason()
    // gives.
    enum class ReadOnlyCause {
        Writable = 0,
        HeldElsewhere = 1,   // another running copy holds the title
        NotWritable = 2,     // the file or its folder cannot be written
        DiskFull = 3,        // the disk of the title takes no more bytes
        WriteFailed = 4,     // writing to the disk failed
        UseUnmarked = 5      // no lock of use could be had (TitleUseLock)
    };
    ReadOnlyCause readOnlyCause() const { return readOnlyCause_; }
    // The same as a number: 0 writable, 1 another copy holds it, 2 the file
    // cannot be written, 3 its disk is full, 4 writing to its disk failed,
    // 5 the other copies could not be told that it is open.
    int readOnlyReason() const { return int(readOnlyCause_); }
    // What the user is told about a title that opened read-only; empty when
    // it opened writable or nothing is to be said (the installed original
    // of a title kept in a home copy).
    QString readOnlyNotice() const { return readOnlyNoticeText; }

    // What a title tells its user. The title shows nothing itself: it emits
    // noticeReady, and the program shows the text (mainwindow/TitleReports).
    enum class Notice {
        OpenFailed,       // the file could not be opened or made as a title
        OpenedReadOnly,   // the title opened read-only (readOnlyNotice)
        ChangeRefused,    // a change of a read-only title, or of a text left unread, was refused
        EditingStopped,   // the title became read-only while it was edited
        ChangesLost,      // the changes since the last save could not be kept
        TitleDamaged,     // the title's file is damaged (SQLite finds it malformed)
        SaveFailed,       // a save did not reach the file; the changes wait
        WriteKept,        // a change did not reach the file; the next save writes it
        OwnerRefused,     // the page or the document belongs to another user
        OwnerNotice,      // an item or a group belongs to another user (may be switched off)
        UpgradeFailed     // the schema of a title's file could not be brought up to date
    };
    Q_ENUM(Notice)
    // Called with every title as it is made, before it opens its file, so
    // that the program hears what opening reports (its signals are emitted
    // from the constructors too). Null: nobody hears.
    using Watcher = void (*)(VarnelFile &title);
    static void setWatcher(Watcher watcher);
    // Where the notices of no one title go (the schema upgrade of any
    // connection); the program shows them as a title's noticeReady. Null:
    // nobody hears.
    using Reporter = void (*)(Notice notice, const QString &text);
    static void setReporter(Reporter reporter);

    // --- schema (TitleSchema.cpp, SchemaUpgrade.cpp)
    void createTables();
    void addDefaultCategories();
    // Runs the upgrade list on the connection (the default one when none):
    // 0 something was changed, -1 the database proved read-only before any
    // change, 1 nothing changed. Reports one warning (UpgradeFailed) unless
    // quiet. *schemaComplete, when asked, tells whether the schema was found
    // to have every change already (nothing changed, nothing failed).
    static int upgradeTables(QSqlDatabase *db = nullptr, bool quiet = false, bool *schemaComplete = nullptr);

    // --- first rows and the document row (VarnelFileFirstRows.cpp)
    static const QStringList alwaysBodyCssStyle;
    void insertFirstRows();
    static bool ensureBodyStyles(QString &styles);
    void updateDocument(const FileDocument &record);
    // True when the styles were written.
    bool setDocumentStyles(const QString &styles);
    void setDocumentUpdatedOn(const QString &updatedOn, QSqlDatabase *db = nullptr);
    // Texts shown through their preview pictures (documents.txt2img); false
    // when the document belongs to another user or the row was not written.
    bool setTxt2img(bool on);

    // --- active page and page lookups (VarnelFilePages.cpp)
    int pageWidth(int pageId) const;
    int activePageWidth() const;
    int activePageHeight() const;
    int activePageFitHeight() const;
    QSize pageSize(int pageId) const;
    QPixmap pageIcon(int pageId) const;
    int setActivePage(int pageId);
    int setActivePageByOrd(int ord);
    // The overlay picture of the page's category, null when it has none; the
    // same text object is returned on every call.
    const QString *pageCategoryPreview(int pageId) const;
    void reloadDocument();
    void reloadPageCache();
    void insertDocumentRow() { insertFirstRows(); }

    // --- saving, autosave and discarding (VarnelFileSave.cpp)
    // Writes the edited pictures, commits and begins the next transaction,
    // clears the undo log and the unsaved state (unsavedChangesChanged) and
    // restarts the autosave timer. False when the commit failed (the title
    // stays changed and the user was told) or the title is read-only with
    // something to save.
    bool commitChanges();
    // Restarts the autosave timer for the time left since the last save, or
    // saves at once when that time is over.
    void startAutosaveTimer();
    // Drops the edited pictures and rolls the transaction back; the caches
    // are read again. Announced before (discarding) and after the rollback
    // (changesDiscarded). False when the rollback failed.
    bool discardChanges();
    // The same for a title about to be closed (deleted right after): the
    // caches are not read again and keep what they held.
    bool discardChangesBeforeClosing();
    // 1 something to save, -1 only page previews stored, 0 nothing.
    int isModified() const;
    // Operations of several steps, and nested event loops, hold the title
    // busy (TitleBusyGuard): the autosave waits until none does.
    int busyCount = 0;
    // True when the title's file cannot be written (a read-only file): the
    // writers must neither write nor mark the title changed.
    bool isReadOnly() const { return readOnly; }
    bool hasConnection() const { return database != nullptr; }
    // The title's SQLite connection while the title is writable (it holds
    // the file's write lock); null for a read-only title or none.
    sqlite3 *writingConnection() const;

    // The connection a row operation works on: the given one, else the open
    // title's default connection (invalid when there is none).
    static QSqlDatabase connectionFor(QSqlDatabase *db);
    // Runs a bound statement on that connection; on the open title (no
    // connection, a title given) only while it may be written, and marked
    // changed first. The query that ran is left in query.
    static bool execMarked(VarnelFile *title, QSqlDatabase *db, QSqlQuery &query, const QString &sql,
                           const QVariantList &values);

    // --- reading item rows (VarnelFileItemLists.cpp). Each read tries the
    // column list of the newest titles first and then drops im_id,
    // highres_img, src2 and prop from the end, afresh on every call; a
    // title lacking any other column reads as no rows. Connection null: the
    // open title's.
    // The rows that pass every filter (a negative id or page and an empty
    // text switch it off; name and src are LIKE patterns with the caller's
    // wildcards, bound as values), in order of id.
    static QList<FileItem> readItems(int id = -1, int pageId = -1, const QString &type = QString(),
                                     const QString &namePattern = QString(),
                                     const QString &srcPattern = QString(), QSqlDatabase *db = nullptr);
    // The row with that id; the default record (id -1) when there is none.
    static FileItem getItem(int id, QSqlDatabase *db = nullptr);
    // The text (src) the open title's row of that id stores, made from its
    // UTF-8 once; a null text when there is no such row, or when its text
    // is longer than the program reads.
    static QString storedItemSrc(int id);
    // The record's whole text, wherever the record came from: its src, or
    // the text the title's row stores when the record left it there
    // (FileItem::keepsSrcInTitle); null when that row is gone. Whoever
    // reads, copies or writes the text of a page item's record reads it so.
    static QString wholeItemSrc(const FileItem &row);
    // True when the open title's row of that id stores exactly that text.
    static bool storesItemSrc(int id, const QString &src);
    // Of the open title's row with that id only what places the item on its
    // page: id, type, position, size, layer and region; the rest of the
    // record stays as a default one has it (id -1 when there is no row).
    static FileItem getItemPlace(int id);
    // The rows of those ids that exist, in order of id.
    static QList<FileItem> readItemsByIds(const QList<int> &ids, QSqlDatabase *db = nullptr);
    // The item with the lowest id on the page (negative: the active page)
    // that carries the snap mark; the default record when none does.
    FileItem getItemBySnapMark(int snapMark, int pageId = -1) const;
    // The item with the lowest id bound to that image-map row (im_id).
    static FileItem getItemByImId(int imageMapId);
    // The item clipboard text of a page: the title file's path line, then
    // "id:type" for each of its items. A negative page gives the path line.
    QString pageItemsText(int pageId) const;
    QString activePageItemsText() const;

    // --- row identity, ownership and change marking (VarnelFileOwnership.cpp)
    // The login rows are written for: the override while one is set, else the
    // main window's user; empty for the anonymous user.
    QString currentUser() const;
    void setUserOverride(const QString &login);
    void clearUserOverride();
    // Owner checks: true when the change may proceed; a refusal is reported
    // (OwnerRefused) unless the title is quiet, and the caller then writes
    // nothing.
    bool checkPageOwnerName(const QString &owner);
    bool checkPageOwner(int pageId);
    bool checkDocumentOwner();
    // Reports that an item or a group is another user's (OwnerNotice),
    // unless the title is quiet or the user switched these notices off.
    void warnNotOwner(const QString &text);
    // Records a change of the title (pageId -1: no page concerned); the first
    // one after a save emits unsavedChangesChanged.
    void setUnsaved(int pageId);
    static int intOrDefault(const QVariant &value, int defaultValue);
    static int penWidthValue(const QVariant &value, const QString &kind);
    // The text form in which picture bytes (page previews) live in TEXT
    // columns: the bits packed seven to a character (codes 1 to 127, so that
    // no zero byte and nothing above ASCII reaches the column), or the
    // lowercase hexadecimal form of the bytes when the packing happens to
    // look like hexadecimal only.
    static QByteArray previewText(const QByteArray &bytes);
    // The bytes back from either form.
    static QByteArray previewBytes(const QByteArray &text);
    static QByteArray packSevenBit(const QByteArray &bytes);
    static QByteArray unpackSevenBit(const QByteArray &packed);
    static bool isReadOnlyError(const QSqlQuery &query);
    // True when a statement failed only because another connection holds the
    // file (SQLITE_BUSY or SQLITE_LOCKED, also as extended codes): the title
    // is in use, which never means that it is damaged.
    static bool isInUseError(const QSqlError &error);
    // True when another connection, normally another running copy, holds the
    // write lock of the title file: a write transaction cannot be begun within
    // the short wait of an open. Nothing is written. The path form opens a
    // connection of its own and never creates a file.
    static bool isHeldElsewhere(const QSqlDatabase &db);
    static bool isHeldElsewhere(const QString &path);
    // Begins a write transaction on the connection (BEGIN IMMEDIATE) with
    // the short wait of an open; SQLite's result code, SQLITE_MISUSE for a
    // connection that is not open. The transaction is the caller's to end.
    static int beginWriteBriefly(const QSqlDatabase &db);
    // The same for a connection whose wait is known to be waitAfterMs, which
    // it gets back afterwards: the wait is not asked of it.
    static int beginWriteBriefly(const QSqlDatabase &db, int waitAfterMs);
    // The same on the SQLite connection of an open one (SQLITE_MISUSE for
    // none).
    static int beginWriteBriefly(sqlite3 *handle, int waitAfterMs);
    // True for SQLite's busy and locked codes, also extended.
    static bool isInUseCode(int code);
    // The walk of the main tables that the window's open makes (the
    // documents counted, a page looked for), run on the connection: true
    // when it read a document row and found a page.
    static bool mainTablesWalkPasses(sqlite3 *connection);
    // The walk's columns, for a statement that reads them with other rows,
    // and whether what they read passes.
    static const char *mainTablesWalkColumns();
    static bool mainTablesWalkPassed(qint64 documents, qint64 pages);
    // What the write test of a title found.
    enum class WriteTest {
        Writable,
        ReadOnly,      // the file or its folder cannot be written
        InUse,         // another connection holds the file
        DiskFull,      // the disk takes no more bytes
        WriteFailed,   // the disk refused the write (an I/O error)
        Damaged        // anything else: the file itself is at fault
    };
    // The write test: deletes page_previews and takes it back, whatever it
    // wrote. Inside an open transaction it runs in a savepoint.
    static WriteTest writeTest(QSqlDatabase *db = nullptr);
    // Who takes the test's delete back inside an open transaction: a
    // savepoint of the test's own, or the caller, who writes nothing more
    // in that transaction and rolls it back whole. Outside a transaction
    // the test always takes its delete back itself.
    enum class TestUndo { Savepoint, CallersRollback };
    static WriteTest writeTest(QSqlDatabase *db, TestUndo undo);
    // True when the write test finds the title damaged: a read-only file, a
    // title in use, a full or failing disk are no damage of the title.
    static bool isDatabaseDamaged(QSqlDatabase *db = nullptr);
    QSqlError lastError() const;
    static bool insertPreference(const QString &key, const QString &val, const QString &createdBy,
                                 QSqlDatabase *db = nullptr);
    void invalidateOtherUsersTypes();
    void invalidateOtherAuthors() { invalidateOtherUsersTypes(); }
    // One undo step (only a free-hand marker when onlyFreehand) or redo step
    // of the undo log: 2 when a row statement ran, else 0.
    int undo(bool onlyFreehand);
    int redo();
    void clearUndo();
    void pushUndoStatement(const QString &marker);
    void dropFreehandUndo();
    static int pageLoadCount();
    static int pageLoadCounter; // raised by the page loader on every load
    static int pageLoadsReadAhead; // raised by the loads that found their rows read ahead
    bool otherAuthorsLoaded = false;

    // --- item row inserts (VarnelFileItemInserts.cpp)
    // Each writes one items row of its kind from the record on the page and
    // returns the new id, 0 when nothing was inserted. db null: the title's
    // own connection, which is marked changed first; syncId empty: a new id.
    int insertImageRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertAnimGifRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertFlashRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertPointRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertLineRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertRectRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertSvgRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertEllipseRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertAudioRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertVideoRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertExtAppRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertNoteRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertJumpRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertScriptRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertLinkRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertAlbumRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertVQRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertWebRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertFreeHandRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertMathMLRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertTimeLineRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertOCRRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertPolyRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertArcRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertTextFieldRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertSingleChoiceRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    int insertGameRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
        const QByteArray &syncId = QByteArray());
    // Writes the rows of several records on one page all or nothing, inside a
    // savepoint of the connection's transaction; each row keeps its record's
    // sync id (a new one when empty). The new ids, or an empty list when a
    // row failed or a type has no row builder here, and then none stays.
    QList<int> insertItemRows(const QList<FileItem> &items, int pageId, QSqlDatabase *db = nullptr);

    // --- inserting from the program's insert actions (VarnelFileInsertItem.cpp)
    // Writes a new items row through the row builder of the row's type and
    // returns its id; below 1 when the insert failed, -1 when the type has no
    // builder or, on another connection, the page does not exist.
    // On the title's own connection a row that cannot be written (a full
    // disk) is not kept: the insert fails whole, the changes before it stay,
    // and lastInsertFailure says why for the caller's message.
    // A record read without its text (srcUnread) is a copy of a row of this
    // title: its text is copied whole in SQL from the row of the record's
    // id; for another connection, or when that row holds no such text, -1
    // and nothing is written.
    int insertItem(FileItem &row, int pageId = -1, QSqlDatabase *db = nullptr,
                   QByteArray *syncId = nullptr);
    // insertItem of a record read without its text.
    int insertUnreadTextCopy(FileItem &row, int pageId, QSqlDatabase *db, QByteArray *syncId);
    // Why the last insert of a row on the title's own connection failed, as
    // writeFailureReason words it; empty after one that was written.
    QString lastInsertFailure() const { return insertFailure; }
    // An insert on the title's own connection failed with SQLite's code and
    // text: its rows leave the change journal and the reason is kept.
    void insertFailed(int sqliteCode, const QString &text);
    // insertItem's choice of row builder.
    int insertItemRow(FileItem &row, int pageId, QSqlDatabase *db, QByteArray *syncId);
    // The row builder of text items: src2 is the record's, or the positioned
    // words laid out from its HTML and width when it brings none.
    int insertTextRow(const FileItem &item, int pageId, QSqlDatabase *db = nullptr,
                      const QByteArray &syncId = QByteArray());
    // The name of a fresh exercise folder below titleFolder + "swf/":
    // "user_swf/exc" and, padded to four digits, the number after the
    // highest one that the title's flash, web, game and link items name;
    // a name that is already taken on disk is passed over, never deleted.
    static QString newExerciseFolder(const QString &titleFolder, QSqlDatabase *db = nullptr);
    // The names that count calls of newExerciseFolder give when each one's
    // folder is made before the next call.
    static QStringList newExerciseFolders(const QString &titleFolder, int count, QSqlDatabase *db = nullptr);
    int createAlbum(const QList<int> &itemIds, const QString &name, QSqlDatabase *db = nullptr,
                    const QByteArray &syncId = QByteArray());
    // A sub-page of the master (or of a sub-page's master) after every page
    // of the document: the new id, -1 when nothing was inserted
    // (lastInsertFailure says why on the title's own connection).
    int insertSubPage(int masterPageId, QSqlDatabase *db = nullptr,
                      const QByteArray &syncId = QByteArray());
    // A main page after the page of ord afterOrd: later pages move up one ord
    // and jump items follow the pages they point at. The new id, -1 when
    // nothing was inserted (lastInsertFailure says why). Without a connection it works on the open title
    // (marked changed, undo log cleared, page cached).
    int insertPage(int afterOrd, QSqlDatabase *db = nullptr, const QByteArray &syncId = QByteArray());
    // A new main page right after or right before the active page, which
    // then becomes active; false when it could not be inserted.
    bool insertPageAfterActive();
    bool insertPageBeforeActive();
    // True when the row was written (see the content setters below).
    bool setItemSrc(int id, bool home, QString &src, QSqlDatabase *db = nullptr);
    // The same with the positioned words the caller laid out at laidOutWidth
    // (getSrc2): taken when that is the item's stored width, else laid out
    // again.
    bool setItemSrc(int id, bool home, QString &src, int laidOutWidth, const QString &laidOut);

    // --- page attributes and the page owner check
    // (VarnelFilePageAttributes.cpp). Each setter writes its columns of one
    // pages row when the current user may change the page and returns true
    // when the statement ran. Without a connection the open title is marked
    // changed, its cached page follows and the main window is told, each as
    // the setter says; with one, only the statement runs there.
    // created_by of the page on the connection; empty for no row and for
    // the owner "Anonymous".
    static QString readPageOwner(int pageId, QSqlDatabase *db = nullptr);
    // The page owner check against the row on that connection.
    bool checkPageOwnerIn(int pageId, QSqlDatabase *db);
    // Only a page of the cache; its cached flag changes before the statement.
    bool setPageHidden(int pageId, bool hidden, QSqlDatabase *db = nullptr);
    // The page's grid (0 none, 1 lines, 2 squares, 3 to 6 background colours
    // 1 to 4). The grid, exercise, name and category setters mark the title
    // before their statement and mirror the value even when it failed.
    bool setPageGridType(int pageId, int gridType, QSqlDatabase *db = nullptr);
    bool setActPageGridType(int gridType);
    bool setPageExc(int pageId, bool exc, QSqlDatabase *db = nullptr);
    bool setActPageExc(bool exc);
    bool setPageName(int pageId, const QString &name, QSqlDatabase *db = nullptr);
    bool setPageCategory(int pageId, int catId, QSqlDatabase *db = nullptr);
    // The icon, scale and size setters mark and mirror only after success.
    // icon: Base64 of a PNG file, empty for none (stored as null).
    bool setPageIconData(int pageId, const QString &icon, QSqlDatabase *db = nullptr);
    bool setPageScaleUnit(int pageId, const QString &scale, const QString &unit,
                          QSqlDatabase *db = nullptr);
    // width or height 0 or less: the document's.
    bool setPageSize(int pageId, int width, int height, int fitHeight, QSqlDatabase *db = nullptr);

    // --- page list, previews and icons (VarnelFilePagePreviews.cpp)
    // Every pages row of the title, in the order the database yields them.
    static QList<FilePageRow> readPages(QSqlDatabase *db = nullptr);
    // The page's stored preview picture; null without one.
    static QPixmap getPagePreview(int pageId, QSqlDatabase *db = nullptr);
    // Replaces the page's stored preview, all or nothing; true when it is in
    // place. Storing one marks only previews as unsaved; on a title with
    // nothing unsaved an unchanged preview writes nothing. A read-only title
    // quietly keeps the one it has.
    bool setPagePreview(int pageId, const QPixmap &picture, QSqlDatabase *db = nullptr);
    // The page's icon (a null picture removes it), on the open title only.
    bool setPageIcon(int pageId, const QPixmap &icon);

    // --- categories and letter coordinates (VarnelFileCategories.cpp)
    // The name of the category, empty when there is none.
    static QString getCategoryName(int catId);
    // "Bez kategorie" and the names of categories 1 to 6: position n names
    // category n; a missing one is empty.
    static QStringList getCategoryNames();
    // Replaces the page's letter coordinates by one row, all or nothing: the
    // new row's id, or -1 with nothing changed. Without a connection only a
    // cached page, whose letters follow.
    int setLetterCoords(const QString &letters, const QString &coords, int pageId,
                        QSqlDatabase *db = nullptr);
    // The page's letters and coords, empty when it has none.
    static QStringList getLetterCoords(int pageId, QSqlDatabase *db = nullptr);

    // --- single values and id lists (VarnelFileSingleReads.cpp). A failed
    // statement reads as no row; nothing here writes.
    // The ord of the page, -1 without a row.
    static int readPageOrd(int pageId, QSqlDatabase *db = nullptr);
    // The page with that ord, -1 when none has it.
    static int readPageIdByOrd(int ord, QSqlDatabase *db = nullptr);
    // The highest ord of the document's pages, 0 when it has none.
    static int maxPageOrd(QSqlDatabase *db, int docId);
    // Ids in the order the database yields them, empty when none.
    static QList<int> groupItemIds(int groupId, QSqlDatabase *db = nullptr);
    static QList<int> albumItemIds(int albumId, QSqlDatabase *db = nullptr);
    static QList<int> photoAlbumIds(QSqlDatabase *db = nullptr);
    static QList<int> groupIds(QSqlDatabase *db = nullptr);
    // The logins, in login order and each once, that created items other
    // than free-hand drawings: not empty, not "Anonymous" and not except;
    // typesOut, when given, receives each login's item types.
    static QStringList itemCreatedByLogins(const QString &except, QSqlDatabase *db = nullptr,
                                           QMultiMap<QString, QString> *typesOut = nullptr);
    // The chapters of the chapter cache whose parent is that chapter, in no
    // particular order.
    QList<int> childChapters(int chapterId) const;
    // True when a script item or an image item's script calls q.playAudioFile.
    static bool hasPlayAudioScripts(QSqlDatabase *db = nullptr);
    // The common script of the open title: the src of the script item named
    // "include" with the lowest id, empty when there is none.
    static QString includeScript();
    // True when the src points into an exercise folder below "swf" (either
    // separator, any letter case) and names something inside it.
    static bool isExerciseSrc(const QString &src);

    // --- matching rows between titles (VarnelFileRowMatching.cpp)
    // The id of the row of the table (items, item_groups, documents, pages,
    // photo_albums, image_maps, questions or answers) on the connection that
    // is the row of the audit record: same created_by and sync id, or same id
    // and created_on when the record has no sync id; optionally also with the
    // integer reference column (such as quest_id) equal to the value. -1 when
    // none, and for any other table or column.
    static int findRowByAudit(const AuditItems &audit, const QString &table, QSqlDatabase *db = nullptr,
                              const QString &matchColumn = QString(), int matchValue = 0);

    // --- page navigation and hiding (VarnelFileNavigation.cpp)
    // The page a step forward or back leads to from the active page, -1 when
    // none; visibleOnly steps over hidden main pages. Nothing changes.
    int nextPageId(bool visibleOnly) const;
    int prevPageId(bool visibleOnly) const;
    // Make that page the active one (the caller shows it); -1 and nothing
    // changed when there is none. A move empties the undo log.
    int goToNextPage(bool visibleOnly);
    int goToPrevPage(bool visibleOnly);
    // Set or clear the hidden flag of a main page, all or nothing: true when
    // the row and the cache were changed.
    bool hidePage(int pageId);
    bool unhidePage(int pageId);

    // --- page structure: page rows, appending, reordering and the page
    // references of items (VarnelFilePageStructure.cpp). Every operation of
    // several statements runs all or nothing: on a failure nothing stays
    // written and the page cache is as it was.
    // One rewritten page reference: a jump item's or script item's src, or
    // the script column of another item.
    struct PageReferenceChange
    {
        int id = 0;
        bool home = false;
        bool scriptColumn = false;
        QString text;
    };
    // The ord a page of ord `ord` has after a change described by an ord
    // map (used when given) or by the shift rule from, to, delta: with to 0
    // every ord above from moves by delta; else the ords from + 1 to `to`
    // rotate by delta, re-entering the range at its other end.
    static int retargetedPageOrd(int ord, int from, int to, int delta, const QMap<int, int> *ordMap);
    // Rewrites the jump targets and the page literals of q.gotoPage (first
    // argument) and q.pubTest (second) in scripts so that each keeps naming
    // the same page, on db (the query's connection). Stops at the first
    // failed update and returns false (the caller rolls back); with a window
    // given, the views hear of the rewritten items (TitleChanges) only when
    // all succeeded.
    static bool retargetPageReferences(const QSqlDatabase &db, QSqlQuery &query, int from, int to, int delta,
                                       const QMap<int, int> *ordMap, MainWindow *window);
    // The same without telling anybody; the changes are appended to done.
    // (query runs on db; the texts are read with no value longer than a
    // title's text, and one too long to read is left as it is.)
    static bool retargetPageRows(const QSqlDatabase &db, QSqlQuery &query, int from, int to, int delta,
                                 const QMap<int, int> *ordMap, QList<PageReferenceChange> &done);
    static void announcePageReferences(const QList<PageReferenceChange> &done);
    // Prepares the statement, binds the values in order and runs it.
    static bool execPageStatement(QSqlQuery &query, const QString &sql, const QVariantList &values);
    // A main page after the largest ord of the cached main pages; the new
    // id, -1 when nothing was inserted. The page is not made active.
    int appendPage();
    // The letter after the largest sub-page label of the master ("a" for
    // the first): Latin-1 code plus one, modulo 256.
    static QString nextSubLetter(int masterId, QSqlDatabase *db, int docId);
    // One full pages row; id -1 (and defined zero fields) when there is none.
    static FilePageRow readPage(int pageId, QSqlDatabase *db = nullptr);
    // The sub-pages of a master in the order the database yields them.
    static QList<FilePageRow> readSubPages(int masterId, QSqlDatabase *db = nullptr);
    // The page's sub-page label, empty when there is no row.
    static QString readPageSub(int pageId, QSqlDatabase *db = nullptr);
    // Moves the page to the place (ord) of the target page; the pages
    // between shift by one. False when nothing was done.
    bool movePage(int pageId, int targetPageId);
    // Gives pages new ords from a map of old ord to new ord (a permutation).
    // A null connection means the open title. False at the first failure.
    bool applyPageOrder(const QMap<int, int> *ordMap, QSqlDatabase *db = nullptr);
    // The same for an ord map of the merge: every old ord that differs from
    // its new one must name exactly one page of the document, and no page
    // twice; the page references follow. False, nothing changed, otherwise.
    bool renumberPages(const QMap<int, int> &oldToNewOrd, QSqlDatabase *db = nullptr);

    // --- deleting pages, page previews and page screenshots
    // (VarnelFilePageDeletion.cpp)
    // Deletes a page with its preview, items (their image-map rows, question
    // and answer links), letter coordinates and row; later pages move up one
    // place, the later sub-pages of its master one letter, and the page
    // references follow. On the open title (null connection) the active page
    // moves on when it was deleted. False when refused (owner, not cached, a
    // master that still has sub-pages, a published main page) or a statement
    // failed; then nothing is changed. A published main page is refused only
    // while deletePublishedPages is off.
    bool deletePage(int pageId, QSqlDatabase *db = nullptr);
    bool deleteActivePage();
    // Why the last deletePage failed in the file: SQLite's text of the
    // statement that failed; empty after a refusal (told where it was
    // decided) or a success.
    QString pageDeletionFailure() const { return pageDeletionFailure_; }
    // Deletes the letter coordinates of every page; without a connection
    // also those held by the cached pages.
    void clearLetterCoords(QSqlDatabase *db = nullptr);
    // "delete from page_previews;": true when it succeeded.
    bool deleteAllPagePreviews();
    // The items made by the page-screenshot user and that user's row.
    void removePageScreens();
    // The stored preview of one page: true when the statement succeeded.
    static bool deletePagePreview(int pageId, QSqlDatabase *db = nullptr);

    // --- the users table (VarnelFileUsers.cpp). Without a connection they
    // write the open title and mark it changed first; with one they only
    // write there. Every value is bound and stored as given.
    // 0 when the row was inserted, -1 otherwise (a login that has a row).
    int insertUser(const FileUser &user, QSqlDatabase *db = nullptr);
    // Every column but login from the record, for the record's login.
    void updateUser(const FileUser &user, QSqlDatabase *db = nullptr);
    void setUserPassword(const QString &login, const QString &passwd, QSqlDatabase *db = nullptr);
    // True when a row of that login was changed.
    bool setUserShare(const QString &login, bool share, QSqlDatabase *db = nullptr);
    void setUserHidden(const QString &login, bool hidden, QSqlDatabase *db = nullptr);
    void setUserRole(const QString &login, const QString &role);
    // On a connection of the caller's; marks nothing.
    static void setUserRole(const QString &login, const QString &role, QSqlDatabase &db);
    void setUserId(const QString &login, int id, QSqlDatabase *db = nullptr);
    void setUserLogin2(const QString &login, const QString &login2, QSqlDatabase *db = nullptr);
    // The statement's success (also when no row had the login).
    bool deleteUser(const QString &login, QSqlDatabase *db = nullptr);
    // The users of the title file (login empty: all, and the user registry
    // learns them), never the deactivated ones, hidden ones only when asked.
    static QList<FileUser> readUsers(const QString &login = QString(), QSqlDatabase *db = nullptr,
                                     bool includeHidden = false);
    // Of the open title's users that readUsers() lists with the hidden ones
    // (and the registry learns alike), the login, share flag and login2
    // alone: what the layers menu asks at every open. The same forms: a
    // title without the columns id and login2 gives no login2.
    static QList<FileUser> readLayerUsers();
    // What readLayerUsers() gives for this title, the open title: the rows
    // the window's open read with its other small tables when nothing was
    // written on the connection since (taken once), else read now.
    QList<FileUser> layerUsers();

    // --- questions, answers and item membership (VarnelFileQuestions.cpp).
    // Writers without a connection mark the open title changed first.
    // The new row's id, -1 when the statement failed.
    int insertQuestion(const QString &text, int itemId, const QString &chapter, QSqlDatabase *db = nullptr,
                       const QByteArray &syncId = QByteArray());
    int insertAnswer(int questionId, int ord, const QString &text, int itemId, int right,
                     QSqlDatabase *db = nullptr, const QByteArray &syncId = QByteArray());
    // True when the statement ran.
    bool updateQuestion(int id, const QString &text, int itemId, const QString &chapter,
                        QSqlDatabase *db = nullptr);
    bool updateAnswer(int id, int ord, const QString &text, int itemId, int right, QSqlDatabase *db = nullptr);
    // The question with its answers, all or nothing: false, nothing changed,
    // when a statement failed.
    bool deleteQuestion(int id, QSqlDatabase *db = nullptr);
    bool deleteAnswer(int id, QSqlDatabase *db = nullptr);
    static bool deleteQuestionRow(int id, QSqlQuery &query);
    static bool deleteAnswerRow(int id, QSqlQuery &query);
    // Both true when the statement ran.
    bool setItemGroup(int itemId, int groupId, QSqlDatabase *db = nullptr);
    // Mark and tell the main window only after success on the open title.
    bool setItemAlbum(int itemId, int albumId, QSqlDatabase *db = nullptr);
    void clearItemAlbum(int itemId);
    // Question rows (id, text, item_id, chapter, created_by, created_on,
    // updated_on) and answer rows (id, quest_id, ord, text, item_id, right,
    // created_by, created_on, updated_on) as texts; a filter keeps the rows
    // whose text is the filter itself, letter case of ASCII letters aside
    // ("%" and "_" in it stand for themselves). Empty when none or the
    // statement failed.
    static QStringList getQuestion(int id, QSqlDatabase *db = nullptr);
    static QStringList getAnswer(int id, QSqlDatabase *db = nullptr);
    static QList<QStringList> readQuestions(const QString &filter = QString(), QSqlDatabase *db = nullptr);
    static QList<QStringList> readAnswers(int questionId, const QString &filter = QString(),
                                          QSqlDatabase *db = nullptr);
    // The audit columns of every row on the query's connection; false, the
    // list empty, when the statement failed.
    static bool readQuestionAudits(QList<AuditItems> &audits, QSqlQuery query);
    static bool readAnswerAudits(QList<AnswerAudit> &audits, QSqlQuery query);

    // --- title users and publication (VarnelFilePublication.cpp)
    // Which other users made items of which types: login -> type, neither
    // empty nor "Anonymous" nor the current user, free-hand drawings left
    // out; read once for the title's life.
    QMultiMap<QString, QString> otherAuthors();
    QMultiMap<QString, QString> itemAuthors() { return otherAuthors(); }
    // Makes the user the author of every row, removes the free-hand items
    // and the stored users, fixes unlocked items and groups in place, stamps
    // the publication and saves; all or nothing: false, nothing changed,
    // with the reason shown, when a step failed.
    bool publishTitle(const QString &user);
    // Removes what others added to a published title and saves; all or
    // nothing like publishTitle.
    bool restorePublication();

    // --- title preferences (VarnelFilePrefs.cpp)
    void readPreferences();
    // The cache no longer matches the table (rows changed behind it): it is
    // read again.
    void invalidatePreferences() { readPreferences(); }
    QString getPreference(const QString &key) const;
    bool canEditPreference(const QString &key) const;
    bool setPreference(const QString &key, const QString &value);
    bool deletePreference(const QString &key);
    QHash<QString, QString> preferencesCreatedBy(const QString &user) const;

    // --- chapters (VarnelFileChapters.cpp, VarnelFileChapterTree.cpp)
    // The chapter cache mirrors table chapters; chapter 1 is the root and
    // the top-level chapters have parentId 1.
    void readChapters();
    // The new chapter's id, or -1; the title is marked changed either way.
    int insertChapter(const FileChapter &chapter);
    // Only a cached chapter is deleted; its children stay.
    bool deleteChapter(int chapterId);
    bool deleteAllChapters();
    bool setChapterDesc(int chapterId, const QString &desc);
    QString getChapterDesc(int chapterId) const;
    int getChapterPage(int chapterId) const;
    // Steps up to a chapter whose parent is the root; 0 for a top-level one.
    int chapterDepth(const FileChapter &chapter) const;
    // The innermost chapter shown in the panel whose span holds the page
    // (a sub-page counts as its master), or -1.
    int chapterOfPage(int pageId) const;
    // As chapterOfPage, but a chapter starting in the right part of the
    // item's own page holds only items in the page's right half.
    int chapterOfItem(int pageId, int itemLeft, const QString &itemRegion) const;
    int chapterOfPageSide(int pageId, bool rightSide) const;
    // The chapter of one half of a page (the lists' name for the side search).
    int chapterOfPageHalf(int pageId, bool rightHalf) const { return chapterOfPageSide(pageId, rightHalf); }
    // The name of the active page's chapter, "Neznámá kapitola" for a shown
    // page outside every chapter; false (name untouched) for a hidden or
    // missing active page.
    bool activeChapterName(QString &name) const;
    // Where the chapter's span ends: the start of the next chapter at its
    // own or an enclosing level; ord -1 when it runs to the end.
    void nextChapterStart(int &ord, bool &right, int chapterId) const;
    // Reading order: negative when a comes first, positive when b does.
    int compareChapters(int chapterA, int chapterB) const;

    // --- owner-checked setters of item columns (VarnelFileItemSetters.cpp)
    // Each writes its columns of the items row when the current user owns it
    // and the title is writable. Without a connection the title is marked
    // changed as the mark says, and the main window is told after a
    // successful write; on a passed connection only the statement runs.
    enum class ItemMark {
        Before,         // before the statement, whatever its outcome; no page
        After,          // after a successful statement; no page
        AfterWithPage   // after a successful statement, with the item's page
    };
    // The page of AfterWithPage is looked up before the statement: no row,
    // nothing written. beforePage is the page a Before mark carries. On the
    // title's own connection a write that cannot reach the file now (a full
    // disk, a file that cannot be written) is reported at once and kept as
    // an unsaved change that the next save writes: true, as for a write.
    // The item stays where the user put it.
    bool updateItemColumns(int id, const QString &assignments, const QVariantList &values,
                           QSqlDatabase *db = nullptr, ItemMark mark = ItemMark::AfterWithPage,
                           int beforePage = -1);
    // Runs an update of an items row on the title's own connection; a write
    // that can wait (isWriteThatCanWait) is reported and kept for the next
    // save, and counts as written. pageId: the page the kept write marks.
    bool writeOwnItemRow(const QString &sql, const QVariantList &values, int pageId);
    // The same for "update items set <assignments> where id = ?".
    bool writeOwnItemColumns(int id, const QString &assignments, const QVariantList &values, int pageId);
    // The assignments of an update of the open title's own item row, with
    // the change time and the row's key (see the definition).
    static QString ownItemAssignments(const QString &assignments);
    // "update items set <assignments> where id = ?" with the values bound and
    // the id last; true when it ran.
    static bool execItemUpdate(const QSqlDatabase &connection, int id, const QString &assignments,
                               const QVariantList &values);
    // Why the last item update failed to run, as writeFailureReason words
    // it; empty after one that ran.
    static QString lastItemUpdateFailure();
    static QString itemUpdateSql(const QString &assignments);
    // False when refused (another user's row, a read-only title) or not written.
    bool setItemName(int id, const QString &name);
    bool setItemScript(int id, const QString &script, QSqlDatabase *db = nullptr);
    void setItemHref(int id, const QString &href);
    // updated_on becomes now; false when refused or the statement failed.
    bool touchItem(int id, QSqlDatabase *db = nullptr);
    // The same after a configurator rewrote the item's own files: the item's
    // page preview becomes outdated too, so that the next save renders it;
    // a page not shown loses its stored preview, which the page lists draw
    // anew.
    bool touchItemFiles(int id);
    void setItemDeactivated(int id, bool deactivated);
    void setItemIgnoreMove(int id, bool ignoreMove);
    void setItemSnap(int id, int snapMark, int snapTarget, const QString &snapAccept,
                     const QString &snapRevoke);
    bool setItemSnapRules(int id, const QString &snapAccept, const QString &snapRevoke,
                          QSqlDatabase *db = nullptr);
    void lockItem(int id);
    void unlockItem(int id);
    void setItemPos(int id, int left, int top);
    bool setItemRegion(int id, const QString &region);
    // Backslashes of the preview path become slashes before it is written.
    void setItemPrevImg(int id, bool home, const QString &prevImg, QSqlDatabase *db = nullptr);
    void setItemLayer(int id, int layer);
    void setItemExposeLayer(int id, int layer);
    void setItemBrushColor(int id, const QString &color);
    void setItemPenColor(int id, const QString &color);
    void setItemPenWidth(int id, int penWidth);
    void setItemPenStyle(int id, int penStyle);
    void setItemAngle(int id, int angle, QSqlDatabase *db = nullptr);
    void setItemZoom(int id, const QString &zoom);
    void setItemHidden(int id, bool visible);
    void setItemMeasure(int id, bool measure);
    void setItemKeepAspectRatio(int id, bool keep);
    void setItemProp(int id, const QString &prop);
    // ortog_move and the four limits of row.id, open limits written as null;
    // the title is marked for row.pgId before the statement.
    void setItemMoveLimits(const FileItem &row);

    // --- content, file and geometry setters (VarnelFileItemContent.cpp; setItemSrc
    // in VarnelFileInsertItem.cpp). They read the row first (nothing written
    // when it is missing), store paths with slashes (the caller's text too)
    // and, on a text item, keep src2 in line with the HTML and the width.
    // setItemSrc and setItemContent refuse a row whose stored text is too
    // long to read (checkItemTextRead); the width rule leaves the positioned
    // words of such a row as stored.
    void setItemContent(int id, bool home, QString &src, const QString &src2, int width, int height,
                        QSqlDatabase *db = nullptr);
    void setItemImageFiles(int id, bool home, QString &src, QString &highresImg,
                           QSqlDatabase *db = nullptr);
    void setItemHighresImg(int id, bool home, QString &highresImg, QSqlDatabase *db = nullptr);
    void setItemGeometry(int id, int left, int top, int width, int height);
    // False when refused, when the row is missing or the statement failed.
    bool setItemSize(int id, int width, int height);
    // The same for a text item whose positioned words the caller has laid
    // out for the new width already: they are stored as given, not laid out
    // a second time.
    bool setItemSize(int id, int width, int height, const QString &laidOutSrc2);
    // The owner check, then the named columns of the items row on the
    // connection (the default one when none) into row; false, nothing to
    // write, when refused, the title is read-only or there is no row.
    bool readItemForWrite(int id, const QString &columns, QSqlDatabase *db, QVariantList &row);
    // Width and height with the assignments given (width the new one), src2
    // by the width rule (or the caller's layout for that width); the page
    // marked. False when nothing was written.
    bool writeItemExtent(int id, QString assignments, QVariantList values, int width,
                         const QString *laidOutSrc2 = nullptr);
    // The src of an item of that type as stored: a path gets slashes, HTML,
    // scripts and page numbers stay as given. Returns FileItemCache::srcKind.
    static int normaliseItemSrc(const QString &type, QString &src);
    // Both setItemSrc: laidOut is taken as the positioned words when
    // laidOutWidth is the stored width (-1: never).
    bool writeItemSrc(int id, bool home, QString &src, QSqlDatabase *db, int laidOutWidth, const QString &laidOut);
    // After a successful content write: the page marked and the main window
    // told the item's files, the category lists refreshed for a jump item.
    void announceItemFiles(int id, int pageId, const QString &type, bool home, const QString &src,
                           const QString &highresImg);
    // The positioned words of a text item's HTML laid out at the width with
    // the open title's styles; '' for HTML with a formula (VarnelFileTextLayout.cpp).
    static QString getSrc2(int width, const QString &html);
    // The same, with change run first over the text as loaded (its own
    // scripts still in it, none of them running): what change leaves is
    // serialised into *changed, and the words are laid out from that, so
    // that a change and its layout load the text once. *changed stays empty
    // when the text is laid out from no page (too long, nested too deep).
    static QString getSrc2(int width, const QString &html, const std::function<void(QWebPage *)> &change,
                           QString *changed);
    // How many layouts getSrc2 has made (each loads a web page once): the
    // tests count them.
    static int src2LayoutCount;
    // Drops the positioned words of the item (src2 NULL).
    void clearItemSrc2(int id);
    // Queue slot_doAction of the page's "onDrag" or "onDrop" script item,
    // when that item is on the page shown in the main window.
    void runOnDragScript();
    void runOnDropScript();

    // --- image-map regions of picture items (VarnelFileImageMaps.cpp)
    // The regions of the item, one per image_maps row; each cycle keyed by
    // its row and its position in the row's region text.
    static QList<ImageMapRegion> readImageMap(int itemId, QSqlDatabase *db = nullptr);
    // Writes the item's whole map: stored rows are matched to the regions by
    // the keys of their cycles, references in items.im_id follow their
    // cycles (NULL when a cycle is gone), rows no region keeps are deleted.
    // Keys that name no stored cycle are reset in the list. The row id of
    // each region in list order; all or nothing: after a refusal or a failed
    // statement nothing stays written, the list is as given and the result's
    // length differs from the number of regions.
    QList<int> saveImageMap(int itemId, QList<ImageMapRegion> &regions, QSqlDatabase *db = nullptr);
    // True when the current user may change the row (owner empty, or his);
    // a refusal is shown unless quiet.
    bool checkImageMapOwner(int rowId, QSqlDatabase *db = nullptr);
    // Single rows: the new id (-1: refused or failed), or whether the row
    // was written or deleted with its references.
    int insertImageMapRow(int itemId, const ImageMapRegion &region, QSqlDatabase *db = nullptr,
                          const QByteArray &syncId = QByteArray());
    bool updateImageMapRow(const ImageMapRegion &region, QSqlDatabase *db = nullptr);
    bool deleteImageMapRow(int rowId, QSqlDatabase *db = nullptr);
    // The source item's rows copied to the target item, without owner and
    // references; all or nothing, false when nothing was copied.
    bool copyImageMap(int sourceId, int targetId);
    // The source item's rows handed to the target item when the user owns
    // both.
    void moveImageMaps(int sourceId, int targetId);
    // Takes the target out of every action list that names it (group: only
    // group entries, else only item entries); the image items whose maps
    // changed are added to imageIds once. All or nothing on the query's
    // connection: false, imageIds as given, when a statement failed.
    static bool removeImageMapTarget(QList<int> &imageIds, QSqlQuery &query, int targetId,
                                     bool group);
    // The same as steps of the caller's operation; a failed statement fails
    // it (imageIds then as given). The forms below work the same way.
    static bool removeImageMapTarget(QList<int> &imageIds, TitleSavepoint &work, int targetId,
                                     bool group);
    // Deleting one row: its references in items.im_id become NULL and the
    // row goes. False when either failed.
    static bool deleteImageMap(TitleSavepoint &work, int rowId);
    // Every row of the image item, as deleteImageMap.
    static bool deleteImageMapsOfImage(TitleSavepoint &work, int itemId);
    // Rewrites the references to the old cycle key (row alone or "row#0"
    // for cycle 0) to the new key: NULL when its index is negative, '' when
    // its row is not above 0. False when the statement failed.
    static bool remapImageMapRef(TitleSavepoint &work, int newRowId, int newCycle, int oldRowId,
                                 int oldCycle);

    // --- deleting items (VarnelFileItemDeletion.cpp)
    // The owner-checked deletion: true when the row is gone.
    bool deleteItem(int id, QSqlDatabase *db = nullptr);
    // Deletes the row with its image map, its entries in other maps' action
    // lists and the question and answer links, all or nothing. A page id of
    // 0 or an empty type is looked up on the open title (the type is handed
    // back). On the open title the change is marked and announced.
    bool removeItemRow(int id, QSqlDatabase *db, int pageId, QString &type);
    // The same statements as a step of the caller's operation: on failure
    // the item's part is rolled back and the caller's work fails. The image
    // items whose maps lost the item are added to imageIds; nothing is
    // marked or announced (itemRowRemoved does that once the work is kept).
    static bool removeItemRow(TitleSavepoint &work, int id, QList<int> &imageIds);
    // The open title after a removed row: its page marked, the main window
    // told, the maps of imageIds read again, the category lists refreshed
    // for a jump item.
    void itemRowRemoved(int id, int pageId, const QString &type, const QList<int> &imageIds);
    // The image items among these that the page scene shows take their
    // regions from the stored map again.
    static void reloadImageMaps(const QList<int> &imageIds);
    // Removes the page's items of the current user and of nobody, the last
    // first; stops at the first failure. The category lists refresh once.
    bool deleteOwnPageItems(int pageId);

    // --- single columns of item rows, audit fields, the item owner check
    // (VarnelFileItemReads.cpp). Each reader returns the column of the items
    // row with that id as text; empty (zoom and region: null) when no row.
    static QString getItemType(int id);
    // created_by; empty also for the owner "Anonymous".
    static QString getItemOwner(int id, QSqlDatabase *db = nullptr);
    static QString getItemName(int id);
    static QString getItemHref(int id);
    static QString getItemZoom(int id);
    static QString getItemRegion(int id);
    QString getItemLockedBy(int id, QSqlDatabase *db = nullptr);
    QString getItemScript(int id);
    // Fills the record from the audit columns of the row of the table (items,
    // item_groups, documents, pages, photo_albums, image_maps, questions or
    // answers); false, the record untouched, for another table or no row.
    static bool readAudit(AuditItems &record, int id, const QString &table,
                          QSqlDatabase *db = nullptr);
    // --- single columns that the row records read (VarnelFileRecordReads.cpp).
    // No row: angle and layer 0, flags false, visibility true, texts empty.
    static int itemAngle(int id);
    static bool itemDeactivated(int id);
    static bool itemIgnoreMove(int id);
    static bool itemVisible(int id);
    // 1 in home: the item's files lie in the home copy of the title.
    static bool itemHome(int id, QSqlDatabase *db = nullptr);
    static QString itemHref(int id);
    static QString itemScript(int id);
    static QString itemZoom(int id);
    static QString itemLockedBy(int id, QSqlDatabase *db = nullptr);
    static QString getGroupName(int groupId, QSqlDatabase *db = nullptr);
    static QString getGroupScript(int groupId, QSqlDatabase *db = nullptr);
    static int groupLayer(int groupId, QSqlDatabase *db = nullptr);
    static bool groupVisible(int groupId, QSqlDatabase *db = nullptr);
    static bool groupLocked(int groupId, QSqlDatabase *db = nullptr);
    static bool groupDeactivated(int groupId, QSqlDatabase *db = nullptr);
    static bool groupIgnoreMove(int groupId, QSqlDatabase *db = nullptr);
    // created_by of the group or album; empty without a row and for the
    // owner "Anonymous".
    static QString getGroupOwner(int groupId, QSqlDatabase *db = nullptr);
    static QString getAlbumName(int albumId, QSqlDatabase *db = nullptr);
    static QString getAlbumOwner(int albumId, QSqlDatabase *db = nullptr);
    // True when the current user may change the item; a refusal on a main
    // page tells the user (unless silenced), on a sub-page it stays silent.
    bool checkItemOwner(int id, QSqlDatabase *db = nullptr);
    // True when the item's stored text was read, so that it may be written:
    // a text longer than the program reads (UnreadItemText) is refused,
    // reported (ChangeRefused) unless the title is quiet.
    bool checkItemTextRead(int id, QSqlDatabase *db = nullptr);

    // --- item groups (VarnelFileGroups.cpp) and photo albums
    // (VarnelFileAlbums.cpp). Without a connection they work on the open
    // title, mark it changed and tell the main window; with one they only
    // write there.
    // A new group row with the items as members, all or nothing: the new id,
    // 0 when nothing was written.
    int createGroup(const QList<int> &itemIds, int layer, bool deactivated, bool ignoreMove,
                    const QString &name, const QString &script, QSqlDatabase *db = nullptr,
                    const QByteArray &syncId = QByteArray());
    // The insert of a group or album row and the member updates (one bound
    // statement taking the new id and an item id), all or nothing: the new
    // id, 0 when nothing was written.
    static int insertWithMembers(const QSqlDatabase &connection, const QString &insertSql,
                                 const QVariantList &values, const QString &memberUpdate,
                                 const QList<int> &itemIds);
    // True when the current user may change the group; a refusal on a main
    // page tells the user (unless silenced), on a sub-page it stays silent.
    bool checkGroupOwner(int groupId, QSqlDatabase *db = nullptr);
    // Each group setter: true when its statement ran (a refusal by the owner
    // check is false too).
    bool setGroupScript(int groupId, const QString &script, QSqlDatabase *db = nullptr);
    bool setGroupIgnoreMove(int groupId, bool ignoreMove, QSqlDatabase *db = nullptr);
    bool setGroupLocked(int groupId, bool locked, QSqlDatabase *db = nullptr);
    bool setGroupDeactivated(int groupId, bool deactivated, QSqlDatabase *db = nullptr);
    bool setGroupName(int groupId, const QString &name, QSqlDatabase *db = nullptr);
    bool setGroupHidden(int groupId, bool visible, QSqlDatabase *db = nullptr);
    bool setGroupLayer(int groupId, int layer, QSqlDatabase *db = nullptr);
    // The members leave the group, its row goes and image-map regions lose
    // it as a target, all or nothing on the query's connection; the image
    // items whose maps changed are added to imageIds. False, nothing
    // changed, when a statement failed.
    static bool deleteGroupRows(QList<int> &imageIds, QSqlQuery &query, int groupId);
    // deleteGroupRows under the owner check; true when the group is gone.
    bool deleteGroup(int groupId, QSqlDatabase *db = nullptr);
    // True when the current user may change the album; a refusal is shown
    // (unless quiet) once per attempt.
    bool checkAlbumOwner(int albumId, QSqlDatabase *db = nullptr);
    // True when the statement ran.
    bool setAlbumName(int albumId, const QString &name, QSqlDatabase *db = nullptr);
    // The members leave the album and its row goes, all or nothing: false,
    // nothing changed, when a statement failed.
    static bool deletePhotoAlbum(QSqlQuery &query, int albumId);
    // deletePhotoAlbum under the owner check; true when the album is gone.
    bool deleteAlbum(int albumId, QSqlDatabase *db = nullptr);

    // --- the item factory (VarnelFileItemFactory.cpp)
    // The page object of the row, added to the scene with the row's
    // visibility and rotation; null when the row yields none. Changes to the
    // row (paths, sources, types) stay in the record and the object.
    QGraphicsItem *createItem(QGraphicsScene *scene, FileItem &row);
    // createItem on a copy of the row, then the object joins the group object
    // of the row's group on that scene (made when missing).
    QGraphicsItem *createSceneItem(QGraphicsScene *scene, const FileItem &row);
    // The group object of the id on the scene with every items row of the
    // group (of any page, in id order); an empty group when it has none.
    ItemGroup *createSceneGroup(QGraphicsScene *scene, int groupId);
    // --- web exercise items (VarnelFileServerLinks.cpp)
    // 1 when the row's files lie in the home copy, 0 in the title folder,
    // negative while they are being downloaded.
    int webItemFilesState(const FileItem &row, bool flashVideoPlayer, bool mainScene);
    // The strips placeholder of a row whose files are not there yet.
    static QGraphicsItem *createPlaceholderItem(QGraphicsView *view, const FileItem &row);
    // The HTML5 player of a Flash template exercise (src names its
    // swfplay.html) unpacked next to it; the row is left as it was when the
    // player cannot be unpacked.
    QGraphicsItem *createHtml5Exercise(QGraphicsView *view, FileItem &row, int home);
    // The row turned into a locked link to its page on the title server.
    QGraphicsItem *createWebExerciseLink(QGraphicsView *view, FileItem &row);
    // The row turned into a locked link to its local player page.
    QGraphicsItem *createLocalExerciseLink(QGraphicsView *view, FileItem &row, int home);
    // True when the exercise of the folder needs template resources that
    // only the title server has (isServerOnlyExercise): the factory shows it
    // as a link to the server. Nothing is copied into the title for it.
    static bool copyTemplateResources(const QString &exerciseFolder);
    // The first script items named "onPageLoad", "onPageReload", "onDrag" and
    // "onDrop" built since they were reset; the scene owns them.
    QPointer<ScriptItem> pageLoadScriptItem;
    QPointer<ScriptItem> pageReloadScriptItem;
    QPointer<ScriptItem> dragScriptItem;
    QPointer<ScriptItem> dropScriptItem;
private:
    // The first row that the condition selects, or the default record. The
    // condition is a literal of the item readers; its values are bound
    // (VarnelFileItemLists.cpp).
    static FileItem readItemWhere(const char *condition, const QVariantList &values, QSqlDatabase *db);
public:

    // --- rewriting a whole item row (VarnelFileItemRewrite.cpp)
    // Writes every column of the record's row but id, pg_id and the audit
    // columns, all values bound; a record read without its text (srcUnread)
    // leaves the stored text as it is. Refused rows are left alone (the owner
    // check tells why). Without a connection the title is marked changed
    // for the record's page before the statement, and after it succeeded the
    // main window is told about every aspect of the item; with one, nothing
    // else happens. True when the statement ran.
    bool updateItem(const FileItem &row, QSqlDatabase *db = nullptr);

    // --- switching an item's kind in place (VarnelFileTypeSwitch.cpp)
    // Each rewrites only the columns of the kind and its files; id, page,
    // geometry, layer, name and audit columns stay. False when the owner
    // check refused, the row is missing or of another kind, the column the
    // switch needs is empty, the title is read-only or the update failed;
    // then nothing is written, marked or told.
    // A text shown as a picture of itself becomes an image of that picture.
    bool switchTextToImage(int id);
    // An image becomes a text item with the image as its picture.
    bool switchImageToText(int id);
    // An image becomes a script item: the image its icon, its script the
    // item's own.
    bool switchImageToScript(int id);
    // An image becomes a time line of its high-resolution picture, or of the
    // picture itself when it has none.
    bool switchImageToTimeLine(int id);

    // --- server links for videos and exercises (VarnelFileServerLinks.cpp)
    // The address under which the title server serves the title folders,
    // ending with "/" (setting "titleServerDocuments").
    static QString titleServerDocumentsUrl();
    // The video that the Flash video player page plays: its path in the title
    // folder, or with onServer its address on the title server.
    QString playerPageVideoSource(bool home, QString &pagePath, bool onServer);
    // The row turned into a locked link item that plays its video from the
    // title server.
    QGraphicsItem *createVideoLinkItem(QGraphicsView *view, FileItem &row, bool home);
    // True when the exercise folder holds a kind that only the title server
    // plays.
    static bool isServerOnlyExercise(const QString &folder);

    // --- the page loader (VarnelFilePageLoader.cpp), server notes and
    // blocks (VarnelFileServerNotes.cpp)
    // Fills the scene with the page's rows that the current view lets
    // through, one object per row through the item factory, grouped; starts
    // fetching the files of hidden rows; adds the server notes and blocks.
    void loadPage(VarnelScene *scene, int pageId, int gridType);
    // Reads the rows of the pages that a turn from the active page reaches,
    // for their loads; asked for after a page is shown and run once the
    // events already waiting (the page's first paint among them) are done.
    void readPagesAhead();
    void scheduleReadPagesAhead();
    // loadPage for a cached page; nothing for another id.
    void loadPageToScene(VarnelScene *scene, int pageId);
    // loadPage for the first cached page of that ord; nothing when none.
    void loadPageByOrd(VarnelScene *scene, int ord);
    // A new group object on the scene with every row of the group.
    ItemGroup *loadGroupItems(QGraphicsScene *scene, int groupId);
    // The notes of the current user on the page (owners limited to
    // allowedOwners unless unfiltered) and the selected teacher's blocks.
    void addServerNotes(QGraphicsScene *scene, int pageId, const QStringList &allowedOwners,
                        bool unfiltered);
    void addTeacherBlocks(FreeHandScene *scene, int pageId);
    // Merges notes fetched from the web service for the title at the
    // relative path into the note layer of the user id: new notes are added,
    // changed ones replaced. True when anything changed; noteChangedOnPage
    // then tells whether the page given (the active one) was concerned
    // (VarnelFileNoteMerge.cpp).
    bool mergeNoteList(int noteUserId, const QString &relativePath, const QList<ServerNote> &notes,
                       int activePageId);
    bool noteChangedOnPage = false;
    // The user's note layers of the title: the note cache beside the user's
    // documents read again, its notes shown from now on
    // (VarnelFileNoteLayers.cpp).
    void loadNoteLayers();
    // The sorted authors of the cached notes of that notes user id.
    QStringList noteAuthors(int noteUserId) const;
    // Takes a note list fetched for the notes user id and the title path into
    // the cache and the shown notes; true when the authors changed, so the
    // layers menu has to be built again.
    bool mergeServerNotes(int noteUserId, const QString &relativePath, const QList<NoteRec> &notes,
                          int activePageId);
    // True when opening the title already told the user that it opens
    // read-only, so that the work after the open does not tell again.
    bool readOnlyNoticeShown = false;

    // --- the web files table and the shared-note cache
    // (VarnelFileWebFiles.cpp, NoteCache.cpp)
    // Saves the title, then makes table web_files again from every item
    // (collectItemWebFiles) inside a savepoint and saves again. The first
    // missing or invalid file is reported and rolls the work back: the old
    // table stays and false is returned. itemsRead, when given, receives
    // every item as the rebuild read it (in the order of their ids), for a
    // caller that goes on with the same items.
    bool rebuildWebFilesTable(QList<FileItem> *itemsRead = nullptr);
    // The web files row of one item (id 0 when it needs none); false after a
    // missing or invalid file was reported.
    bool collectItemWebFiles(WebFilesRow &row, const FileItem &item);
    // True when a script row's src or a picture's script calls
    // q.playAudioFile, which a copy under safe names cannot rewrite.
    bool usesPlayAudioFile() const;
    // The shared notes of the title kept beside the user's documents.
    NoteCache noteCache;

    // --- showing the active page (VarnelFileShowPage.cpp)
    // The main scene's guide lines stored under the page, or given back.
    void storeGuideLines(int pageId);
    void restoreGuideLines(int pageId);
    int lastShownPageId = -1;
    // Saved states of the item and group detail views of the shown page.
    QList<QPair<QList<int>, QByteArray>> itemDetailStates;
    QHash<int, QByteArray> groupDetailStates;

    // --- pasting items (VarnelFilePaste.cpp) and publishing the active page
    // (VarnelFilePublishPage.cpp)
    // Copies of the items that an item clipboard text of this title names,
    // on the active page, shifted right and down by the offset (a polygon or
    // polyline by its points), with their files brought to the storage in
    // use, their image-map rows, and new groups around the copies of each
    // group's members; with renumber, the ids inside the copies' scripts,
    // sources, snap texts and group scripts follow the copies. All or
    // nothing inside a savepoint: the id of the first copy, or -1 when the
    // text is of another title, names no row that exists, or a write failed
    // (then nothing stays written; lastInsertFailure says why when the
    // title refused a write). The page is not reloaded. A text too long to
    // read (UnreadItemText) is left out, and the user is told which.
    int pasteFromClipboard(const QString &clipboard, int offset, bool renumber = false);
    // Saves the title and copies it to a new title file the user chooses,
    // with the active page's files beside it; in the copy the page's items
    // belong to the title's author and unlocked ones are fixed in place.
    // With insertLink a title link to the copy at that page goes on the
    // active page. A failure after the copy was made takes the copy back
    // with every folder and file made for it.
    void insertVqLink(bool insertLink);

signals:
    void noticeReady(vq::VarnelFile::Notice notice, const QString &text);
    // The title became writable (made or opened so) or read-only.
    void writableChanged(bool writable);
    // The title's unsaved state may have changed (the first change after a
    // save, a save, a discard).
    void unsavedChangesChanged();
    // The title's file is about to be closed as the title goes.
    void fileClosing();
    // The unsaved changes are about to be dropped (discardChanges).
    void discarding();
    // The changes are dropped: the rows of the connection are those of the
    // last save again (the caches are read again right after).
    void changesDiscarded(QSqlDatabase &db);
    // A save moved an edited picture's files: the item's row names these.
    void itemFilesChanged(int itemId, bool home, const QString &src, const QString &highresImg);

protected:
    // The read-ahead of the neighbour pages' rows arrives here.
    void customEvent(QEvent *event) override;

public slots:
    // Saves the title (commitChanges); the autosave timer ends here too.
    void save();
    // Puts the active page on the main scene and brings the main window in
    // line with it; runs "onPageLoad" after a page change and "onPageReload"
    // after every show (queued).
    void showActPage();

public:
    // --- files waiting for the title's state (VarnelFileLeftovers.cpp)
    // The files of the title folder that rows of the open transaction are
    // about to name or to stop naming: decided after every save and
    // rollback, and at the next open after a run that ended first. Null on
    // a title that is read-only or has no file.
    TitlePendingFiles *pendingFiles();
    // An open through a connection handed over (the window's) leaves the
    // look for what a cut run left in the title folder to this call, once
    // its first page is shown: whatever needs the pending files, a save or
    // a rollback, and the close make it first when it has not come yet.
    void removeWaitingLeftoverFiles();

    // --- data
    bool quiet = false;
    // While on, deletePage removes published main pages like any other: the
    // upgrade replaces the publisher's pages by those of the new version.
    bool deletePublishedPages = false;
    ValueCache<int, FileChapter> chapterCache;
    const FileChapter *cachedChapter(int chapterId) const { return chapterCache.value(chapterId); }
    int chapterCount() const { return chapterCache.size(); }
    QString userOverride;
    bool userOverrideActive = false;
    ValueCache<QString, TitlePreference> preferenceCache;
    // The title's connection; closeDatabase lets go of everything made on it
    // (journal, statements) before it closes.
    std::unique_ptr<QSqlDatabase> database;
    // The page loader's statements on the title's connection, made on the
    // first load and dropped before the connection closes.
    std::unique_ptr<PreparedStatements> pageStatements;
    // The rows of the pages beside the shown one, read while the program
    // waits; dropped with the statements.
    std::unique_ptr<PageRowsAhead> rowsAhead;
    // The users readOpenTables() read for the layers menu, with the rows
    // the connection had written then (-1: none kept) and the file's data
    // version.
    QList<FileUser> openLayerUsers;
    qint64 openLayerUsersChanges = -1;
    unsigned int openLayerUsersVersion = 0;
    bool readAheadPosted = false;
    // A read-ahead came while the open's page rows were still waiting: it
    // is posted again once they are read.
    bool readAheadAfterPages = false;
    // Made after the tables, dropped before the connection closes.
    std::unique_ptr<UndoLog> undoLog;
    int unsavedState = 0;
    int documentId = 0;
    QMultiMap<QString, QString> otherAuthorsMap;
    qint64 lastSaveTime = 0;
    // Armed while an autosave is due; a child of the title, gone (null)
    // when disarmed.
    QPointer<QTimer> autosaveTimer;
    bool readOnly = false;

private:
    bool connectDatabase(const QString &path, bool readOnlyConnection);
    // The default connection made over a driver open on the file.
    // Takes the driver over in every case.
    bool takeConnection(const QString &path, QSqlDriver *openDriver);
    void openExisting(const QString &path, QSqlDriver *openDriver, const TitleOpenCheck *check);
    // The change journal takes the open's transaction for one that changed
    // the schema (while it is one: SQLite did not drop it).
    void markOpenAsSchemaChange();
    // The preferences and the chapters into their caches, and with
    // layerUsers the rows readLayerUsers() would give (kept for
    // layerUsers()), in one statement (VarnelFileOpenTables.cpp); each
    // read on its own, as readPreferences() and readChapters() do, when
    // that statement does not run to its end.
    void readOpenTables(bool layerUsers);
    // A row whose columns from first on are those readPreferences() and
    // readChapters() read, into the cache.
    void cachePreferenceRow(const SqliteRow &row, int first);
    void cacheChapterRow(const SqliteRow &row, int first);
    // The user of a row whose columns from first on are login, share, id
    // and (withLogin2) login2, as readLayerUsers() reads it.
    static FileUser layerUserRow(const SqliteRow &row, int first, bool withLogin2);
    // With keep, the connection's open driver is given up to the caller
    // (see closeKeepingConnection) instead of closed; null when it cannot be.
    QSqlDriver *closeDatabase(bool keep = false);
    // The destructor's closing; with keep, closeKeepingConnection's.
    QSqlDriver *closeKeeping(bool keep);
    // Without walkNow the walk of the main tables is left to the caller
    // (walkMainTables).
    bool checkIsTitle(bool walkNow);
    // The rest of checkIsTitle once the main tables are known: their walk.
    bool checkTitleTables(bool hasDocuments, bool hasPages, bool hasItems, bool walkNow);
    // The walk itself, the items counted too with countItems; fails the
    // open when it does not pass.
    bool walkMainTables(bool countItems);
    // Fails the open after a read of the file failed: damaged, or held by
    // another connection, which is no damage.
    void failUnreadable(const QSqlError &error);
    void failOpen(const QString &text);
    void openReadOnly(ReadOnlyCause cause);
    void tellOpenFailure();
    // A notice of no one title, to the reporter.
    static void reportNotice(Notice notice, const QString &text);
    void copyDocumentRecord(const FileDocument &record);
    bool renewTransaction();
    void tellUnsavedChange();
    void armAutosave(qint64 interval);
    void autosaveDue();
    void reloadAfterRollback();
    // What a commit does with a transaction that has written nothing: ends
    // it and begins the next, or keeps it as it is, with its write lock
    // (the open's own commit when the pages are read after it: the lock
    // was taken a moment ago). A save ends it always: a file damaged where
    // it was read fails the commit and is told, and the next transaction
    // takes the write lock anew.
    enum class EmptyTransaction { End, Keep };
    bool commitTransaction(EmptyTransaction empty);
    // What both discards share: the edited pictures dropped, the rollback
    // and the next transaction, the page previews written since the save
    // marked outdated (for a title that stays open), the undo log and the
    // unsaved state cleared, announced before and after. False when the
    // rollback failed.
    enum class AfterRollBack { StaysOpen, Closes };
    bool rollBackChanges(AfterRollBack after);
    // Begins a new transaction and writes the change journal into it; true
    // when the transaction holds every change again.
    bool restoreChanges();
    // The changes could not be written again: the loss is told and the
    // title shown as its file has it. The reason is SQLite's text of the
    // failure, sqliteCode its result code: a damaged file is told as
    // damage, never as a loss of changes where there were none.
    void giveUpChanges(const QString &reason, int sqliteCode);
    // The report of a title whose file SQLite finds damaged: what still
    // works and where a sound copy is.
    QString damagedTitleText(const QString &reason, bool changesLost) const;
    // SQLite's result says the file itself is damaged.
    static bool isDamageCode(int sqliteCode);
    // A statement of the title's transaction failed with sqliteCode: when
    // that is damage of the file, SQLite commits nothing more of the
    // transaction (not even after a rollback to a savepoint), so it is
    // begun again with the changes since the save written into it anew.
    // The damage is told once per title; changes that cannot be written
    // again are told lost with it.
    void renewAfterDamage(const QString &reason, int sqliteCode);
    void failSave(const QString &reason);
    // A setter's write that did not reach the title: kept in the journal
    // and written with the next save, the user told at once. False when
    // the title keeps no journal.
    bool keepFailedWrite(const QString &sql, const QVariantList &values, int code, const QString &text,
                         int pageId);
    static int commitHook(void *title);
    static sqlite3 *sqliteHandle(const QSqlDatabase &db);
    // The pending files decided by what the title's rows now show.
    void settlePendingFiles(TitlePendingFiles::Outcome outcome);
    // At the open of a writable title: what an earlier run cut short left
    // in the title folder (pending files, configuration files half saved).
    void removeLeftoverFiles();

    QString openFailure;
    // Once the pages' rows an open left have been read (see openExisting).
    void afterPagesRead(bool openChangedSchema);
    // The walk of the main tables finds a damaged file; the window's open of
    // a title it reads the pages of later walks the pages and the items (the
    // tables that grow with the title) once those rows are read, after the
    // first paint (pagesWalkLeft, itemsWalkLeft until then).
    bool itemsWalkMayWait = false;
    bool itemsWalkLeft = false;
    bool pagesWalkLeft = false;
    // The tables left walked; SQLite's error when the walk ended on a
    // damaged page, none when every row read.
    QSqlError walkLeftTables();
    // The walk left, made before the title shows: false when it failed the
    // open.
    bool walkLeftTablesNow();
    ReadOnlyCause readOnlyCause_ = ReadOnlyCause::Writable;
    QString readOnlyNoticeText;
    std::unique_ptr<TitleChangeJournal> changeJournal;
    QString lastSaveFailure;
    QString insertFailure;
    QString pageDeletionFailure_;
    // The damage of the title's file has been told.
    bool damageTold = false;
    // A failed write was told during the action that runs now.
    bool failedWriteTold = false;
    // The page-load count when changes began to be kept in memory only;
    // -1 while the transaction holds them all.
    int loadsWhileInMemory = -1;
    // SQLite's code of the last restore that failed.
    int restoreFailureCode = 0;
    QString restoreFailureText;
    // Set only while the title commits its own transaction: any other commit
    // on the connection, such as a write in autocommit mode after SQLite
    // dropped the transaction, is turned into a rollback.
    bool commitAllowed = false;
    std::unique_ptr<TitlePendingFiles> pendingFileList;
    bool leftoversWaiting = false;
};

// Holds the title busy for its lifetime: an operation of several steps, or
// one that runs a nested event loop, keeps the autosave from committing in
// its middle. The timer is re-armed while any guard lives.
class TitleBusyGuard
{
public:
    explicit TitleBusyGuard(VarnelFile *title);
    ~TitleBusyGuard();
    TitleBusyGuard(const TitleBusyGuard &) = delete;
    TitleBusyGuard &operator=(const TitleBusyGuard &) = delete;

private:
    QPointer<VarnelFile> guarded;
};

// The title currently open; null while none is.
extern VarnelFile *openTitle;

// The action ids, respectively groups, of a region's actions in order,
// joined by "," (the forms of image_maps.action_id and action_group).
QString actionIdsText(const QList<ImageMapAction> &actions);
QString actionGroupsText(const QList<ImageMapAction> &actions);

} // namespace vq

#endif
