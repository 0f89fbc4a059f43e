// The users table of a title file: the local accounts that work with the
// title. Passwords are stored only as the digest the caller hands over.

#include "titledb/VarnelFile.h"

#include "titledb/FileUser.h"
#include "titledb/SqlText.h"
#include "users/UserRegistry.h"
#include "util/ColorText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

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
    // Titles from before the columns id and login2 answer the short select.
    bool longForm = true;
    QSqlQuery query(connection);
    for (const QString &columns : {QStringLiteral(", id, login2"), QString()}) {
        longForm = !columns.isEmpty();
        if (execBound(query, QStringLiteral("select login, passwd, color, avatar, role, share, hidden") + columns + where,
                      values))
            break;
        if (!longForm)
            return users;
    }
    if (!query.isActive())
        return users;
    while (query.next()) {
        FileUser user;
        user.login = query.value(0).toString();
        user.passwd = query.value(1).toString();
        user.color = colorFromString(query.value(2).toString());
        user.avatar = query.value(3).toString();
        user.role = query.value(4).toString();
        user.share = query.value(5).toInt() == 1;
        user.hidden = query.value(6).toInt() == 1;
        if (longForm) {
            user.id = query.value(7).toInt();
            user.login2 = query.value(8).toString();
        }
        users.append(user);
    }
    if (login.isEmpty())
        mergeTitleUserNames(users, connection.databaseName());
    return users;
}

} // namespace vq
