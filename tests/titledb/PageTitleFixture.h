#ifndef VQTEST_PAGETITLEFIXTURE_H
#define VQTEST_PAGETITLEFIXTURE_H

// A title of two pages open as the program's title, for the tests of page
// rows: page ord 1 without owner and active, page ord 2 owned by "cizi";
// other title files on a connection of their own; SQL run with the sqlite3
// tool while the title is closed.

#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "titledb/FileDocument.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vqtest {

class PageTitleFixture
{
protected:
    TempTitleDir *dir = nullptr;
    vq::VarnelFile *title = nullptr;
    int firstPage = 0;
    int secondPage = 0;

    QString file() const { return dir->titlePath(); }
    QString otherFile() const { return dir->filePath(QStringLiteral("other.vq")); }

    // The output of the SQL on the file (the title's when none is named).
    QString cell(const QString &sql, const QString &path = QString()) const
    {
        const CliResult r = sqliteCli(path.isEmpty() ? file() : path, sql);
        return r.ok ? r.out : QStringLiteral("<sqlite3 failed: %1>").arg(r.err);
    }

    // The committed file as the sqlite3 tool dumps it.
    QString dump()
    {
        if (!title->commitChanges())
            return QStringLiteral("<commit failed>");
        return cell(QStringLiteral(".dump"));
    }

    // Makes the title file (its pages then run the SQL, when given) and opens it.
    bool makeTitle(const QString &pageSql = QString())
    {
        dir = new TempTitleDir;
        vq::FileDocument doc;
        doc.name = QStringLiteral("Stránky");
        doc.width = 800;
        doc.height = 600;
        {
            vq::VarnelFile made(file(), doc);
            if (!made.commitChanges())
                return false;
        }
        QString sql = QStringLiteral("insert into pages(doc_id, ord, created_by) values(1, 2, 'cizi');");
        if (!pageSql.isEmpty())
            sql += pageSql;
        if (!sqliteCli(file(), sql).ok)
            return false;
        firstPage = cell(QStringLiteral("select id from pages where ord = 1;")).toInt();
        secondPage = cell(QStringLiteral("select id from pages where ord = 2;")).toInt();
        openTitle();
        return firstPage > 0 && secondPage > 0 && title->hasConnection()
            && title->cachedPage(firstPage) && title->cachedPage(secondPage);
    }

    void openTitle()
    {
        title = new vq::VarnelFile(file());
        vq::openTitle = title;
        title->setActivePage(firstPage);
    }

    void closeTitle()
    {
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
    }

    // In cleanup().
    void dropTitle()
    {
        closeTitle();
        delete dir;
        dir = nullptr;
        if (QSqlDatabase::contains(QStringLiteral("other")))
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    // Runs SQL with the sqlite3 tool while the title is closed (its changes
    // committed first), then opens it again.
    bool withClosedTitle(const QString &sql)
    {
        if (!title->commitChanges())
            return false;
        closeTitle();
        const CliResult r = sqliteCli(file(), sql);
        if (!r.ok)
            qWarning("sqlite3: %s", qPrintable(r.err));
        openTitle();
        return r.ok && title->hasConnection();
    }

    // Makes inserts into (or updates of) the table fail on the open title's
    // connection until allowWrites().
    static bool blockWrites(const QString &table, const QString &event = QStringLiteral("insert"))
    {
        return QSqlQuery(QSqlDatabase::database())
            .exec(QStringLiteral("create temp trigger block_writes before %1 on %2 "
                                 "begin select raise(abort, 'blocked'); end;").arg(event, table));
    }

    static bool allowWrites()
    {
        return QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("drop trigger block_writes;"));
    }

    // Another title file on a connection of its own ("other") with one page
    // of that id and owner.
    QSqlDatabase otherTitle(int pageId = 1, const QString &owner = QString())
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(otherFile());
        if (!other.open())
            return other;
        QSqlQuery make(other);
        for (const QString &statement : vq::titleTableStatements())
            make.exec(statement);
        make.prepare(QStringLiteral("insert into pages(id, doc_id, ord, created_by) values(?, 1, 1, ?);"));
        make.addBindValue(pageId);
        make.addBindValue(owner);
        make.exec();
        return other;
    }
};

} // namespace vqtest

#endif
