// The day's backup of a title, made ready when it closes and copied then or
// after the next title's first paint.
#include "mainwindow/ClosedTitleBackup.h"

#include "app/InstallOptions.h"
#include "titledb/HandOverDriver.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleBackupCopy.h"
#include "titledb/TitleBackupDays.h"
#include "titledb/TitleUseLock.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

ClosedTitleBackup::ClosedTitleBackup(const QString &titleFile, const QString &titleFolder, QObject *parent)
    : QObject(parent)
    , titleFolder(titleFolder)
    , titleFile(titleFile)
    , name(QFileInfo(titleFile).fileName())
{
}

ClosedTitleBackup::~ClosedTitleBackup()
{
    copy();
    closeConnection();
}

bool ClosedTitleBackup::isRefused() const
{
    return unwanted || dayFolders().state() == TitleBackupDays::State::Refused || dayFolders().isLinkInDay(name);
}

bool ClosedTitleBackup::wanted()
{
    // Asked when the copy is to be made: the title's close need not wait
    // for the look at the INI file and at the title file.
    if (!wantedAsked) {
        wantedAsked = true;
        unwanted = !backupEnabled() || !QFileInfo(titleFile).isFile();
    }
    return !unwanted;
}

bool ClosedTitleBackup::hasDayFolder() const
{
    return dayFolders().state() == TitleBackupDays::State::Open;
}

void ClosedTitleBackup::keepConnection(QSqlDriver *driver)
{
    closeConnection();
    kept = driver;
    useLockHeld = driver != nullptr;
    transactionToRenew = driver != nullptr;
}

bool ClosedTitleBackup::copy(sqlite3 *titleConnection)
{
    if (steps) {
        steps->finish();
        endSteps();
    }
    if (done) {
        closeConnection();
        return copied;
    }
    done = true;
    // Through SQLite: the copy holds the last saved state even while the
    // title has changes that are not saved.
    copied = false;
    if (wanted() && !isRefused() && hasDayFolder()) {
        if (!titleConnection)
            renewKeptTransaction();
        copied = copyTitleConsistently(titleFile, dayFolders().dayFolder(), dayFolders().dayPath(), name,
                                       titleConnection ? titleConnection : sqliteHandleOfDriver(kept));
    }
    closeConnection();
    return copied;
}

bool ClosedTitleBackup::copyStep()
{
    // The kept connection closes in a step of its own after the copy, and
    // the lock of use goes in the next one.
    if (done) {
        if (!kept) {
            closeConnection();
            return true;
        }
        closeDriver();
        return false;
    }
    if (!kept) {
        copy();
        return true;
    }
    // Nothing is copied when backups are off or the title file has gone:
    // the kept connection closes in the next steps.
    if (!wanted()) {
        done = true;
        copied = false;
        return false;
    }
    // The write lock is taken anew in a step of its own, before anything
    // of the copy.
    if (transactionToRenew) {
        renewKeptTransaction();
        return false;
    }
    // The day's folder is found (and old days pruned) in a step of its own.
    if (!days) {
        dayFolders();
        return false;
    }
    if (!steps) {
        if (isRefused() || !hasDayFolder()) {
            copy();
            return true;
        }
        steps = std::make_unique<TitleBackupCopy>(titleFile, dayFolders().dayFolder(), dayFolders().dayPath(), name,
                                                  sqliteHandleOfDriver(kept));
    }
    if (steps->step())
        endSteps();
    return false;
}

void ClosedTitleBackup::endSteps()
{
    done = true;
    copied = steps->copied();
    steps.reset();
}

void ClosedTitleBackup::renewKeptTransaction()
{
    if (!transactionToRenew)
        return;
    transactionToRenew = false;
    sqlite3 *handle = sqliteHandleOfDriver(kept);
    if (!handle)
        return;
    // The title's close rolled back whatever the transaction held. A BEGIN
    // refused leaves the connection with no transaction: the copy then
    // opens a read-only connection of its own.
    sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
}

QString ClosedTitleBackup::copyPath() const
{
    return QDir::toNativeSeparators(dayFolders().dayPath() + QLatin1Char('/') + name);
}

TitleBackupDays &ClosedTitleBackup::dayFolders() const
{
    if (!days)
        days = std::make_unique<TitleBackupDays>(titleFolder, QDate::currentDate());
    return *days;
}

void ClosedTitleBackup::closeConnection()
{
    closeDriver();
    // The lock of use goes only after the connection.
    if (!useLockHeld)
        return;
    useLockHeld = false;
    TitleUseLock::release(titleFile);
}

void ClosedTitleBackup::closeDriver()
{
    if (!kept)
        return;
    // Closing rolls back the transaction that held the write lock.
    HandOverDriver::DriverClose()(kept);
    kept = nullptr;
}

} // namespace vq

#include "moc_ClosedTitleBackup.cpp"
