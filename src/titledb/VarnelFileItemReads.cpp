// Single columns of item rows, the audit columns of any row, the owner
// check that every writer of an item row runs first, and the check that a
// writer of an item's text runs too.

#include "titledb/VarnelFile.h"

#include "titledb/KeptStatement.h"
#include "titledb/UnreadItemText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

// The column of the items row; found is false when there is no such row or
// the statement failed. Column names come from the callers below only.
QVariant itemReadsColumn(const char *column, int id, QSqlDatabase *db, bool &found)
{
    found = false;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return QVariant();
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select %1 from items where id = ?;")
                           .arg(QLatin1String(column))))
        return QVariant();
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QVariant();
    found = true;
    return query.value(0);
}

// The column as text: a null column gives a null text; no row gives the
// empty text, or a null one when nullWhenMissing.
QString itemReadsText(const char *column, int id, QSqlDatabase *db, bool nullWhenMissing)
{
    bool found = false;
    const QVariant value = itemReadsColumn(column, id, db, found);
    if (!found)
        return nullWhenMissing ? QString() : QString(QLatin1String(""));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString VarnelFile::getItemType(int id)
{
    return itemReadsText("type", id, nullptr, false);
}

QString VarnelFile::getItemOwner(int id, QSqlDatabase *db)
{
    const QString owner = itemReadsText("created_by", id, db, false);
    if (owner == QLatin1String("Anonymous"))
        return QString(QLatin1String(""));
    return owner;
}

QString VarnelFile::getItemName(int id)
{
    return itemReadsText("name", id, nullptr, false);
}

QString VarnelFile::getItemHref(int id)
{
    return itemReadsText("href", id, nullptr, false);
}

QString VarnelFile::getItemZoom(int id)
{
    return itemReadsText("zoom", id, nullptr, true);
}

QString VarnelFile::getItemRegion(int id)
{
    return itemReadsText("region", id, nullptr, true);
}

QString VarnelFile::getItemLockedBy(int id, QSqlDatabase *db)
{
    return itemReadsText("locked_by", id, db, false);
}

QString VarnelFile::getItemScript(int id)
{
    return itemReadsText("script", id, nullptr, false);
}

bool VarnelFile::readAudit(AuditItems &record, int id, const QString &table, QSqlDatabase *db)
{
    static const QStringList auditTables = {
        QStringLiteral("items"), QStringLiteral("item_groups"), QStringLiteral("documents"),
        QStringLiteral("pages"), QStringLiteral("photo_albums"), QStringLiteral("image_maps"),
        QStringLiteral("questions"), QStringLiteral("answers")};
    if (!auditTables.contains(table))
        return false;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QSqlQuery query(connection);
    // The table name is one of the fixed names above; the id is bound.
    if (!query.prepare(QStringLiteral("select created_by, created_on, updated_on, sync_id\n"
                                      "from %1\nwhere id = ?;").arg(table)))
        return false;
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return false;
    record.id = id;
    record.createdBy = query.value(0).toString();
    record.createdOn = query.value(1).toString();
    record.updatedOn = query.value(2).toString();
    record.syncId = query.value(3).toByteArray();
    return true;
}

bool VarnelFile::checkItemOwner(int id, QSqlDatabase *db)
{
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return true;
    // Asked before every change of an item: the statement is kept prepared.
    QSqlQuery *query =
        KeptStatement::take(QSqlQuery(connection), QStringLiteral("select created_by, pg_id from items where id = ?;"));
    if (!query)
        return true;
    query->addBindValue(id);
    // A failing statement reads as a missing row: nobody's item.
    const bool found = query->exec() && query->next();
    const QString owner = found ? query->value(0).toString() : QString();
    const QVariant page = found ? query->value(1) : QVariant();
    query->finish();
    if (!found || owner.isEmpty() || owner == QLatin1String("Anonymous") || owner == currentUser())
        return true;
    bool ok = false;
    int pageId = page.toInt(&ok);
    if (!ok)
        pageId = 0;
    // Refusals on sub-pages stay silent.
    if (pageSub(pageId).isEmpty())
        warnNotOwner(tr("Položku vlastní jiný uživatel, změny nebudou uloženy."));
    return false;
}

bool VarnelFile::checkItemTextRead(int id, QSqlDatabase *db)
{
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen() || !UnreadItemText::isStored(connection, id))
        return true;
    if (!quiet)
        emit noticeReady(Notice::ChangeRefused, UnreadItemText::refusal(id));
    return false;
}

} // namespace vq
