// The preferences of the open title: a copy of table preferences kept in the
// title's preference cache, read from it and written through to the table.

#include "titledb/VarnelFile.h"

#include "titledb/OpenTableColumns.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteRow.h"
#include "titledb/TitlePreference.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

void VarnelFile::readPreferences()
{
    preferenceCache.clear();
    sqlite3 *handle = database ? sqliteHandle(*database) : nullptr;
    if (!handle)
        return;
    // Stepped by hand: the rows are read once, straight into the cache.
    static const QByteArray sql = QByteArray("select ") + preferenceRowColumns + " from preferences";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK) {
        const SqliteRow row(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            cachePreferenceRow(row, 0);
    }
    sqlite3_finalize(stmt);
}

void VarnelFile::cachePreferenceRow(const SqliteRow &row, int first)
{
    preferenceCache.insert(row.toString(first), TitlePreference(row.toString(first + 1), row.toString(first + 2)));
}

QString VarnelFile::getPreference(const QString &key) const
{
    const TitlePreference *preference = preferenceCache.value(key, nullptr);
    return preference ? preference->val : QString();
}

bool VarnelFile::canEditPreference(const QString &key) const
{
    const TitlePreference *preference = preferenceCache.value(key, nullptr);
    if (!preference || preference->createdBy.isEmpty())
        return true;
    return preference->createdBy == currentUser();
}

bool VarnelFile::setPreference(const QString &key, const QString &value)
{
    if (!database)
        return false;
    const QString user = currentUser();
    TitlePreference *preference = preferenceCache.value(key, nullptr);
    if (preference) {
        if (!preference->createdBy.isEmpty() && preference->createdBy != user)
            return false;
        if (!checkWritable())
            return false;
        QSqlQuery query(*database);
        query.prepare(QStringLiteral("update preferences set val = ?\nwhere key = ?;"));
        query.addBindValue(sqlTextValue(value));
        query.addBindValue(sqlTextValue(key));
        if (!query.exec())
            return false;
        setUnsaved(-1);
        preference->val = value;
        return true;
    }
    if (!checkWritable())
        return false;
    const QString owner = user == document_.createdBy ? user : QString();
    if (!insertPreference(key, value, owner, database.get()))
        return false;
    setUnsaved(-1);
    preferenceCache.insert(key, TitlePreference(value, owner));
    return true;
}

bool VarnelFile::deletePreference(const QString &key)
{
    TitlePreference *preference = preferenceCache.value(key, nullptr);
    if (!preference)
        return true;
    if (!preference->createdBy.isEmpty() && preference->createdBy != currentUser())
        return false;
    if (!database || !checkWritable())
        return false;
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("delete from preferences where key = ?;"));
    query.addBindValue(sqlTextValue(key));
    if (!query.exec())
        return false;
    setUnsaved(-1);
    preferenceCache.remove(key);
    return true;
}

QHash<QString, QString> VarnelFile::preferencesCreatedBy(const QString &user) const
{
    QHash<QString, QString> found;
    for (auto it = preferenceCache.constBegin(); it != preferenceCache.constEnd(); ++it) {
        if (it.value().createdBy == user)
            found.insert(it.key(), it.value().val);
    }
    return found;
}

} // namespace vq
