// The day's backup of a title, made ready when it closes and copied then or
// after the next title's first paint.
#include "mainwindow/ClosedTitleBackup.h"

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
    return dayFolders().state() == TitleBackupDays::State::Refused || dayFolders().isLinkInDay(name);
}

bool ClosedTitleBackup::hasDayFolder() const
{
    return dayFolders().state() == TitleBackupDays::State::Open;
}

void ClosedTitleBackup::keepConnection(QSqlDriver *driver)
{
    closeConnection();
    kept = driver;
}

bool ClosedTitleBackup::copy(sqlite3 *titleConnection)
{
    if (steps) {
        while (!copyStep()) {
        }
    }
    if (done)
        return copied;
    done = true;
    // Through SQLite: the copy holds the last saved state even while the
    // title has changes that are not saved.
    copied = !isRefused() && hasDayFolder()
        && copyTitleConsistently(titleFile, dayFolders().dayFolder(), dayFolders().dayPath(), name,
                                 titleConnection ? titleConnection : sqliteHandleOfDriver(kept));
    closeConnection();
    return copied;
}

bool ClosedTitleBackup::copyStep()
{
    if (done)
        return true;
    if (!kept) {
        copy();
        return true;
    }
    if (!steps) {
        if (isRefused() || !hasDayFolder()) {
            copy();
            return true;
        }
        steps = std::make_unique<TitleBackupCopy>(titleFile, dayFolders().dayFolder(), dayFolders().dayPath(), name,
                                                  sqliteHandleOfDriver(kept));
    }
    if (!steps->step())
        return false;
    done = true;
    copied = steps->copied();
    steps.reset();
    closeConnection();
    return true;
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
    if (!kept)
        return;
    // Closing rolls back the transaction that held the write lock; the lock
    // of use goes only after it.
    HandOverDriver::DriverClose()(kept);
    kept = nullptr;
    TitleUseLock::release(titleFile);
}

} // namespace vq

#include "moc_ClosedTitleBackup.cpp"
