// Titles for the benchmarks: made by the program, then filled quickly on a
// connection of their own.
#ifndef VQ_BENCHTITLE_H
#define VQ_BENCHTITLE_H

#include "BenchTiming.h"

#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

// Runs a Python program that prints its median and best time; -1 times when
// it failed (its error output goes to stderr).
inline BenchTimes benchRunPython(const char *program, const QStringList &arguments, int timeoutMs)
{
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(program)} + arguments);
    BenchTimes t;
    if (!python.waitForFinished(timeoutMs) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        QTextStream(stderr) << "python3 failed: " << QString::fromUtf8(python.readAllStandardError()) << "\n";
        return t;
    }
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    t.median = answer.value(0).toDouble();
    t.best = answer.value(1).toDouble();
    return t;
}

// One line of results: both times and their ratio.
inline void benchLine(QTextStream &out, const QString &what, const BenchTimes &program, const BenchTimes &python)
{
    out << what << ": program " << QString::number(program.median * 1000, 'f', 2) << " ms (best "
        << QString::number(program.best * 1000, 'f', 2) << "), python sqlite3 "
        << QString::number(python.median * 1000, 'f', 2) << " ms (best " << QString::number(python.best * 1000, 'f', 2)
        << "), ratio " << QString::number(program.median / python.median, 'f', 2) << " (best "
        << QString::number(program.best / python.best, 'f', 2) << ")\n";
}

// Makes a title of one empty page of that size at the path, as the program
// makes a new one, and closes it; false when it could not be made.
inline bool benchMakeEmptyTitle(const QString &path, const QString &name = QStringLiteral("Bench"), int width = 1024,
                                int height = 768)
{
    vq::FileDocument doc;
    doc.name = name;
    doc.width = width;
    doc.height = height;
    vq::VarnelFile made(path, doc);
    return made.hasConnection() && made.commitChanges();
}

// Makes a 1024 x 768 title at the path and opens it on the named connection
// with a transaction begun: its first page has id and ord 1, pages 2 to
// pageCount follow ("Strana N"). Rows are added on that connection and
// benchCommitTitle ends it.
inline bool benchOpenTitleWithPages(const QString &path, const QString &connection, int pageCount)
{
    if (!benchMakeEmptyTitle(path))
        return false;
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

// Fills pages 1 to pageCount (as made by benchOpenTitleWithPages) with
// itemsPerPage items each: two jump items to other pages, a script item and a
// rectangle whose scripts call q.gotoPage and q.pubTest with page ords, and
// rectangles for the rest. Ids are given in order from firstItemId.
inline bool benchAddPageItems(const QString &connection, int pageCount, int itemsPerPage, int firstItemId = 1)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery item(db);
    if (!item.prepare(QStringLiteral("insert into items(id, pg_id, type, src, script, left, top, width, height, "
                                     "layer, brush_color, pen_color, pen_width, created_by, sync_id) "
                                     "values(?, ?, ?, ?, ?, ?, ?, 40, 30, ?, '#ff336699', '#ff000000', 1, "
                                     "'autor', ?);")))
        return false;
    int id = firstItemId;
    for (int p = 1; p <= pageCount; ++p) {
        const int there = p % pageCount + 1;
        const int back = (p + pageCount / 2) % pageCount + 1;
        for (int i = 0; i < itemsPerPage; ++i, ++id) {
            QString type = QStringLiteral("rect");
            QString src;
            QString script;
            if (i < 2) {
                type = QStringLiteral("jump");
                src = QString::number(i == 0 ? there : back);
            } else if (i == 2) {
                type = QStringLiteral("script");
                src = QStringLiteral("if (q.getVar('hotovo')) q.gotoPage( %1 ); else q.pubTest('test', %2);")
                          .arg(there)
                          .arg(back);
            } else if (i == 3) {
                script = QStringLiteral("q.gotoPage(%1); q.setVisible(%2, 1);").arg(back).arg(id);
            }
            item.addBindValue(id);
            item.addBindValue(p);
            item.addBindValue(type);
            item.addBindValue(src);
            item.addBindValue(script);
            item.addBindValue(id * 7 % 980);
            item.addBindValue(id * 13 % 730);
            item.addBindValue(i);
            item.addBindValue(QStringLiteral("item%1").arg(id));
            if (!item.exec())
                return false;
        }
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

// Makes bench.vq in the folder: the title of benchOpenTitleWithPages with
// pageCount pages and the rows fill(connection) adds, committed. Its path,
// or empty (with a line on stderr) when the folder or the title could not
// be made.
template <class Fill>
inline QString benchMakeTitleIn(const QTemporaryDir &dir, const QString &connection, int pageCount, Fill fill)
{
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    if (!dir.isValid() || !benchOpenTitleWithPages(path, connection, pageCount) || !fill(connection)
        || !benchCommitTitle(connection)) {
        QTextStream(stderr) << "could not make the title\n";
        return QString();
    }
    return path;
}

inline QString benchMakeTitleIn(const QTemporaryDir &dir, const QString &connection, int pageCount)
{
    return benchMakeTitleIn(dir, connection, pageCount, [](const QString &) { return true; });
}

#endif
