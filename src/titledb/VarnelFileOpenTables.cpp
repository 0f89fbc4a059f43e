// The small tables an open reads whole: the preferences, the chapters and,
// for the window's open of a title it may write, the users its layers menu
// lists. Each statement's
// preparation costs more on the title's new connection than its few rows,
// so they are read in one.

#include "titledb/VarnelFile.h"

#include "titledb/OpenTableColumns.h"
#include "titledb/SqliteRow.h"
#include "titledb/SqliteStatement.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <sqlite3.h>

namespace vq {

namespace {

// The table of a row of the statement, in its first column.
enum OpenTablesPart { openTablesPreference = 0, openTablesChapter = 1, openTablesLayerUser = 2 };

// The columns of readPreferences(), readChapters() and readLayerUsers()'
// long form after the part, padded to the chapters' six.
QByteArray openTablesStatement(bool layerUsers)
{
    QByteArray sql = QByteArray("select 0, ") + preferenceRowColumns + ", null, null, null from preferences"
        + "\nunion all select 1, " + chapterRowColumns + " from chapters";
    if (layerUsers)
        sql += QByteArray("\nunion all select 2, ") + layerUserRowColumns + ", null, null" + layerUsersFrom;
    return sql;
}

} // namespace

void VarnelFile::readOpenTables(bool layerUsers)
{
    openLayerUsers.clear();
    openLayerUsersChanges = -1;
    sqlite3 *handle = database ? sqliteHandle(*database) : nullptr;
    const QByteArray sql = openTablesStatement(layerUsers);
    sqlite3_stmt *stmt = nullptr;
    // A title without one of the tables or columns (an older one) reads
    // each table on its own, as does one whose rows do not all read.
    if (!handle || sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK
        || (layerUsers && sqlite3_bind_text(stmt, 1, "DEACTIVATED%", -1, SQLITE_STATIC) != SQLITE_OK)) {
        sqlite3_finalize(stmt);
        readPreferences();
        readChapters();
        return;
    }
    preferenceCache.clear();
    clearChapterCache();
    QList<FileUser> users;
    const SqliteRow row(stmt);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(stmt)) == SQLITE_ROW) {
        switch (row.toInt(0)) {
        case openTablesPreference:
            cachePreferenceRow(row, 1);
            break;
        case openTablesChapter:
            cacheChapterRow(row, 1);
            break;
        case openTablesLayerUser:
            users.append(layerUserRow(row, 1, true));
            break;
        }
    }
    sqlite3_finalize(stmt);
    if (stepped != SQLITE_DONE) {
        readPreferences();
        readChapters();
        return;
    }
    if (layerUsers && sqliteDataVersion(handle, &openLayerUsersVersion)) {
        openLayerUsers = users;
        openLayerUsersChanges = sqlite3_total_changes64(handle);
    }
}

} // namespace vq
