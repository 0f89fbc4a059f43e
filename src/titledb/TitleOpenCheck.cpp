#include "titledb/TitleOpenCheck.h"

#include "titledb/VarnelFile.h"

#include <QFile>

#include <sys/statvfs.h>

namespace vq {

namespace {

// How long a passed write test stands for the open that follows it: the
// old title's close in between asks nothing when nothing was left unsaved.
const qint64 writeTestStandsMs = 2000;

// The room a disk must still have for the test to stand: far more than
// the test or the first saves write, so that only a disk that is nearly
// full is tested again.
// How long the check's answer that no other copy holds the title stands:
// another copy would have to open the title in between and let go of its
// write lock just as this one takes it.
const qint64 freeOfUseStandsMs = 2000;

const unsigned long long writeTestSpareBytes = 64ull * 1024 * 1024;

} // namespace

void TitleOpenCheck::noteWritable()
{
    writableSince.start();
}

bool TitleOpenCheck::foundWritable() const
{
    return writableSince.isValid() && writableSince.elapsed() <= writeTestStandsMs;
}

bool TitleOpenCheck::writableStandsFor(const QString &folder) const
{
    if (!foundWritable())
        return false;
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0 || (disk.f_flag & ST_RDONLY) != 0)
        return false;
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >= writeTestSpareBytes;
}

void TitleOpenCheck::noteCompleteSchema(int version)
{
    schemaComplete = true;
    completeSchemaVersion = version;
}

bool TitleOpenCheck::schemaCompleteAt(int version) const
{
    return schemaComplete && version >= 0 && version == completeSchemaVersion;
}

void TitleOpenCheck::noteTablesWalked(sqlite3 *connection, unsigned int dataVersion)
{
    walked = {connection, dataVersion};
}

bool TitleOpenCheck::tablesWalkedAt(sqlite3 *connection, unsigned int dataVersion) const
{
    return walked.standsAt(connection, dataVersion);
}

bool TitleOpenCheck::readOpeningRows(const QSqlDatabase &db)
{
    rowsRead = false;
    walkPassedWhenRead = false;
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return false;
    const QByteArray sql = QByteArray("select ") + FileDocument::columnList() + ", (select max(id) from categories), "
        + VarnelFile::mainTablesWalkColumns() + " from documents where id = 1;";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        const SqliteRow row(stmt);
        const int walk = row.columnCount() - 2;
        document = FileDocument::fromRow(row, 1);
        maxCategoryId = row.toInt(walk - 1);
        walkPassedWhenRead =
            VarnelFile::mainTablesWalkPassed(sqlite3_column_int64(stmt, walk), sqlite3_column_int64(stmt, walk + 1));
        rowsRead = true;
    }
    sqlite3_finalize(stmt);
    return rowsRead;
}

void TitleOpenCheck::noteOpeningRowsRead(sqlite3 *connection, unsigned int dataVersion)
{
    rowsStand = {rowsRead ? connection : nullptr, dataVersion};
}

bool TitleOpenCheck::openingRowsStandAt(sqlite3 *connection, unsigned int dataVersion) const
{
    return rowsStand.standsAt(connection, dataVersion);
}

void TitleOpenCheck::noteFreeOfUse()
{
    freeOfUseSince.start();
}

bool TitleOpenCheck::freeOfUseStands() const
{
    return freeOfUseSince.isValid() && freeOfUseSince.elapsed() <= freeOfUseStandsMs;
}

} // namespace vq
