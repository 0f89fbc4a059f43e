// Row identity, ownership and change marking of the open title: whose login
// rows are written for, which user may change which rows, how a write marks
// the title as changed, and the small value forms every reader and writer of
// the title format shares.

#include "titledb/VarnelFile.h"

#include "app/PrefStore.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteStatement.h"
#include "titledb/UndoLog.h"
#include "users/SessionUser.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

namespace {

// One statement of the write test on SQLite's handle: SQLITE_OK once it has
// run, else SQLite's code, failedRunning telling whether it failed as it ran
// rather than in its preparation.
int runWriteTestStatement(sqlite3 *handle, const char *sql, bool *failedRunning)
{
    sqlite3_stmt *statement = nullptr;
    int code = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    *failedRunning = false;
    if (code != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return code == SQLITE_OK ? SQLITE_MISUSE : code;
    }
    code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW)
        return SQLITE_OK;
    *failedRunning = true;
    return code;
}

// Secure deletion off for the write test, which takes its delete back: what
// it frees need not be overwritten. With secure deletion on (as some SQLite
// builds have it by default) the delete would copy every stored page
// preview into the journal beside the title and read it all back at the
// rollback: tens of megabytes for a title of some hundred pages, at each
// open. Gives what it was, for resumeSecureDelete.
int pauseSecureDelete(sqlite3 *handle)
{
    // 0 off, 1 on, 2 fast; -1 when it cannot be read.
    const int secureDelete = sqliteIntOf(handle, "PRAGMA main.secure_delete;", -1);
    if (secureDelete > 0)
        sqlite3_exec(handle, "PRAGMA main.secure_delete = 0;", nullptr, nullptr, nullptr);
    return secureDelete;
}

void resumeSecureDelete(sqlite3 *handle, int secureDelete)
{
    if (secureDelete <= 0)
        return;
    // The fast form is set by its name only: a number is taken as on or off.
    sqlite3_exec(handle, secureDelete == 2 ? "PRAGMA main.secure_delete = FAST;" : "PRAGMA main.secure_delete = 1;",
                 nullptr, nullptr, nullptr);
}

} // namespace

int VarnelFile::pageLoadCounter = 0;
int VarnelFile::pageLoadsReadAhead = 0;

QString VarnelFile::currentUser() const
{
    if (userOverrideActive)
        return userOverride;
    // Without a window the login is empty. The anonymous user's rows get no
    // owner, in whatever letter case the login was given.
    const QString login = sessionuser::login();
    if (login.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0)
        return QString();
    return login;
}

void VarnelFile::setUserOverride(const QString &login)
{
    userOverride = login;
    userOverrideActive = true;
}

void VarnelFile::clearUserOverride()
{
    userOverrideActive = false;
}

bool VarnelFile::checkPageOwnerName(const QString &owner)
{
    if (owner.isEmpty() || owner == currentUser())
        return true;
    if (quiet)
        return false;
    emit noticeReady(Notice::OwnerRefused, tr("Stránku vlastní jiný uživatel, změny nebudou uloženy."));
    return false;
}

bool VarnelFile::checkPageOwner(int pageId)
{
    return checkPageOwnerName(pageCreatedBy(pageId));
}

bool VarnelFile::checkDocumentOwner()
{
    const QString owner = document_.createdBy;
    if (owner.isEmpty() || owner == currentUser())
        return true;
    if (quiet)
        return false;
    emit noticeReady(Notice::OwnerRefused, tr("Dokument vlastní jiný uživatel, změny nebudou uloženy."));
    return false;
}

void VarnelFile::warnNotOwner(const QString &text)
{
    // The user may have switched these off in the box itself.
    if (quiet || prefs.flag(PrefFlag::suppressAuthErrMsg))
        return;
    emit noticeReady(Notice::OwnerNotice, text);
}

void VarnelFile::setUnsaved(int pageId)
{
    // A title that proved read-only takes no writes: marking it would offer a
    // save that cannot succeed; the user is told that the change is refused.
    if (!checkWritable())
        return;
    // A transaction SQLite dropped by itself is noticed before anything more
    // is written, and a new one begun.
    checkTransaction();
    if (pageId >= 0 && hasPages()) {
        FilePage *page = pageById(pageId);
        if (page && page->sub.isEmpty())
            page->previewState = 1;
    }
    const int before = unsavedState;
    unsavedState = 1;
    if (before == 0)
        tellUnsavedChange();
}

int VarnelFile::intOrDefault(const QVariant &value, int defaultValue)
{
    if (value.isNull())
        return defaultValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

int VarnelFile::penWidthValue(const QVariant &value, const QString &kind)
{
    bool ok = false;
    const int width = value.isNull() ? 0 : value.toString().toInt(&ok, 10);
    if (ok)
        return width;
    return kind == QLatin1String("ocr") ? 4 : 0;
}

bool VarnelFile::isReadOnlyError(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    return error.isValid() && error.type() == QSqlError::ConnectionError
        && error.nativeErrorCode() == QLatin1String("8");
}

VarnelFile::WriteTest VarnelFile::writeTest(QSqlDatabase *db)
{
    return writeTest(db, TestUndo::Savepoint);
}

VarnelFile::WriteTest VarnelFile::writeTest(QSqlDatabase *db, TestUndo undo)
{
    // The test delete is always taken back. On a connection without an open
    // transaction it runs in one of its own that is rolled back, so the file
    // stays byte for byte as it was; inside an open transaction (the user's
    // unsaved edits of an open title) it runs in a savepoint, and only the
    // savepoint is rolled back, unless the caller rolls back the whole
    // transaction after it.
    const QSqlDatabase connection = db ? *db : QSqlDatabase::database();
    sqlite3 *handle = sqliteHandle(connection);
    if (!handle)
        return WriteTest::Damaged;
    const bool inTransaction = sqlite3_get_autocommit(handle) == 0;
    const bool takesBack = !inTransaction || undo == TestUndo::Savepoint;
    // Nothing is deleted outside the transaction or savepoint that takes it
    // back: a test that cannot open one tells why. The statements run on
    // SQLite's own handle; what failed is told by SQLite's code, and whether
    // it failed as it ran (a file that cannot be written) or before.
    bool failedRunning = false;
    const int secureDelete = pauseSecureDelete(handle);
    int code = takesBack ? runWriteTestStatement(handle, inTransaction ? "SAVEPOINT vq_write_test;" : "BEGIN;",
                                                 &failedRunning)
                         : SQLITE_OK;
    const bool opened = code == SQLITE_OK;
    if (opened)
        code = runWriteTestStatement(handle, "delete from page_previews;", &failedRunning);
    const bool deleted = opened && code == SQLITE_OK;
    // A savepoint that cannot be rolled back is not released into the
    // transaction around it.
    if (opened && takesBack)
        sqlite3_exec(handle, inTransaction ? "ROLLBACK TO vq_write_test; RELEASE vq_write_test;" : "ROLLBACK;",
                     nullptr, nullptr, nullptr);
    resumeSecureDelete(handle, secureDelete);
    if (deleted)
        return WriteTest::Writable;
    // A folder that takes no new file cannot hold the journal beside the
    // title: the title is read-only as well.
    code &= 0xff;
    if ((failedRunning && code == SQLITE_READONLY) || code == SQLITE_CANTOPEN)
        return WriteTest::ReadOnly;
    // A title that another running copy holds refuses the test with a busy
    // or locked answer.
    if (isInUseCode(code))
        return WriteTest::InUse;
    // A full or failing disk says nothing about the file: it is as it was.
    if (code == SQLITE_FULL)
        return WriteTest::DiskFull;
    if (code == SQLITE_IOERR)
        return WriteTest::WriteFailed;
    return WriteTest::Damaged;
}

bool VarnelFile::isDatabaseDamaged(QSqlDatabase *db)
{
    return writeTest(db) == WriteTest::Damaged;
}

sqlite3 *VarnelFile::writingConnection() const
{
    return database && !readOnly ? sqliteHandle(*database) : nullptr;
}

QSqlError VarnelFile::lastError() const
{
    return database ? database->lastError() : QSqlError();
}

bool VarnelFile::insertPreference(const QString &key, const QString &val, const QString &createdBy,
                                  QSqlDatabase *db)
{
    QSqlQuery query(db ? *db : QSqlDatabase::database());
    if (!query.prepare(QStringLiteral("insert into preferences(key, val, created_by) values(?, ?, ?);")))
        return false;
    query.addBindValue(sqlTextValue(key));
    query.addBindValue(sqlTextValue(val));
    query.addBindValue(sqlTextValue(createdBy));
    return query.exec();
}

void VarnelFile::invalidateOtherUsersTypes()
{
    otherAuthorsLoaded = false;
}

int VarnelFile::undo(bool onlyFreehand)
{
    if (!undoLog)
        return 0;
    // The step's statement writes its counterpart through the triggers.
    readyUndoLogForWrites();
    return undoLog->undoRedo(0, onlyFreehand);
}

int VarnelFile::redo()
{
    if (!undoLog)
        return 0;
    readyUndoLogForWrites();
    return undoLog->redo();
}

void VarnelFile::clearUndo()
{
    if (undoLog)
        undoLog->clearUndoLog();
}

void VarnelFile::pushUndoStatement(const QString &marker)
{
    if (!undoLog)
        return;
    // A marker stands for a change about to be written.
    readyUndoLogForWrites();
    undoLog->pushUndoStatement(marker);
}

void VarnelFile::dropFreehandUndo()
{
    if (undoLog)
        undoLog->dropFreehandMarker();
}

int VarnelFile::pageLoadCount()
{
    return pageLoadCounter;
}

} // namespace vq
