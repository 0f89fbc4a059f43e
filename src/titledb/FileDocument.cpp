#include "titledb/FileDocument.h"

#include "titledb/SqliteRow.h"
#include "titledb/SqliteStatement.h"
#include "titledb/VarnelFileCache.h"
#include "util/TitleLimits.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

FileDocument::FileDocument(int id_, const QString &name_, const QString &desc_, int width_,
                           int height_, bool dblPg_, bool txt2img_, int startPage_,
                           const QString &createdBy_, const QString &styles_,
                           const QString &assocVqFile_, const QString &createdOn_,
                           const QString &updatedOn_, const QString &bgcol1_)
    : id(id_), name(name_), desc(desc_), dblPg(dblPg_), width(width_), height(height_),
      txt2img(txt2img_), startPage(startPage_), createdBy(createdBy_), styles(styles_),
      assocVqFile(assocVqFile_), createdOn(createdOn_), updatedOn(updatedOn_), bgcol1(bgcol1_)
{
}

void FileDocument::normalizeTimestamps()
{
    if (!updatedOn.isNull() && updatedOn < createdOn)
        updatedOn = QString();
}

int FileDocument::pageNumber(int ord) const
{
    return startPage + (dblPg ? 2 * ord - 2 : ord - 1);
}

QString FileDocument::pageLabel(int ord) const
{
    // Wide arithmetic: ords and start pages near the int limits do not wrap.
    if (dblPg) {
        const qint64 left = qint64(startPage) + 2 * qint64(ord) - 2;
        return QStringLiteral("%1, %2").arg(left).arg(left + 1);
    }
    return QString::number(qint64(startPage) + qint64(ord) - 1);
}

namespace {

int documentIntColumn(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

bool documentIsOne(const QVariant &value)
{
    bool ok = false;
    return value.toInt(&ok) == 1 && ok;
}

// The columns of the row, bgcol1 last; the statements that lack it end
// before it.
const char documentColumns[] = "name, desc, width, height, dbl_pg, txt2img, start_page, created_by, styles, "
                               "assoc_vq_file, created_on, updated_on, bgcol1";
const int documentColumnsWithoutBgcol1 = 12;

// The same columns as the statements stepped by hand read them: each through
// a "+", which changes no value, so that SQLite copies no declared type and
// origin for the result column when the statement is prepared.
const QByteArray &documentReadColumns()
{
    static const QByteArray columns = "+" + QByteArray(documentColumns).replace(", ", ", +");
    return columns;
}

template <class Row>
FileDocument documentFromRow(const Row &row, int documentId, bool withBgcol1)
{
    FileDocument record;
    const auto text = [&row](int column) {
        const QVariant value = row.value(column);
        return value.isNull() ? QString() : value.toString();
    };
    record.id = documentId;
    record.name = text(0);
    record.desc = text(1);
    record.width = boundedSizeColumn(row.value(2), maxPageSide);
    record.height = boundedSizeColumn(row.value(3), maxPageSide);
    record.dblPg = documentIsOne(row.value(4));
    record.txt2img = documentIsOne(row.value(5));
    record.startPage = documentIntColumn(row.value(6));
    record.createdBy = text(7);
    record.styles = text(8);
    record.assocVqFile = text(9);
    record.createdOn = text(10);
    record.updatedOn = text(11);
    if (withBgcol1)
        record.bgcol1 = text(12);
    record.normalizeTimestamps();
    return record;
}

// The row read on a statement stepped by hand. False when the statement
// does not run (a title of an older version lacks a column); a missing row
// leaves the default record.
bool documentReadStepped(const QSqlDatabase &db, int documentId, bool withBgcol1, FileDocument &record)
{
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return false;
    QByteArray columns = documentReadColumns();
    if (!withBgcol1)
        columns = columns.split(',').mid(0, documentColumnsWithoutBgcol1).join(',');
    const QByteArray sql = "select " + columns + " from documents where id = ?;";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_bind_int(stmt, 1, documentId);
    const int stepped = sqlite3_step(stmt);
    if (stepped == SQLITE_ROW)
        record = documentFromRow(SqliteRow(stmt), documentId, withBgcol1);
    sqlite3_finalize(stmt);
    return stepped == SQLITE_ROW || stepped == SQLITE_DONE;
}

FileDocument documentRead(const QSqlDatabase &db, int documentId, bool withBgcol1)
{
    FileDocument record;
    if (documentReadStepped(db, documentId, withBgcol1, record))
        return record;
    // A title of an older version that lacks some of the columns: the
    // missing ones read as NULL.
    QStringList columns = QString::fromLatin1(documentColumns).split(QStringLiteral(", "));
    if (!withBgcol1)
        columns = columns.mid(0, documentColumnsWithoutBgcol1);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select ") + titleSelectList(db, QStringLiteral("documents"), columns)
                  + QStringLiteral("\nfrom documents\nwhere id = ?;"));
    query.addBindValue(documentId);
    if (!query.exec() || !query.next())
        return record;
    return documentFromRow(query, documentId, withBgcol1);
}

} // namespace

FileDocument FileDocument::load(const QSqlDatabase &db, int documentId)
{
    return documentRead(db, documentId, true);
}

FileDocument FileDocument::loadWithoutBgcol1(const QSqlDatabase &db, int documentId)
{
    return documentRead(db, documentId, false);
}

const char *FileDocument::columnList()
{
    return documentReadColumns().constData();
}

FileDocument FileDocument::fromRow(const SqliteRow &row, int documentId)
{
    return documentFromRow(row, documentId, true);
}

} // namespace vq
