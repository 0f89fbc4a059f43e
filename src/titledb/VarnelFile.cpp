#include "titledb/VarnelFile.h"

#include "titledb/TitleUseLock.h"

#include "titledb/PageRowsAhead.h"
#include "titledb/PreparedStatements.h"

#include "app/PrefStore.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleContext.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/FileChapter.h"
#include "titledb/HandOverDriver.h"
#include "titledb/SchemaSnapshot.h"
#include "titledb/TitleOpenCheck.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleChangeJournal.h"
#include "titledb/TitlePreference.h"
#include "titledb/TitleSchema.h"
#include "titledb/UndoLog.h"
#include "util/FileFacts.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <utility>

#include <sqlite3.h>

namespace vq {

VarnelFile *openTitle = nullptr;

namespace {

// The walk of the main tables of the window's open: the documents
// counted, a page looked for.
const char mainTablesWalkColumnsText[] = "(select count(*) from documents), exists (select 1 from pages)";

const QByteArray &mainTablesWalk()
{
    static const QByteArray walk = QByteArray("select ") + mainTablesWalkColumnsText;
    return walk;
}

VarnelFile::Watcher titleWatcher = nullptr;
VarnelFile::Reporter noticeReporter = nullptr;

void watchTitle(VarnelFile &title)
{
    if (titleWatcher)
        titleWatcher(title);
}

// How long a statement waits for a lock another connection holds (a reader
// of another process while the title commits).
const int varnelBusyTimeoutMs = 3000;
// How long opening waits for the write lock: a title that another running
// copy edits holds it for as long as that copy has it open.
const int varnelOpenLockWaitMs = 250;

bool varnelIsReadOnlyError(const QSqlError &error)
{
    const int number = error.nativeErrorCode().toInt();
    return (number & 0xff) == SQLITE_READONLY || (number & 0xff) == SQLITE_CANTOPEN;
}

// Whether another running copy holds the title file now. Its lock of use
// answers at once; SQLite's lock, which waits a moment for a copy that only
// commits, is asked only when no copy marks the title in use.
bool heldElsewhereNow(const QString &path)
{
    return TitleUseLock::heldElsewhere(path) || VarnelFile::isHeldElsewhere(path);
}

// The page statements and the rows read ahead of a title whose connection
// is kept open after the title closed: they go with its driver, whose close
// finalises every statement prepared on it, once that connection is done
// with (after the next title's first paint), instead of on the way to it.
class KeptWithDriver : public QObject
{
public:
    KeptWithDriver(QSqlDriver *driver, std::unique_ptr<PreparedStatements> statements,
                   std::unique_ptr<PageRowsAhead> rows)
        : QObject(driver)
        , pageStatements(std::move(statements))
        , rowsAhead(std::move(rows))
    {
    }

private:
    std::unique_ptr<PreparedStatements> pageStatements;
    std::unique_ptr<PageRowsAhead> rowsAhead;
};

// What Qt's driver reports of a statement that failed as it ran, so that
// the user reads the same whichever way it was run.
QSqlError failedStatementError(sqlite3 *handle, int code)
{
    return QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                     QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::ConnectionError, QString::number(code));
}

} // namespace

// ---------------------------------------------------------------- life cycle

void VarnelFile::setWatcher(Watcher watcher)
{
    titleWatcher = watcher;
}

void VarnelFile::setReporter(Reporter reporter)
{
    noticeReporter = reporter;
}

void VarnelFile::reportNotice(Notice notice, const QString &text)
{
    if (noticeReporter)
        noticeReporter(notice, text);
}

VarnelFile::VarnelFile(QObject *parent)
    : QObject(parent)
{
    watchTitle(*this);
}

VarnelFile::VarnelFile(const FileDocument &document, QObject *parent)
    : QObject(parent)
{
    watchTitle(*this);
    copyDocumentRecord(document);
}

VarnelFile::VarnelFile(const QString &path, const FileDocument &document, QObject *parent)
    : QObject(parent)
{
    watchTitle(*this);
    if (!connectDatabase(path, false)) {
        tellOpenFailure();
        closeDatabase();
        return;
    }
    // The tables are made inside the first transaction: a file that another
    // running copy holds is left alone, and a failure midway leaves the file
    // as it was.
    QSqlQuery begin(*database);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE;"))) {
        const QString reason = isInUseError(begin.lastError())
            ? tr("Soubor má právě otevřený jiná spuštěná kopie programu.")
            : begin.lastError().text();
        begin.finish();
        failOpen(tr("Titul \"%1\" se nepodařilo vytvořit.\n%2")
                     .arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    begin.finish();
    emit writableChanged(true);
    if (sqlite3 *handle = sqliteHandle(*database)) {
        sqlite3_commit_hook(handle, &VarnelFile::commitHook, this);
        changeJournal = std::make_unique<TitleChangeJournal>(handle);
    }
    createTables();
    copyDocumentRecord(document);
    insertDocumentRow();
    addDefaultCategories();
    reloadPageCache();
    readPreferences();
    readChapters();
    undoLog = UndoLog::createUndoLog(*database);
    commitChanges();
}

VarnelFile::VarnelFile(const QString &path, QObject *parent)
    : QObject(parent)
{
    openExisting(path, nullptr, nullptr);
}

VarnelFile::VarnelFile(const QString &path, QSqlDriver *openDriver, const TitleOpenCheck &check, QObject *parent)
    : QObject(parent)
{
    openExisting(path, openDriver, &check);
}

void VarnelFile::openExisting(const QString &path, QSqlDriver *openDriver, const TitleOpenCheck *check)
{
    HandOverDriver::OpenDriver handed(openDriver);
    watchTitle(*this);
    fileName_ = path;
    const QFileInfo info(path);
    // Opening must never create a file: SQLite would make an empty database
    // of any path it is given.
    if (!info.exists()) {
        failOpen(fileAccessReport(path));
        return;
    }
    if (!info.isFile()) {
        failOpen(tr("\"%1\" není soubor titulu.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const bool handedOver = handed != nullptr;
    const bool connected = handed ? takeConnection(path, handed.release()) : connectDatabase(path, false);
    if (!connected) {
        failOpen(openFailure);
        return;
    }
    // The window's open may leave the walk of the items until its page is
    // shown.
    itemsWalkMayWait = handedOver;
    // The check walked the main tables on this connection a moment ago:
    // whether that still stands is known once the write lock is taken.
    const bool walkChecked = handedOver && check && check->tablesWalked();
    if (!checkIsTitle(!walkChecked))
        return;

    // The write lock is taken at once and held for as long as the title is
    // open, so that a second running copy cannot write into it.
    sqlite3 *handle = sqliteHandle(*database);
    if (handle)
        sqlite3_busy_timeout(handle, varnelOpenLockWaitMs);
    // The lock needs no byte written: a full or failing disk shows only with
    // the first write, tried here in a transaction of its own that is rolled
    // back, unless the check tried it on this connection a moment ago.
    const bool tested = handedOver && check && check->writableStandsFor(info.absolutePath());
    const WriteTest probe = tested ? WriteTest::Writable : writeTest(database.get());
    QSqlQuery begin(*database);
    const bool locked = begin.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    const QSqlError lockError = begin.lastError();
    begin.finish();
    if (handle)
        sqlite3_busy_timeout(handle, varnelBusyTimeoutMs);
    // The lock's transaction has SQLite look at the file: a write of anyone
    // since the check changes the data version, and the tables are walked
    // here as they would have been before the lock.
    unsigned int dataVersion = 0;
    const bool versioned = locked && handedOver && check && sqliteDataVersion(handle, &dataVersion);
    if (walkChecked) {
        const bool walkStands = versioned && check->tablesWalkedAt(handle, dataVersion);
        // The window's open leaves the items to the walk after the paint.
        if (!walkStands && !walkMainTables(false))
            return;
    }
    // The rows the check read first (the document row) stand on the same
    // terms.
    const bool rowsChecked = versioned && check->openingRowsStandAt(handle, dataVersion);
    const bool folderWritable = QFileInfo(info.absolutePath()).isWritable();
    // A copy that holds the title lets go of SQLite's lock for a moment at
    // each commit; its lock of use stays. The check, which held the write
    // lock on this connection a moment ago, may have asked already.
    const bool freeOfUse = handedOver && check && check->freeOfUseStands();
    const bool usedElsewhere = locked && !freeOfUse && TitleUseLock::heldElsewhere(path);
    if (usedElsewhere) {
        QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
        openReadOnly(ReadOnlyCause::HeldElsewhere);
    } else if (!locked) {
        if (isInUseError(lockError)) {
            openReadOnly(ReadOnlyCause::HeldElsewhere);
        } else if (varnelIsReadOnlyError(lockError)) {
            openReadOnly(ReadOnlyCause::NotWritable);
        } else {
            failOpen(tr("Titul \"%1\" je poškozený a nelze jej otevřít.\n%2")
                         .arg(QDir::toNativeSeparators(path), lockError.text()));
            return;
        }
    } else if (!info.isWritable() || !folderWritable) {
        // SQLite may take the lock of a file it cannot write in the end (the
        // journal beside it cannot be made): the title is read-only all the same.
        QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
        openReadOnly(ReadOnlyCause::NotWritable);
    } else if (probe == WriteTest::DiskFull || probe == WriteTest::WriteFailed) {
        // Nothing of such a title is damaged; it is read as it is, as
        // nothing could be saved.
        QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
        openReadOnly(probe == WriteTest::DiskFull ? ReadOnlyCause::DiskFull : ReadOnlyCause::WriteFailed);
    }
    // Without its lock of use a title open for writing would be hidden from
    // the user's other copies, which would then write into it as well.
    if (database && !readOnly && !TitleUseLock::hold(path)) {
        QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
        openReadOnly(ReadOnlyCause::UseUnmarked);
    }
    if (!database)
        return;

    if (!readOnly) {
        emit writableChanged(true);
        if (handle) {
            sqlite3_commit_hook(handle, &VarnelFile::commitHook, this);
            changeJournal = std::make_unique<TitleChangeJournal>(handle);
        }
        // Inside the transaction: the upgrade is saved with the first commit.
        // A schema the check found complete is not walked again; nor asked
        // for its version while the file is as the check left it.
        const bool complete = handedOver && check
            && ((rowsChecked && check->schemaFoundComplete())
                || check->schemaCompleteAt(SchemaSnapshot::schemaVersion(*database)));
        if (!complete)
            upgradeTables(nullptr, false);
    }
    documentId = 1;
    previousPageId_ = -1;
    // The check's rows stand for a title read on its connection, as long as
    // nothing was written before here (an upgrade).
    const bool rowsStand = rowsChecked && !readOnly && changeJournal && changeJournal->isEmpty()
        && !changeJournal->schemaChanged;
    if (rowsStand)
        document_ = check->documentRow();
    else
        reloadDocument();
    if (!readOnly && !(rowsStand && check->categoriesMaxId() >= titleDefaultCategories().size()))
        addDefaultCategories();
    // The window's open of a title it may write reads of the pages only what
    // its first page needs; the other rows wait until someone wants them,
    // or until the page is shown. They are read in the transaction that
    // follows the open's commit, whose write lock keeps them as they are.
    // Only when the open changed nothing: a read that fails later (a
    // damaged row) takes the transaction with it, and must not find the
    // open's own changes saved that the read at once would have lost.
    const bool pagesLater = handedOver && !readOnly && changeJournal && changeJournal->isEmpty()
        && !changeJournal->schemaChanged;
    // An open that reads every row at once walks the items before it too.
    if (!pagesLater && !walkLeftTablesNow())
        return;
    if (!pagesLater)
        reloadPageCache();
    // The window's open shows the layers menu next: its users come with
    // the preferences and the chapters while the title's write lock keeps
    // them as they are.
    readOpenTables(handedOver && !readOnly);
    // A title that is only read never needs the log's tables and triggers:
    // they come with the first write (checkWritable).
    // The connection, opened for this title or for its check, is new to
    // every log.
    undoLog = UndoLog::createUndoLog(*database, UndoLog::Triggers::BeforeFirstWrite, UndoLog::Connection::New);
    // The open's transaction counts as one that changed the schema, as it
    // did while the log dropped its tables here (which a new connection
    // never holds): the open's commit and the read of the pages after it
    // tell a lost transaction or a damaged file by that.
    markOpenAsSchemaChange();
    // Whether the open's commit would have found its changes lost, had the
    // pages' read at once taken the transaction with it.
    const bool openChangedSchema = changeJournal && changeJournal->schemaChanged;
    // The rows read later tell a damaged file as the commit would have.
    commitTransaction(pagesLater ? EmptyTransaction::Keep : EmptyTransaction::End);
    if (pagesLater) {
        if (!readOnly && database && sqlite3_get_autocommit(sqliteHandle(*database)) == 0) {
            reloadPagesLazily(*database);
            afterPagesRead(openChangedSchema);
            if (!pagesComplete())
                setPagesCompleted([this, openChangedSchema] { afterPagesRead(openChangedSchema); });
        } else if (database) {
            if (!walkLeftTablesNow())
                return;
            reloadPages(*database);
        }
        emit TitleChanges::instance()->pagesRemoved();
    }
    // The first sheet, as the table holds it, told by the read of the pages;
    // asked of the file only when no number 1 was read there (a column that
    // holds its numbers as text).
    activePageId_ = firstSheetIdRead();
    if (activePageId_ < 0)
        activePageId_ = readPageIdByOrd(1);
    // The window's open: the look for what a cut run left (the user's
    // records of the title, the folder they lie in) waits for the window
    // to show the first page.
    leftoversWaiting = handedOver && !readOnly;
    if (!leftoversWaiting)
        removeLeftoverFiles();
}

void VarnelFile::markOpenAsSchemaChange()
{
    // The journal notes only what runs inside the transaction.
    sqlite3 *handle = database ? sqliteHandle(*database) : nullptr;
    if (changeJournal && handle && changeJournal->connection() == handle && !changeJournal->paused
        && sqlite3_get_autocommit(handle) == 0)
        changeJournal->schemaChanged = true;
}

void VarnelFile::afterPagesRead(bool openChangedSchema)
{
    sqlite3 *handle = database ? sqliteHandle(*database) : nullptr;
    // A row that did not read (a damaged file) is told as the open's commit
    // tells it when the read comes before it: the changes since the save
    // are given up, the transaction begun again.
    if (openChangedSchema && handle && !pagesReadError().isNull() && changeJournal && changeJournal->isEmpty()) {
        giveUpChanges(pagesReadError(), pagesReadCode());
        return;
    }
    // The walk of the pages and the items the open left for now, once every
    // row is read: a damaged file is told as damage, and the transaction,
    // which SQLite commits nothing more of, is begun again.
    if ((itemsWalkLeft || pagesWalkLeft) && pagesComplete() && handle) {
        const QSqlError damage = walkLeftTables();
        if (damage.isValid()) {
            // A damaged file keeps what can be written again; any other
            // failure of the read costs the changes since the save.
            const int code = damage.nativeErrorCode().toInt();
            if (isDamageCode(code))
                renewAfterDamage(damage.databaseText(), code);
            else
                giveUpChanges(damage.databaseText(), code);
            return;
        }
    }
    checkTransaction();
    if (readAheadAfterPages) {
        readAheadAfterPages = false;
        scheduleReadPagesAhead();
    }
}

QSqlError VarnelFile::walkLeftTables()
{
    QStringList counts;
    if (pagesWalkLeft)
        counts << QStringLiteral("(select count(*) from pages)");
    if (itemsWalkLeft)
        counts << QStringLiteral("(select count(*) from items)");
    itemsWalkLeft = false;
    pagesWalkLeft = false;
    if (counts.isEmpty())
        return QSqlError();
    QSqlQuery query(*database);
    if (query.exec(QStringLiteral("select ") + counts.join(QStringLiteral(", ")) + QLatin1Char(';')) && query.next())
        return QSqlError();
    return query.lastError();
}

bool VarnelFile::walkLeftTablesNow()
{
    if (!itemsWalkLeft && !pagesWalkLeft)
        return true;
    const QSqlError damage = walkLeftTables();
    if (!damage.isValid())
        return true;
    failUnreadable(damage);
    return false;
}

VarnelFile::~VarnelFile()
{
    closeKeeping(false);
    if (openTitle == this)
        openTitle = nullptr;
}

QSqlDriver *VarnelFile::closeKeepingConnection()
{
    if (!database || readOnly || !database->isOpen() || !qobject_cast<HandOverDriver *>(database->driver()))
        return nullptr;
    return closeKeeping(true);
}

QSqlDriver *VarnelFile::closeKeeping(bool keep)
{
    // What the program keeps per item of this title must not reach the
    // next one.
    removeWaitingLeftoverFiles();
    // Nobody asks for the pages of a title that closes: the rows its open
    // left waiting are not read now (nor by what its closing calls).
    forgetWaitingPageRows();
    if (database)
        emit fileClosing();
    preferenceCache.clear();
    clearChapterCache();
    undoLog.reset();
    QSqlDriver *kept = closeDatabase(keep && !readOnly);
    // What still waits is decided when the title is opened again.
    pendingFileList.reset();
    return kept;
}

void VarnelFile::recreate(const FileDocument &document, bool commit)
{
    if (!database)
        return;
    if (!checkWritable())
        return;
    // Everything since the last save goes; the tables are made again inside
    // the next transaction, so that a failure leaves the saved title intact.
    QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
    if (changeJournal)
        changeJournal->clear();
    if (!renewTransaction())
        return;
    settlePendingFiles(TitlePendingFiles::Outcome::RolledBack);
    createTables();
    copyDocumentRecord(document);
    insertDocumentRow();
    addDefaultCategories();
    reloadPageCache();
    readPreferences();
    readChapters();
    // The tables were dropped and made again; the undo log's triggers went
    // with table items, so they are made anew on the new table.
    undoLog = UndoLog::createUndoLog(*database);
    if (commit)
        commitChanges();
    else
        setUnsaved(-1);
}

void VarnelFile::clearChapterCache()
{
    chapterCache.clear();
}

bool VarnelFile::connectDatabase(const QString &path, bool readOnlyConnection)
{
    fileName_ = path;
    database = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE")));
    database->setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(varnelBusyTimeoutMs);
    if (readOnlyConnection)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    database->setConnectOptions(options);
    // SQLite would block for ever on a fifo beside the file.
    const QString refusal = databaseSideFileRefusal(path);
    if (!refusal.isEmpty()) {
        openFailure = tr("Titul \"%1\" se nepodařilo otevřít.\n%2").arg(QDir::toNativeSeparators(path), refusal);
        return false;
    }
    if (database->open())
        return true;
    openFailure = database->lastError().text() + QLatin1Char('\n') + fileAccessReport(path);
    return false;
}

bool VarnelFile::takeConnection(const QString &path, QSqlDriver *openDriver)
{
    fileName_ = path;
    // Made as connectDatabase makes it, already open on the file.
    // Over a driver that can be handed over again when the title closes.
    database = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(new HandOverDriver(openDriver)));
    database->setDatabaseName(path);
    database->setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(varnelBusyTimeoutMs));
    if (sqlite3 *handle = sqliteHandle(*database))
        sqlite3_busy_timeout(handle, varnelBusyTimeoutMs);
    if (database->isOpen())
        return true;
    openFailure = fileAccessReport(path);
    return false;
}

QSqlDriver *VarnelFile::closeDatabase(bool keep)
{
    if (!database)
        return nullptr;
    // Pages still to be read are read from this connection while it is
    // there: whoever asks afterwards gets them as the open found them. A
    // title that closes let go of them before (closeKeeping). The walk of
    // the items that waited for them guards a title that goes on, not one
    // that closes.
    itemsWalkLeft = false;
    pagesWalkLeft = false;
    completePages();
    sqlite3 *handle = sqliteHandle(*database);
    if (handle)
        sqlite3_commit_hook(handle, nullptr, nullptr);
    // A connection closed under the title (another one opened under the
    // same name) took the journal's hooks with it.
    if (changeJournal && changeJournal->connection() != handle)
        changeJournal->forgetConnection();
    changeJournal.reset();
    const QString name = database->connectionName();
    // The connection's transaction, and the write lock with it, stay with
    // the driver given up; so does the lock of use.
    QSqlDriver *kept = keep ? HandOverDriver::takeOver(*database).release() : nullptr;
    if (kept)
        new KeptWithDriver(kept, std::move(pageStatements), std::move(rowsAhead));
    pageStatements.reset();
    rowsAhead.reset();
    database->close();
    database.reset();
    QSqlDatabase::removeDatabase(name);
    if (!readOnly && !kept)
        TitleUseLock::release(fileName_);
    return kept;
}

void VarnelFile::failOpen(const QString &text)
{
    openFailure = text;
    closeDatabase();
    clearPages();
    activePageId_ = -1;
    tellOpenFailure();
}

void VarnelFile::tellOpenFailure()
{
    emit noticeReady(Notice::OpenFailed, openFailure);
}

bool VarnelFile::checkIsTitle(bool walkNow)
{
    const QString shown = QDir::toNativeSeparators(fileName_);
    // The tables from the schema already read on the connection; the file
    // is asked only when that cannot tell.
    sqlite3 *handle = sqliteHandle(*database);
    const int documents = SchemaSnapshot::holds(handle, "main", QStringLiteral("documents"));
    const int pages = documents < 0 ? -1 : SchemaSnapshot::holds(handle, "main", QStringLiteral("pages"));
    const int items = pages < 0 ? -1 : SchemaSnapshot::holds(handle, "main", QStringLiteral("items"));
    if (items >= 0)
        return checkTitleTables(documents == 1, pages == 1, items == 1, walkNow);
    QSqlQuery query(*database);
    if (!query.exec(QStringLiteral("select name from sqlite_master where type = 'table';"))) {
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        if (code == SQLITE_NOTADB)
            failOpen(tr("Soubor \"%1\" není titul.").arg(shown));
        else
            failUnreadable(query.lastError());
        return false;
    }
    QStringList tables;
    while (query.next())
        tables.append(query.value(0).toString());
    query.finish();
    return checkTitleTables(tables.contains(QLatin1String("documents")), tables.contains(QLatin1String("pages")),
                            tables.contains(QLatin1String("items")), walkNow);
}

bool VarnelFile::checkTitleTables(bool hasDocuments, bool hasPages, bool hasItems, bool walkNow)
{
    const QString shown = QDir::toNativeSeparators(fileName_);
    if (!hasDocuments || !hasPages) {
        failOpen(tr("Soubor \"%1\" není titul.").arg(shown));
        return false;
    }
    // Walking the main tables finds a damaged file before it could be shown
    // as an empty title. The window's open asks only whether there is a
    // page: the pages are walked with the items once the rows are read,
    // after the first paint (they grow with the title).
    itemsWalkLeft = hasItems && itemsWalkMayWait;
    pagesWalkLeft = itemsWalkMayWait;
    return !walkNow || walkMainTables(hasItems && !itemsWalkLeft);
}

bool VarnelFile::walkMainTables(bool countItems)
{
    const QString shown = QDir::toNativeSeparators(fileName_);
    QString counts = pagesWalkLeft ? QString::fromLatin1(mainTablesWalk())
                                   : QStringLiteral("select (select count(*) from documents), (select count(*) from pages)");
    if (countItems)
        counts += QStringLiteral(", (select count(*) from items)");
    QSqlQuery query(*database);
    if (!query.exec(counts) || !query.next()) {
        failUnreadable(query.lastError());
        return false;
    }
    if (query.value(0).toInt() < 1 || query.value(1).toInt() < 1) {
        failOpen(tr("Titul \"%1\" je poškozený a nelze jej otevřít.\n%2")
                     .arg(shown, tr("Titul nemá žádnou stránku.")));
        return false;
    }
    return true;
}

const char *VarnelFile::mainTablesWalkColumns()
{
    return mainTablesWalkColumnsText;
}

bool VarnelFile::mainTablesWalkPassed(qint64 documents, qint64 pages)
{
    return documents >= 1 && pages >= 1;
}

bool VarnelFile::mainTablesWalkPasses(sqlite3 *connection)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray &walk = mainTablesWalk();
    if (!connection
        || sqlite3_prepare_v2(connection, walk.constData(), int(walk.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    const bool passes = sqlite3_step(stmt) == SQLITE_ROW
        && mainTablesWalkPassed(sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    return passes;
}

void VarnelFile::failUnreadable(const QSqlError &error)
{
    const QString shown = QDir::toNativeSeparators(fileName_);
    // A read refused while another connection writes the file (a copy that
    // commits, another program) says nothing about the file itself.
    if (isInUseError(error)) {
        failOpen(tr("Titul \"%1\" se nepodařilo otevřít.\n%2")
                     .arg(shown, tr("Soubor má právě otevřený jiná spuštěná kopie programu.")));
        return;
    }
    failOpen(tr("Titul \"%1\" je poškozený a nelze jej otevřít.\n%2").arg(shown, error.text()));
}

bool VarnelFile::isInUseError(const QSqlError &error)
{
    return isInUseCode(error.nativeErrorCode().toInt());
}

bool VarnelFile::isHeldElsewhere(const QSqlDatabase &db)
{
    const int began = beginWriteBriefly(db);
    if (began == SQLITE_OK)
        sqlite3_exec(sqliteHandle(db), "ROLLBACK;", nullptr, nullptr, nullptr);
    return isInUseCode(began) || TitleUseLock::heldElsewhere(db.databaseName());
}

bool VarnelFile::isInUseCode(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

int VarnelFile::beginWriteBriefly(const QSqlDatabase &db)
{
    sqlite3 *handle = db.isOpen() ? sqliteHandle(db) : nullptr;
    if (!handle)
        return SQLITE_MISUSE;
    // The short wait of an open: a copy that only commits lets go at once,
    // a copy that edits the title keeps its lock. The connection gets its
    // own wait back afterwards.
    return beginWriteBriefly(db, sqliteIntOf(handle, "PRAGMA busy_timeout;", -1));
}

int VarnelFile::beginWriteBriefly(const QSqlDatabase &db, int waitAfterMs)
{
    return beginWriteBriefly(db.isOpen() ? sqliteHandle(db) : nullptr, waitAfterMs);
}

int VarnelFile::beginWriteBriefly(sqlite3 *handle, int waitAfterMs)
{
    if (!handle)
        return SQLITE_MISUSE;
    sqlite3_busy_timeout(handle, varnelOpenLockWaitMs);
    const int began = sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (waitAfterMs >= 0)
        sqlite3_busy_timeout(handle, waitAfterMs);
    return began;
}

bool VarnelFile::isHeldElsewhere(const QString &path)
{
    // SQLite would make an empty database of a missing file.
    if (!QFileInfo(path).isFile())
        return false;
    const QString connection = QStringLiteral("vq_in_use_check");
    bool held = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (openDatabaseFile(db)) {
            held = isHeldElsewhere(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return held;
}

void VarnelFile::openReadOnly(ReadOnlyCause cause)
{
    // A connection that cannot write: nothing of this copy can reach the
    // file, even should the other copy let go of its lock.
    const QString path = fileName_;
    closeDatabase();
    if (!connectDatabase(path, true)) {
        failOpen(openFailure);
        return;
    }
    readOnly = true;
    readOnlyCause_ = cause;
    emit writableChanged(false);
    // The schema cannot be brought up to date here; the title is read as it is.
    upgradeTables(nullptr, true);

    const QString shown = QDir::toNativeSeparators(path);
    bool tell = true;
    if (cause == ReadOnlyCause::NotWritable && prefs.flag(PrefFlag::createItemInHome)) {
        // Titles kept in a per-user home copy: the installed original is
        // read-only by design, only the home copy is expected to be writable.
        const QString home = titlecontext::homeDocumentsDir();
        tell = !home.isEmpty() && isInsideDir(path, QDir(home));
    }
    if (!tell)
        return;
    QString text;
    if (cause == ReadOnlyCause::HeldElsewhere)
        text = tr("Titul \"%1\" má právě otevřený jiná spuštěná kopie programu.\n"
                  "Otevírá se jen pro čtení: změny v něm nelze provádět ani ukládat.").arg(shown);
    else if (cause == ReadOnlyCause::DiskFull)
        text = tr("Disk s titulem \"%1\" je plný.\n"
                  "Otevírá se jen pro čtení: změny v něm nelze provádět ani ukládat. "
                  "Uvolněte na disku místo a otevřete titul znovu.").arg(shown);
    else if (cause == ReadOnlyCause::WriteFailed)
        text = tr("Do titulu \"%1\" se nepodařilo zapsat.\n"
                  "Otevírá se jen pro čtení: změny v něm nelze provádět ani ukládat.").arg(shown);
    else if (cause == ReadOnlyCause::UseUnmarked)
        text = tr("Titul \"%1\" nelze otevřít pro zápis: program nemá kde ostatním svým spuštěným kopiím "
                  "oznámit, že jej má otevřený, a ty by do něj mohly zapisovat zároveň. Jeho vlastní složka "
                  "ve složce stavu uživatele chybí nebo k ní mají přístup i jiní uživatelé.\n"
                  "Otevírá se jen pro čtení: změny v něm nelze provádět ani ukládat.").arg(shown);
    else
        text = tr("Titul \"%1\" nelze otevřít pro zápis.\n%2\n"
                  "Otevírá se jen pro čtení: změny v něm nelze provádět ani ukládat.")
                   .arg(shown, fileAccessReport(path));
    readOnlyNoticeShown = true;
    readOnlyNoticeText = text;
    emit noticeReady(Notice::OpenedReadOnly, text);
}

bool VarnelFile::checkWritable()
{
    // The rows of the pages still waiting are read as the open left them,
    // before anything is written.
    completePages();
    if (!readOnly) {
        // A write about to follow must land in the open transaction, never
        // commit on its own after SQLite dropped it.
        checkTransaction();
        readyUndoLogForWrites();
        return !readOnly;
    }
    if (!quiet) {
        QString text;
        if (readOnlyCause_ == ReadOnlyCause::HeldElsewhere && !heldElsewhereNow(fileName_))
            // The other copy has gone since: the title stays read-only until
            // the user opens it again, never turned writable under them.
            text = tr("Titul je otevřen jen pro čtení, protože jej měla otevřený jiná spuštěná kopie "
                      "programu. Ta jej už zavřela: chcete-li v titulu provádět změny, otevřete jej znovu. "
                      "Změnu nelze provést.");
        else if (readOnlyCause_ == ReadOnlyCause::HeldElsewhere)
            text = tr("Titul je otevřen jen pro čtení, protože jej má otevřený jiná spuštěná kopie "
                      "programu. Změnu nelze provést.");
        else if (readOnlyCause_ == ReadOnlyCause::DiskFull)
            text = tr("Titul je otevřen jen pro čtení, protože disk s ním je plný. Změnu nelze provést.");
        else if (readOnlyCause_ == ReadOnlyCause::WriteFailed)
            text = tr("Titul je otevřen jen pro čtení, protože se do něj nepodařilo zapsat. "
                      "Změnu nelze provést.");
        else if (readOnlyCause_ == ReadOnlyCause::UseUnmarked)
            text = tr("Titul je otevřen jen pro čtení, protože program nemůže ostatním svým spuštěným kopiím "
                      "oznámit, že jej má otevřený. Změnu nelze provést.");
        else
            text = tr("Titul je otevřen jen pro čtení. Změnu nelze provést.\n%1").arg(fileAccessReport(fileName_));
        emit noticeReady(Notice::ChangeRefused, text);
    }
    return false;
}

void VarnelFile::readyUndoLogForWrites()
{
    if (!undoLog || !database || readOnly)
        return;
    // The triggers belong to this connection, not to the title: a journal
    // that saw them made would refuse to write the changes again after
    // SQLite dropped the transaction. Such a rollback takes them with it;
    // they are made again before the next write.
    const bool journalWasPaused = changeJournal && changeJournal->paused;
    if (changeJournal)
        changeJournal->paused = true;
    undoLog->makeTriggersIfGone();
    if (changeJournal)
        changeJournal->paused = journalWasPaused;
}

void VarnelFile::copyDocumentRecord(const FileDocument &record)
{
    document_ = record;
}

bool VarnelFile::renewTransaction()
{
    if (!database || readOnly)
        return false;
    // On SQLite's own handle: a query of Qt's driver would make, prepare
    // and clear a result of its own for the one word.
    QSqlError error;
    if (sqlite3 *handle = sqliteHandle(*database)) {
        const int began = sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        if (began == SQLITE_OK)
            return true;
        error = failedStatementError(handle, began);
    } else {
        QSqlQuery query(*database);
        if (query.exec(QStringLiteral("BEGIN IMMEDIATE;")))
            return true;
        error = query.lastError();
    }
    // Another running copy took the title in the moment between the commit
    // and the next transaction: from now on this copy only reads it.
    readOnly = true;
    readOnlyCause_ = isInUseError(error) ? ReadOnlyCause::HeldElsewhere : ReadOnlyCause::NotWritable;
    emit writableChanged(false);
    emit noticeReady(Notice::EditingStopped, tr("V úpravách titulu nelze pokračovat: %1\n"
                                                "Titul je nyní otevřen jen pro čtení.").arg(error.text()));
    return false;
}

void VarnelFile::tellUnsavedChange()
{
    emit unsavedChangesChanged();
}

int VarnelFile::commitHook(void *title)
{
    // Non-zero turns the commit into a rollback.
    return static_cast<VarnelFile *>(title)->commitAllowed ? 0 : 1;
}

sqlite3 *VarnelFile::sqliteHandle(const QSqlDatabase &db)
{
    return sqliteHandleOf(db);
}

QSqlDatabase VarnelFile::connectionFor(QSqlDatabase *db)
{
    if (db)
        return *db;
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    if (!QSqlDatabase::contains(name))
        return QSqlDatabase();
    return QSqlDatabase::database(name, false);
}

bool VarnelFile::execMarked(VarnelFile *title, QSqlDatabase *db, QSqlQuery &query, const QString &sql,
                            const QVariantList &values)
{
    if (!db && title) {
        if (!title->checkWritable())
            return false;
        title->setUnsaved(-1);
    }
    query = QSqlQuery(connectionFor(db));
    return execBound(query, sql, values);
}

} // namespace vq

#include "moc_VarnelFile.cpp"
