/*
 * Reads the rows one user owns in a title database and reduces them to what the upgrade compares:
 * audit fields plus parent ids, or key and value for preferences. The readers share one path: pick
 * the connection, run a select filtered by owner, then add an entry per row. Column order ties the
 * parts together, since the audit columns take value indexes 0 to 2 and a table's extra columns
 * follow from 3. Results are added to the caller's container, which is not cleared first, and a
 * select that fails to run leaves it as it was.
 */
#include "interchange/UpgradeRowKeys.h"

#include "titledb/SqlText.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// Runs "select <columns> from <table> where ifnull(created_by, '') = ?" with
// the user bound (a row without an owner is an anonymous one, as ''); the
// table is one of the program's own names, never a title's text.
bool rowKeysSelect(QSqlQuery &query, const QString &columns, const QString &table, const QString &user)
{
    // SQL cannot bind a table name as a value, so it is joined into the text and has to match this
    // pattern first: image_maps passes, while a name with a space, quote or semicolon returns
    // false before anything is prepared.
    static const QRegularExpression plainName(QStringLiteral("^[a-z_]+$"));
    if (!plainName.match(table).hasMatch())
        return false;
    if (!query.prepare(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table
                       + QStringLiteral(" where ifnull(created_by, '') = ?;")))
        return false;
    query.addBindValue(sqlTextValue(user));
    return query.exec();
}

QSqlQuery rowKeysQuery(QSqlDatabase *db)
{
    return QSqlQuery(db ? *db : QSqlDatabase::database());
}

// The query must stand on a row whose select began with rowKeysAuditColumns. The owner is taken
// from the filter, so a row with a null created_by carries the user asked for.
void rowKeysAudit(AuditItems &key, const QSqlQuery &query, const QString &user)
{
    key.id = query.value(0).toInt();
    key.createdOn = query.value(1).isNull() ? QString() : query.value(1).toString();
    key.syncId = query.value(2).toByteArray();
    key.createdBy = user;
}

const QString rowKeysAuditColumns = QStringLiteral("id, created_on, sync_id");

} // namespace

// If a key occurs twice for the user, the row read last wins; the select sets no order.
bool readUserPreferences(QHash<QString, QString> &out, const QString &user, QSqlDatabase *db)
{
    QSqlQuery query = rowKeysQuery(db);
    if (!rowKeysSelect(query, QStringLiteral("key, val"), QStringLiteral("preferences"), user))
        return false;
    while (query.next())
        out.insert(query.value(0).toString(), query.value(1).isNull() ? QString() : query.value(1).toString());
    return true;
}

bool readUserAuditRows(QList<AuditItems> &out, const QString &table, const QString &user, QSqlDatabase *db)
{
    QSqlQuery query = rowKeysQuery(db);
    if (!rowKeysSelect(query, rowKeysAuditColumns, table, user))
        return false;
    while (query.next()) {
        AuditItems key;
        rowKeysAudit(key, query, user);
        out.append(key);
    }
    return true;
}

bool readUserItemKeys(QList<ItemKey> &out, const QString &user, QSqlDatabase *db)
{
    QSqlQuery query = rowKeysQuery(db);
    if (!rowKeysSelect(query, rowKeysAuditColumns + QStringLiteral(", pg_id, group_id"), QStringLiteral("items"),
                       user))
        return false;
    while (query.next()) {
        ItemKey key;
        rowKeysAudit(key, query, user);
        // removeDroppedRows compares pgId with the counterpart page to see whether an item moved,
        // and uses groupId to find the pages a dropped group touches.
        key.pgId = query.value(3).toInt();
        key.groupId = query.value(4).toInt();
        out.append(key);
    }
    return true;
}

bool readUserImageMapKeys(QList<ImageMapKey> &out, const QString &user, QSqlDatabase *db)
{
    QSqlQuery query = rowKeysQuery(db);
    if (!rowKeysSelect(query, rowKeysAuditColumns + QStringLiteral(", image_id"), QStringLiteral("image_maps"),
                       user))
        return false;
    while (query.next()) {
        ImageMapKey key;
        rowKeysAudit(key, query, user);
        key.imageId = query.value(3).toInt();
        out.append(key);
    }
    return true;
}

bool readUserAnswerKeys(QList<AnswerKey> &out, const QString &user, QSqlDatabase *db)
{
    QSqlQuery query = rowKeysQuery(db);
    if (!rowKeysSelect(query, rowKeysAuditColumns + QStringLiteral(", quest_id"), QStringLiteral("answers"), user))
        return false;
    while (query.next()) {
        AnswerKey key;
        rowKeysAudit(key, query, user);
        // An answer whose question has no counterpart, or another one in the update, is deleted by
        // removeDroppedRows on the strength of this id.
        key.questId = query.value(3).toInt();
        out.append(key);
    }
    return true;
}

} // namespace vq
