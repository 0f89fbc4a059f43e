// Inserts 10,000 image rows through the program's row builder inside one
// transaction, then the same rows through Python's sqlite3 module with
// executemany, and prints both times and their ratio.

#include "titledb/FileItem.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Both sides get the same count: main builds this many records, and the Python script receives the
// number as an argument. The value formulas are written out twice, in the script and in main, and
// have to change together for the two sides to store comparable rows. Row 701, for example, gets
// left 11, top 221 and layer 1 in both.
const int benchRows = 10000;

// The same statement the program prepares for an image row.
const char *const benchPython = R"PY(
import sqlite3, sys, time
path, count, page = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = [(page, 'image', 10 + i % 700, 20 + i % 500, 100, 80, '', 'images/pic%d.png' % i, i % 50,
         'N', '', 'picture %d' % i, '', '', 0, 0, 0, 'bench', 0, '', 0, 0, 0, 0, '2', '1', 0,
         None, None, None, None, '', '', 'S' * 11) for i in range(count)]
sql = ("insert into items(pg_id, type, left, top, width, height, region, src, layer, prev_img, "
       "highres_img, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
       "angle, href, home, keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, "
       "ortog_move, left_limit, right_limit, top_limit, bottom_limit, im_id, prop, sync_id)\n"
       "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, datetime('now'), ?, ?, ?, ?, ?, ?, "
       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?);")
db = sqlite3.connect(path, isolation_level=None)
start = time.perf_counter()
db.execute('BEGIN')
db.executemany(sql, rows)
db.execute('COMMIT')
elapsed = time.perf_counter() - start
n = db.execute('select count(*) from items').fetchone()[0]
db.close()
print('%.6f %d' % (elapsed, n))
)PY";

// Creates the tables and one page in the database at path, and sets pageId only on success. The
// connection stays registered and open under its name, which is how the callers get it back. Each
// call needs a name of its own, because addDatabase replaces a connection already registered under
// the same name.
bool benchMakeTitle(const QString &connection, const QString &path, int *pageId)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QSqlQuery query(db);
    for (const QString &statement : vq::titleTableStatements()) {
        if (!query.exec(statement))
            return false;
    }
    // The indexes exist before the first row goes in, so any upkeep they cause during the inserts
    // counts in the timed part of both sides.
    for (const QString &statement : vq::titleIndexStatements())
        query.exec(statement);
    if (!query.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 1);")))
        return false;
    *pageId = query.lastInsertId().toInt();
    return true;
}

// Returns -1 when the query fails, a value that can never match an expected number of rows.
int benchCount(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select count(*) from items;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// One round of the program: a fresh title file, one transaction. Returns the
// seconds taken, or a negative value when a row was not stored.
double benchProgramRound(const QString &path, const QString &connection,
                         const QList<vq::FileItem> &records, vq::VarnelFile &title)
{
    int page = 0;
    if (!benchMakeTitle(connection, path, &page))
        return -1;
    QSqlDatabase db = QSqlDatabase::database(connection);
    QElapsedTimer timer;
    // The clock starts after the tables are made and stops right after the commit, before the rows
    // are counted. The Python script times the same span, from BEGIN to COMMIT.
    timer.start();
    db.transaction();
    int failed = 0;
    for (const vq::FileItem &record : records) {
        // A result of zero or less counts as a failed row. The loop still runs to its end, and the
        // whole round is then rejected.
        if (title.insertImageRow(record, page, &db) <= 0)
            ++failed;
    }
    db.commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const bool complete = failed == 0 && benchCount(db) == records.size();
    db.close();
    return complete ? seconds : -1;
}

// One round of Python's sqlite3 on a fresh title file made the same way.
double benchPythonRound(const QString &path, const QString &connection, int rows)
{
    int page = 0;
    if (!benchMakeTitle(connection, path, &page))
        return -1;
    // Closes this process's connection so that it holds no handle on the file while the Python
    // process writes to it.
    QSqlDatabase::database(connection).close();
    QProcess python;
    // With -c, sys.argv[0] is "-c" itself, so path, row count and page id arrive as argv[1] to
    // argv[3], the order the script reads them in.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(benchPython), path,
                  QString::number(rows), QString::number(page)});
    // waitForFinished also returns false when python3 cannot be started or runs longer than two
    // minutes. An uncaught Python exception shows up as a nonzero exit code.
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        QTextStream(stderr) << "python3 failed: " << QString::fromUtf8(python.readAllStandardError()) << "\n";
        return -1;
    }
    // The script prints its own elapsed seconds and the row count, as in "0.051234 10000".
    // Starting the interpreter and building the rows therefore stay out of the result.
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed()
                                   .split(QLatin1Char(' '));
    // value() gives an empty string for a missing field, which converts to 0, so a short answer
    // fails the count check and yields -1.
    return answer.value(1).toInt() == rows ? answer.value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    QList<vq::FileItem> records;
    records.reserve(benchRows);
    // The records are built before any clock starts, just as the script builds its list before
    // taking its start time.
    for (int i = 0; i < benchRows; ++i) {
        vq::FileItem r;
        r.type = QStringLiteral("image");
        r.src = QStringLiteral("images\\pic%1.png").arg(i);
        r.left = 10 + i % 700;
        r.top = 20 + i % 500;
        r.width = 100;
        r.height = 80;
        r.layer = i % 50;
        r.name = QStringLiteral("picture %1").arg(i);
        records.append(r);
    }
    vq::VarnelFile title;   // no connection of its own: rows go to the one given
    title.setUserOverride(QStringLiteral("bench"));

    // All rounds of one side, then all of the other: a commit of one side
    // must not wait for the disk writes that the other has just left behind.
    const int rounds = 5;
    QList<double> program;
    QList<double> python;
    for (int round = 0; round < rounds; ++round) {
        // The tag gives each round its own file and connection name, such as program2.vq and
        // bench-program2, so no round meets rows from an earlier one.
        const QString tag = QString::number(round);
        const double p = benchProgramRound(dir.filePath(QStringLiteral("program") + tag + QStringLiteral(".vq")),
                                           QStringLiteral("bench-program") + tag, records, title);
        if (p < 0) {
            out << "program round " << round << " failed\n";
            return 1;
        }
        program << p;
    }
    for (int round = 0; round < rounds; ++round) {
        const QString tag = QString::number(round);
        const double q = benchPythonRound(dir.filePath(QStringLiteral("python") + tag + QStringLiteral(".vq")),
                                          QStringLiteral("bench-python") + tag, benchRows);
        if (q <= 0) {
            out << "python round " << round << " failed\n";
            return 1;
        }
        python << q;
    }
    for (int round = 0; round < rounds; ++round) {
        out << "round " << round << ": program " << QString::number(program.at(round) * 1000, 'f', 1)
            << " ms, python executemany " << QString::number(python.at(round) * 1000, 'f', 1) << " ms\n";
    }
    const double programMedian = benchMedian(program);
    const double pythonMedian = benchMedian(python);
    out << benchRows << " image rows in one transaction, median of " << rounds << " rounds\n";
    out << "program: " << QString::number(programMedian * 1000, 'f', 1) << " ms\n";
    out << "python executemany: " << QString::number(pythonMedian * 1000, 'f', 1) << " ms\n";
    // Below 1 the program is faster: 80 ms against 100 ms prints 0.80.
    out << "ratio program/python: " << QString::number(programMedian / pythonMedian, 'f', 2) << "\n";
    // Dereferencing the result needs a non-empty list, which holds here because a failed round has
    // already ended main.
    const double programBest = *std::min_element(program.begin(), program.end());
    const double pythonBest = *std::min_element(python.begin(), python.end());
    out << "ratio of the best rounds: " << QString::number(programBest / pythonBest, 'f', 2) << "\n";
    return 0;
}
