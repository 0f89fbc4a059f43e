// The users table of a title file: the local accounts that work with the
// title. Passwords are stored only as the digest the caller hands over.

#include "titledb/VarnelFile.h"

#include "titledb/FileUser.h"
#include "titledb/OpenTableColumns.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteRow.h"
#include "titledb/SqliteStatement.h"
#include "users/UserRegistry.h"
#include "util/ColorText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

namespace {

// Runs one bound statement of the users table on the connection (the open
// title when none, which is marked changed first, as long as it may be
// written). The number of rows it changed, -1 when it failed.
int usersExec(VarnelFile *title, QSqlDatabase *db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query;
    return VarnelFile::execMarked(title, db, query, sql, values) ? query.numRowsAffected() : -1;
}

// Prepares the first of the selects that runs on the query's connection
// (titles from before the columns id and login2 answer the later, shorter
// ones), binds the values and steps to its first row: the rows are stepped
// by hand, as the window reads them at every open. The index of the select
// taken, or -1 when none ran; the statement and its first step's result.
int usersFirstStep(QSqlQuery &query, const QStringList &selects, const QVariantList &values, sqlite3_stmt **stmt,
                   int *stepped)
{
    query.setForwardOnly(true);
    for (int form = 0; form < selects.size(); ++form) {
        *stmt = query.prepare(selects.at(form)) ? sqliteStatementOf(query) : nullptr;
        *stepped = *stmt && bindSqliteValues(*stmt, values) ? sqlite3_step(*stmt) : SQLITE_ERROR;
        if (*stepped == SQLITE_ROW || *stepped == SQLITE_DONE)
            return form;
    }
    return -1;
}

} // namespace

int VarnelFile::insertUser(const FileUser &user, QSqlDatabase *db)
{
    const int rows = usersExec(this, db,
                               QStringLiteral("insert into users(login, passwd, color, avatar, role, share, hidden, "
                                              "id, login2)\nvalues(?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                               {sqlTextValue(user.login), sqlTextValue(user.passwd),
                                sqlTextValue(colorToString(user.color)), sqlTextValue(user.avatar),
                                sqlTextValue(user.role), user.share ? 1 : 0, user.hidden ? 1 : 0, user.id,
                                sqlTextValue(user.login2)});
    return rows == 1 ? 0 : -1;
}

void VarnelFile::updateUser(const FileUser &user, QSqlDatabase *db)
{
    usersExec(this, db,
              QStringLiteral("update users set\npasswd = ?,\ncolor = ?,\navatar = ?,\nrole = ?,\nshare = ?,\n"
                             "hidden = ?,\nid = ?,\nlogin2 = ?\nwhere login = ?;"),
              {sqlTextValue(user.passwd), sqlTextValue(colorToString(user.color)), sqlTextValue(user.avatar),
               sqlTextValue(user.role), user.share ? 1 : 0, user.hidden ? 1 : 0, user.id,
               sqlTextValue(user.login2), sqlTextValue(user.login)});
}

void VarnelFile::setUserPassword(const QString &login, const QString &passwd, QSqlDatabase *db)
{
    usersExec(this, db, QStringLiteral("update users set passwd = ? where login = ?;"),
              {sqlTextValue(passwd), sqlTextValue(login)});
}

bool VarnelFile::setUserShare(const QString &login, bool share, QSqlDatabase *db)
{
    // No row of the login reads as false, so that the caller inserts one.
    return usersExec(this, db, QStringLiteral("update users set share = ?\nwhere login = ?;"),
                     {share ? 1 : 0, sqlTextValue(login)})
           > 0;
}

void VarnelFile::setUserHidden(const QString &login, bool hidden, QSqlDatabase *db)
{
    usersExec(this, db, QStringLiteral("update users set hidden = ?\nwhere login = ?;"),
              {hidden ? 1 : 0, sqlTextValue(login)});
}

void VarnelFile::setUserRole(const QString &login, const QString &role)
{
    usersExec(this, nullptr, QStringLiteral("update users set role = ?\nwhere login = ?;"),
              {sqlTextValue(role), sqlTextValue(login)});
}

void VarnelFile::setUserRole(const QString &login, const QString &role, QSqlDatabase &db)
{
    usersExec(nullptr, &db, QStringLiteral("update users set role = ?\nwhere login = ?;"),
              {sqlTextValue(role), sqlTextValue(login)});
}

void VarnelFile::setUserId(const QString &login, int id, QSqlDatabase *db)
{
    usersExec(this, db, QStringLiteral("update users set id = ?\nwhere login = ?;"), {id, sqlTextValue(login)});
}

void VarnelFile::setUserLogin2(const QString &login, const QString &login2, QSqlDatabase *db)
{
    usersExec(this, db, QStringLiteral("update users set login2 = ?\nwhere login = ?;"),
              {sqlTextValue(login2), sqlTextValue(login)});
}

bool VarnelFile::deleteUser(const QString &login, QSqlDatabase *db)
{
    return usersExec(this, db, QStringLiteral("delete from users where login = ?;"), {sqlTextValue(login)}) >= 0;
}

QList<FileUser> VarnelFile::readUsers(const QString &login, QSqlDatabase *db, bool includeHidden)
{
    QList<FileUser> users;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return users;
    QString where = QStringLiteral(" from users where login not like ?");
    QVariantList values{QStringLiteral("DEACTIVATED%")};
    if (!includeHidden)
        where += QStringLiteral(" and hidden = 0");
    if (!login.isEmpty()) {
        where += QStringLiteral(" and login = ?");
        values << login;
    }
    const QString columns = QStringLiteral("select login, passwd, color, avatar, role, share, hidden");
    QSqlQuery query(connection);
    sqlite3_stmt *stmt = nullptr;
    int stepped = SQLITE_ERROR;
    const int form = usersFirstStep(query, {columns + QStringLiteral(", id, login2") + where, columns + where},
                                    values, &stmt, &stepped);
    if (form < 0)
        return users;
    const bool longForm = form == 0;
    const SqliteRow row(stmt);
    for (; stepped == SQLITE_ROW; stepped = sqlite3_step(stmt)) {
        FileUser user;
        user.login = row.toString(0);
        user.passwd = row.toString(1);
        user.color = colorFromString(row.toString(2));
        user.avatar = row.toString(3);
        user.role = row.toString(4);
        user.share = row.toInt(5) == 1;
        user.hidden = row.toInt(6) == 1;
        if (longForm) {
            user.id = row.toInt(7);
            user.login2 = row.toString(8);
        }
        users.append(user);
    }
    sqlite3_reset(stmt);
    if (login.isEmpty())
        mergeTitleUserNames(users, connection.databaseName());
    return users;
}

QList<FileUser> VarnelFile::readLayerUsers()
{
    QList<FileUser> users;
    const QSqlDatabase connection = connectionFor(nullptr);
    if (!connection.isValid() || !connection.isOpen())
        return users;
    const QString where = QLatin1String(layerUsersFrom);
    QSqlQuery query(connection);
    sqlite3_stmt *stmt = nullptr;
    int stepped = SQLITE_ERROR;
    // The id is not read: it is asked only so that the long form runs on
    // the same titles as readUsers()' long form, and login2 comes from the
    // same titles.
    const int form = usersFirstStep(query,
                                    {QStringLiteral("select ") + QLatin1String(layerUserRowColumns) + where,
                                     QStringLiteral("select login, share") + where},
                                    {QStringLiteral("DEACTIVATED%")}, &stmt, &stepped);
    if (form < 0)
        return users;
    const SqliteRow row(stmt);
    for (; stepped == SQLITE_ROW; stepped = sqlite3_step(stmt))
        users.append(layerUserRow(row, 0, form == 0));
    sqlite3_reset(stmt);
    mergeTitleUserNames(users, connection.databaseName());
    return users;
}

FileUser VarnelFile::layerUserRow(const SqliteRow &row, int first, bool withLogin2)
{
    FileUser user;
    user.login = row.toString(first);
    user.share = row.toInt(first + 1) == 1;
    if (withLogin2)
        user.login2 = row.toString(first + 3);
    return user;
}

QList<FileUser> VarnelFile::layerUsers()
{
    const qint64 changes = openLayerUsersChanges;
    openLayerUsersChanges = -1;
    QList<FileUser> users;
    users.swap(openLayerUsers);
    // The rows stand while nothing was written: no row on the connection,
    // and no commit of another one (the title's write lock keeps others
    // out but for a moment at each commit, which the data version tells).
    sqlite3 *handle = database && database->connectionName() == QLatin1String(QSqlDatabase::defaultConnection)
        ? sqliteHandle(*database)
        : nullptr;
    unsigned int version = 0;
    if (changes < 0 || !handle || sqlite3_total_changes64(handle) != changes || !sqliteDataVersion(handle, &version)
        || version != openLayerUsersVersion)
        return readLayerUsers();
    mergeTitleUserNames(users, database->databaseName());
    return users;
}

} // namespace vq
