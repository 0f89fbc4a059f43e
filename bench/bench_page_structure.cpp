// Changing the page structure of a title of 1,000 pages with 20 items each,
// jump items and scripts naming pages: inserting a page at ord 1, moving the
// last page to ord 1 and deleting page 1, each with its page references
// rewritten; beside the same SQL run by Python's sqlite3 module, with the
// ratios printed.

#include "titledb/VarnelFile.h"

#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Also serves as the ord of the last page in the move below, so the generated pages have to be
// numbered 1 to structurePages without gaps.
const int structurePages = 1000;
const int structurePageItems = 20;
// Given to both sides, so each median comes from equally many samples. On the Python side that is
// the third of five sorted times, index 5 // 2 = 2.
const int structureRounds = 5;

// The Python side: each round inside a transaction rolled back afterwards,
// with the open title's undo-log triggers in place.
const char *const benchPageStructurePython = R"PY(
import re, sqlite3, sys, time
path, what, rounds, setup = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
goto = re.compile(r'\bq\s*\.\s*gotoPage\s*\(\s*(\d+)\b')
pub = re.compile(r'\bq\s*\.\s*pubTest\s*\(\s*(?:\'[^\']*\'|"[^"]*"|[^,()\'"]*?)\s*,\s*(\d+)\b')

def new_ord(t, f, to, d):
    if t <= f: return t
    if to == 0: return t + d
    if t > to: return t
    n = t + d
    if n <= f: return n + to - f
    if n > to: return n - (to - f)
    return n

def retarget(db, f, to, d):
    changes = []
    for i, home, src in db.execute("select id, home, src from items where type = 'jump';").fetchall():
        try:
            t = int(src)
        except (TypeError, ValueError):
            continue
        n = new_ord(t, f, to, d)
        if n != t:
            changes.append((str(n), i))
    for c in reversed(changes):
        db.execute('update items set src = ? where id = ?;', c)
    for select, update in (("select id, script from items where type <> 'script';",
                            'update items set script = ? where id = ?;'),
                           ("select id, src, home from items where type = 'script';",
                            'update items set src = ? where id = ?;')):
        changes = []
        for row in db.execute(select).fetchall():
            text = row[1] or ''
            spans = sorted([m.span(1) for m in goto.finditer(text)] + [m.span(1) for m in pub.finditer(text)],
                           reverse=True)
            changed = False
            for a, b in spans:
                t = int(text[a:b])
                n = new_ord(t, f, to, d)
                if n != t:
                    text = text[:a] + str(n) + text[b:]
                    changed = True
            if changed:
                changes.append((text, row[0]))
        for c in reversed(changes):
            db.execute(update, c)

def insert(db):
    db.execute('update pages\nset ord = ord + 1\nwhere doc_id = ?\nand ord > ?;', (1, 0))
    db.execute('insert into pages(doc_id, ord, created_by, scale, sync_id)\nvalues(?, ?, ?, ?, ?);',
               (1, 1, '', '1:1', 'bench-sync'))
    retarget(db, 0, 0, 1)

def move(db):
    last = db.execute('select max(ord) from pages;').fetchone()[0]
    page = db.execute('select id from pages where ord = ?;', (last,)).fetchone()[0]
    db.execute('update pages set ord = ord + 1 where doc_id = ? and ord >= ? and ord < ?;', (1, 1, last))
    db.execute('update pages set ord = ? where id = ?;', (1, page))
    retarget(db, 0, last, 1)

def delete(db):
    db.execute('delete from page_previews\nwhere page_id = ?;', (1,))
    items = db.execute('select id, type from items\nwhere pg_id = ?;', (1,)).fetchall()
    for i, kind in reversed(items):
        db.execute('SAVEPOINT item')
        db.execute('select id from image_maps where image_id = ?;', (i,)).fetchall()
        db.execute('delete from items\nwhere id = ?;', (i,))
        db.execute("select id, image_id, action_id, action_group from image_maps\n"
                   " where ','||action_id||',' like ?;", ('%%,%d,%%' % i,)).fetchall()
        db.execute('update questions\nset item_id = NULL\nwhere item_id = ?;', (i,))
        db.execute('update answers\nset item_id = NULL\nwhere item_id = ?;', (i,))
        db.execute('RELEASE item')
    db.execute('delete from letter_coords\nwhere pg_id = ?;', (1,))
    db.execute('delete from pages\nwhere id = ?;', (1,))
    db.execute('update pages\nset ord = ord - 1\nwhere doc_id = ?\nand ord > ?;', (1, 1))
    retarget(db, 1, 0, -1)

operation = {'insert': insert, 'move': move, 'delete': delete}[what]
db = sqlite3.connect(path, isolation_level=None)
for statement in setup.split('\n;;\n'):
    if statement.strip():
        db.execute(statement)
times = []
for r in range(rounds):
    db.execute('BEGIN IMMEDIATE')
    start = time.perf_counter()
    db.execute('SAVEPOINT step')
    operation(db)
    db.execute('RELEASE step')
    times.append(time.perf_counter() - start)
    db.execute('ROLLBACK')
times.sort()
print('%.9f %.9f' % (times[len(times) // 2], times[0]))
)PY";

// Runs one operation of the script on the title at path itself, not on a copy: every round there
// ends in ROLLBACK, so later calls find the same pages and items. The list order must match
// sys.argv[1] to sys.argv[4], and what must be a key of the script's operation table: insert, move
// or delete.
BenchTimes structurePython(const QString &path, const QString &what, const QString &setup)
{
    return benchRunPython(benchPageStructurePython, {path, what, QString::number(structureRounds), setup}, 600000);
}

// Each round on a fresh copy of the title, opened as the program's title;
// only the operation is timed, and its changes are dropped with the title.
BenchTimes structureProgram(const QString &source, const QString &work,
                                const std::function<bool(vq::VarnelFile *)> &operation, QString *undoSchema)
{
    QList<double> times;
    for (int r = 0; r < structureRounds; ++r) {
        // QFile::copy does not overwrite an existing file, so the copy left by the previous round
        // has to go first. In the first round there may be nothing to remove, which is why the
        // result is ignored.
        QFile::remove(work);
        if (!QFile::copy(source, work))
            return BenchTimes();
        // Opened before the timer starts, so the cost of opening stays out of the measured time.
        auto *title = new vq::VarnelFile(work);
        vq::openTitle = title;
        // The undo log is a temporary schema, which exists only while a title is open, so it is
        // read here, between opening and timing. Once the string is filled, later rounds skip
        // this; callers that don't need it pass nullptr.
        if (undoSchema && undoSchema->isEmpty())
            *undoSchema = benchUndoSchema();
        QElapsedTimer timer;
        timer.start();
        // Without a connection the operation is not called and the round counts as failed.
        const bool ok = title->hasConnection() && operation(title);
        // Taken before the title is deleted, so closing is not measured, just as the Python side
        // stops its clock before ROLLBACK.
        times << timer.nsecsElapsed() / 1e9;
        // Cleared before the delete, so the global never points to a destroyed title. The result
        // is checked only after both steps, so a failed round cleans up as well.
        vq::openTitle = nullptr;
        delete title;
        if (!ok) {
            QTextStream(stderr) << "the operation failed\n";
            return BenchTimes();
        }
    }
    return benchOf(times);
}

} // namespace

int main(int argc, char **argv)
{
    // Must happen before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString source = dir.filePath(QStringLiteral("source.vq"));
    const QString work = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    const QString connection = QStringLiteral("bench-structure");
    // The three steps share the connection by its name and stop at the first failure. The commit
    // comes last and before any copying, because QFile::copy takes only what has reached the file.
    if (!benchOpenTitleWithPages(source, connection, structurePages)
        || !benchAddPageItems(connection, structurePages, structurePageItems) || !benchCommitTitle(connection)) {
        out << "generating the title failed\n";
        return 1;
    }

    // Filled by the insert run, the first to open a title, and needed by all three Python runs at
    // the end.
    QString undoSchema;
    // Inserting after ord 0 gives the new page ord 1 and shifts the rest up by one, so a reference
    // to page 5 becomes 6. A result above 0 counts as success.
    const BenchTimes insert = structureProgram(
        source, work, [](vq::VarnelFile *title) { return title->insertPage(0) > 0; }, &undoSchema);
    const BenchTimes move = structureProgram(
        source, work,
        [](vq::VarnelFile *title) {
            // Pages 1 to 999 move up by one and page 1000 becomes 1. In the script's new_ord(t, 0,
            // 1000, 1), 3 gives 4, while 1000 gives 1001, which is past the end and wraps to 1.
            // Both id lookups fall inside the timed part, as the script's own lookup does.
            return title->movePage(title->pageIdByOrd(structurePages), title->pageIdByOrd(1));
        },
        nullptr);
    // References above 1 drop by one, so 5 becomes 4, while a reference to page 1 itself stays 1.
    // The script deletes the page with id 1, so the two sides match only while that page has ord 1
    // in the generated title.
    const BenchTimes remove = structureProgram(
        source, work, [](vq::VarnelFile *title) { return title->deletePage(title->pageIdByOrd(1)); }, nullptr);
    // A negative median marks a failed run; the Python side is then not started.
    if (insert.median < 0 || move.median < 0 || remove.median < 0)
        return 1;

    out << "title of " << structurePages << " pages of " << structurePageItems << " items, median and best of "
        << structureRounds << " rounds\n";
    // The Python runs start only here, after all program rounds are finished, so the two sides
    // never compete for the machine.
    benchLine(out, QStringLiteral("insert a page at ord 1"), insert,
                  structurePython(source, QStringLiteral("insert"), undoSchema));
    benchLine(out, QStringLiteral("move the last page to ord 1"), move,
                  structurePython(source, QStringLiteral("move"), undoSchema));
    benchLine(out, QStringLiteral("delete page 1"), remove,
                  structurePython(source, QStringLiteral("delete"), undoSchema));
    out << "(both sides write through the title's undo-log triggers)\n";
    return 0;
}
