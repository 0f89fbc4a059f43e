/*
 * Makes title files for tests and works on an open one with plain SQL. A new file is written by
 * the program's own VarnelFile and then adjusted from outside with the sqlite3 tool, while the row
 * helpers go through Qt database connections that must already be open. The table helper touches
 * no database: it edits the program's own statement text, so it follows changes to the schema.
 */
#include "NewTitle.h"

#include "../titledb/SqliteCli.h"

#include "titledb/FileDocument.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>

namespace vqtest {

bool makeTitleFile(const QString &path, const QString &name, int width, int height, const QString &author)
{
    vq::FileDocument doc;
    doc.name = name;
    doc.width = width;
    doc.height = height;
    doc.createdBy = author;
    {
        // The inner block ends this object's life before sqliteCli works on the same path.
        vq::VarnelFile made(path, doc);
        if (!made.commitChanges()) {
            qWarning("the title %s was not written", qPrintable(path));
            return false;
        }
    }
    // There is no where clause, so this counts on the new file holding a single page row.
    QString sql = QStringLiteral("update pages set id = 1;");
    // A quote in the name is doubled for SQL: O'Neil is sent as 'O''Neil'.
    if (!author.isEmpty())
        sql += QStringLiteral(" update documents set created_by = '%1';")
                   .arg(QString(author).replace(QLatin1Char('\''), QStringLiteral("''")));
    const CliResult result = sqliteCli(path, sql);
    if (!result.ok)
        qWarning("sqlite3 on %s: %s", qPrintable(path), qPrintable(result.err));
    return result.ok;
}

bool addPage(int id, int ord, int master, bool hidden, const QString &sub, int catId)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into pages(id, doc_id, ord, master_id, hidden, sub, cat_id) "
                                 "values(?, 1, ?, ?, ?, ?, ?);"));
    query.addBindValue(id);
    query.addBindValue(ord);
    // A QVariant made from a type alone is null, so the column gets NULL rather than 0.
    query.addBindValue(master > 0 ? QVariant(master) : QVariant(QVariant::Int));
    query.addBindValue(hidden ? 1 : 0);
    query.addBindValue(sub.isEmpty() ? QVariant(QVariant::String) : QVariant(sub));
    query.addBindValue(catId > 0 ? QVariant(catId) : QVariant(QVariant::Int));
    return query.exec();
}

int execSql(const QString &sql, const QVariantList &values, const QString &connection)
{
    QSqlQuery query(connection.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(connection));
    bool ok = query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    // A statement that failed to prepare is not run; its error is still there for the warning
    // below.
    ok = ok && query.exec();
    if (!ok) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return -1;
    }
    return query.lastInsertId().toInt();
}

int lastItemId()
{
    QSqlQuery query(QSqlDatabase::database());
    // max() over an empty table still yields one row, holding NULL, which toInt() turns into 0.
    if (!query.exec(QStringLiteral("select max(id) from items;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QString itemsTableWithout(const QStringList &columns)
{
    QString table;
    for (const QString &statement : vq::titleTableStatements()) {
        if (statement.startsWith(QLatin1String("CREATE TABLE items (")))
            table = statement;
    }
    // One column per line, each but the last ended by a comma.
    for (const QString &column : columns)
        table.remove(QRegularExpression(QStringLiteral("\\n%1 [^\\n]*").arg(QRegularExpression::escape(column))));
    // When the last column was removed, the one before it still ends with a comma: "a,\n);"
    // becomes "a\n);".
    table.replace(QRegularExpression(QStringLiteral(",\\n\\);")), QStringLiteral("\n);"));
    return table;
}

} // namespace vqtest
