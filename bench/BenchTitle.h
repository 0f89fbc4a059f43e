// Titles for the benchmarks: made by the program, then filled quickly on a
// connection of their own.
#ifndef VQ_BENCHTITLE_H
#define VQ_BENCHTITLE_H

#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Makes a 1024 x 768 title at the path and opens it on the named connection
// with a transaction begun: its first page has id and ord 1, pages 2 to
// pageCount follow ("Strana N"). Rows are added on that connection and
// benchCommitTitle ends it.
inline bool benchOpenTitleWithPages(const QString &path, const QString &connection, int pageCount)
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Bench");
    doc.width = 1024;
    doc.height = 768;
    {
        vq::VarnelFile made(path, doc);
        if (!made.hasConnection() || !made.commitChanges())
            return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN;")) || !query.exec(QStringLiteral("update pages set id = 1, ord = 1;")))
        return false;
    QSqlQuery page(db);
    page.prepare(QStringLiteral("insert into pages(id, doc_id, ord, name, sync_id) values(?, 1, ?, ?, ?);"));
    for (int p = 2; p <= pageCount; ++p) {
        page.addBindValue(p);
        page.addBindValue(p);
        page.addBindValue(QStringLiteral("Strana %1").arg(p));
        page.addBindValue(QStringLiteral("sync%1").arg(p));
        if (!page.exec())
            return false;
    }
    return true;
}

// Commits the rows added on the connection and closes it.
inline bool benchCommitTitle(const QString &connection)
{
    bool committed = false;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery query(db);
        committed = query.exec(QStringLiteral("COMMIT;"));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return committed;
}

#endif
