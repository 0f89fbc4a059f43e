// Single columns of item and group rows that the row records read when they
// are made by program code: each reader is static and gives the value of a
// missing row (or of no open title) as the records expect it.

#include "titledb/VarnelFile.h"

#include "titledb/KeptStatement.h"
#include "titledb/SqliteLengthLimit.h"
#include "util/TitleLimits.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// The column of the row of items, item_groups or photo_albums with that id; found is false
// without a row, and so it is for a value longer than a title's text (a
// title written by another program may hold one), which is left unread.
// The table and column names come from the readers below only.
QVariant recordReadsColumn(const char *table, const char *column, int id, QSqlDatabase *db,
                           bool &found)
{
    found = false;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return QVariant();
    QSqlQuery *query = KeptStatement::take(QSqlQuery(connection),
                                           QStringLiteral("select %1 from %2 where id = ?;")
                                               .arg(QLatin1String(column), QLatin1String(table)));
    if (!query)
        return QVariant();
    query->addBindValue(id);
    const SqliteLengthLimit bounded(connection, maxItemTextBytes);
    QVariant value;
    if (query->exec() && query->next()) {
        found = true;
        value = query->value(0);
    }
    query->finish();
    return value;
}

QString recordReadsText(const char *table, const char *column, int id, QSqlDatabase *db)
{
    bool found = false;
    const QVariant value = recordReadsColumn(table, column, id, db, found);
    if (!found || value.isNull())
        return QString(QLatin1String(""));
    return value.toString();
}

// The column is the integer 1.
bool recordReadsIsOne(const char *table, const char *column, int id, QSqlDatabase *db)
{
    bool found = false;
    const QVariant value = recordReadsColumn(table, column, id, db, found);
    bool ok = false;
    return found && value.toInt(&ok) == 1 && ok;
}

int recordReadsInt(const char *table, const char *column, int id, QSqlDatabase *db)
{
    bool found = false;
    const QVariant value = recordReadsColumn(table, column, id, db, found);
    bool ok = false;
    const int number = value.toInt(&ok);
    return found && ok ? number : 0;
}

} // namespace

int VarnelFile::itemAngle(int id)
{
    return recordReadsInt("items", "angle", id, nullptr);
}

bool VarnelFile::itemDeactivated(int id)
{
    return recordReadsIsOne("items", "deactivated", id, nullptr);
}

bool VarnelFile::itemIgnoreMove(int id)
{
    return recordReadsIsOne("items", "ignore_move", id, nullptr);
}

bool VarnelFile::itemVisible(int id)
{
    return !recordReadsIsOne("items", "hidden", id, nullptr);
}

bool VarnelFile::itemHome(int id, QSqlDatabase *db)
{
    return recordReadsIsOne("items", "home", id, db);
}

QString VarnelFile::itemHref(int id)
{
    return recordReadsText("items", "href", id, nullptr);
}

QString VarnelFile::itemScript(int id)
{
    return recordReadsText("items", "script", id, nullptr);
}

QString VarnelFile::itemZoom(int id)
{
    return recordReadsText("items", "zoom", id, nullptr);
}

QString VarnelFile::itemLockedBy(int id, QSqlDatabase *db)
{
    return recordReadsText("items", "locked_by", id, db);
}

QString VarnelFile::getGroupName(int groupId, QSqlDatabase *db)
{
    return recordReadsText("item_groups", "name", groupId, db);
}

QString VarnelFile::getGroupScript(int groupId, QSqlDatabase *db)
{
    return recordReadsText("item_groups", "script", groupId, db);
}

// "Anonymous" owns nothing: such a row is free for every user.
QString VarnelFile::getGroupOwner(int groupId, QSqlDatabase *db)
{
    const QString owner = recordReadsText("item_groups", "created_by", groupId, db);
    return owner == QLatin1String("Anonymous") ? QString(QLatin1String("")) : owner;
}

QString VarnelFile::getAlbumName(int albumId, QSqlDatabase *db)
{
    return recordReadsText("photo_albums", "name", albumId, db);
}

QString VarnelFile::getAlbumOwner(int albumId, QSqlDatabase *db)
{
    const QString owner = recordReadsText("photo_albums", "created_by", albumId, db);
    return owner == QLatin1String("Anonymous") ? QString(QLatin1String("")) : owner;
}

int VarnelFile::groupLayer(int groupId, QSqlDatabase *db)
{
    return recordReadsInt("item_groups", "layer", groupId, db);
}

bool VarnelFile::groupVisible(int groupId, QSqlDatabase *db)
{
    return !recordReadsIsOne("item_groups", "hidden", groupId, db);
}

bool VarnelFile::groupLocked(int groupId, QSqlDatabase *db)
{
    return recordReadsIsOne("item_groups", "locked", groupId, db);
}

bool VarnelFile::groupDeactivated(int groupId, QSqlDatabase *db)
{
    return recordReadsIsOne("item_groups", "deactivated", groupId, db);
}

bool VarnelFile::groupIgnoreMove(int groupId, QSqlDatabase *db)
{
    return recordReadsIsOne("item_groups", "ignore_move", groupId, db);
}

} // namespace vq
