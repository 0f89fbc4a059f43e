/*
 * Reads the description of a title out of its database file. readTitleInfo checks the file, opens
 * it under a connection name of its own and passes the connection to readDocumentsRow, which
 * fetches the row and turns it into display text. The connection name is fixed, so two reads must
 * not overlap.
 */
#include "titles/TitleInfo.h"

#include "titledb/DatabaseOpen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

const char titleInfoConnection[] = "qt_sql_info_connection";

} // namespace

bool readDocumentsRow(QString &name, QString &description, QString &publishedText,
                      QString &updatedOn, QString &assocFiles, QSqlDatabase &db)
{
    QSqlQuery query(db);
    bool withAssoc = true;
    if (!query.exec(QStringLiteral(
            "select name, desc, created_by, created_on, updated_on, assoc_vq_file from documents where id = 1;"))) {
        // A documents table without assoc_vq_file makes the first query fail; the second does
        // without that column, and assocFiles then becomes a null string.
        withAssoc = false;
        query = QSqlQuery(db);
        if (!query.exec(QStringLiteral(
                "select name, desc, created_by, created_on, updated_on from documents where id = 1;")))
            return false;
    }
    if (!query.next())
        return false;
    const QString rowName = query.value(0).toString();
    QString desc = query.value(1).toString();
    const QString createdBy = query.value(2).toString();
    const QString createdOn = query.value(3).toString();
    QString updated = query.value(4).toString();
    if (query.value(4).isNull())
        updated = QString();
    // The dates are compared as text, which follows time when the year comes first: an update of
    // "2020-01-05" sorts before a creation of "2020-03-01" and is dropped.
    if (!updated.isNull() && updated < createdOn)
        updated = QString();
    updatedOn = updated;
    assocFiles = withAssoc ? query.value(5).toString() : QString();

    name = rowName.isEmpty() ? QFileInfo(db.databaseName()).fileName() : rowName;
    if (desc.isEmpty())
        desc = QCoreApplication::translate("TitleInfo", "Soubor bez popisu.");
    desc.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    description = desc;

    if (!createdBy.isEmpty()) {
        const QString date = updated.isEmpty() ? createdOn : updated;
        // Only a date with hyphens at positions 4 and 7 is turned round: "2021-03-09 10:00" ends
        // as "09.03.2021". With any other form, or no created_by, publishedText keeps what the
        // caller passed in.
        if (date.size() >= 8 && date.at(4) == QLatin1Char('-') && date.at(7) == QLatin1Char('-'))
            publishedText = QCoreApplication::translate("TitleInfo", "Vydáno ") + date.mid(8, 2)
                            + QLatin1Char('.') + date.mid(5, 2) + QLatin1Char('.') + date.left(4);
    }
    return true;
}

int readTitleInfo(QString &name, QString &description, QString &publishedText, QString &updatedOn,
                  QString &assocFiles, const QString &path, QString *refusal)
{
    if (!QFileInfo(path).isFile())
        return -1;
    // This comes before the open because SQLite itself looks for a journal beside the database it
    // reads.
    const QString sideRefusal = databaseSideFileRefusal(path);
    if (!sideRefusal.isEmpty()) {
        if (refusal)
            *refusal = sideRefusal;
        return -2;
    }
    const QString connection = QLatin1String(titleInfoConnection);
    int result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE"));
        if (!db.open()) {
            result = -2;
        } else {
            // A title file from elsewhere runs no function of ours through
            // its schema.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            // Read into locals so that a failed read writes nothing.
            QString n = name, d = description, p = publishedText, u = updatedOn, a = assocFiles;
            const bool read = readDocumentsRow(n, d, p, u, a, db);
            db.close();
            if (read) {
                name = n;
                description = d;
                publishedText = p;
                updatedOn = u;
                assocFiles = a;
            }
            result = read ? 0 : -3;
        }
    }
    // The block above has ended by now, and db and the queries with it; Qt wants no object using a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace vq
