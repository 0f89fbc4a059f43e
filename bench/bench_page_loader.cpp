// Opening generated titles of 500 and 1,000 pages, loading a page of 500 simple
// items through the page loader and the item factory, and 10,000 position
// edits followed by a save; each beside the same SQL run by Python's sqlite3
// module, with the ratios printed. The open here is the title object's
// alone; the user's open through the window, until the first page is
// painted, is timed by bench_title_open.

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int benchPages = 1000;
const int benchSmallPages = 500;
const int benchPageItems = 500;
const int benchEdits = 10000;
const int benchRounds = 7;

// The Python side: the reads of opening inside BEGIN IMMEDIATE, the loader's
// statement for one page, and the position updates with their commit. The
// open's floor reads what an open cannot do without: the list of tables and
// the row counts that tell a title from a damaged file before it is shown,
// then the document, pages, letter coordinates, preferences and chapters
// that the window shows from memory. It checks no schema (the file is known
// current), sets up no undo log and removes no leftovers.
const char *const benchPageLoaderPython = R"PY(
import sqlite3, sys, time
path, what, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
select = ("select id, type, left, top, width, height, src, layer, prev_img, name, brush_color, pen_color, "
          "pen_width, locked_by, deactivated, script, ignore_move, group_id, hidden, created_by, angle, href, "
          "zoom, album_id, created_on, updated_on, home, region, expose_layer, measure, keep_aspect_ratio, \n"
          "snap_mark, snap_target, snap_accept, snap_revoke, pen_style, \n"
          "ortog_move, left_limit, right_limit, top_limit, bottom_limit,\n"
          "sync_id, im_id, highres_img, src2, prop\nfrom items\nwhere pg_id = ?\n"
          "    and (ifnull(created_by, '') <> ? or ifnull(created_by, '') = '')\n"
          "    and ifnull(created_by, '') <> 'page_screens'\n order by group_id, id;")
times = []
for r in range(rounds):
    if what == 'open':
        start = time.perf_counter()
        db = sqlite3.connect(path, isolation_level=None)
        db.execute('BEGIN IMMEDIATE')
        db.execute("select name from sqlite_master where type = 'table'").fetchall()
        db.execute('select (select count(*) from documents), (select count(*) from pages), '
                   '(select count(*) from items)').fetchall()
        db.execute('select * from documents where id = 1').fetchall()
        db.execute('select * from pages').fetchall()
        db.execute('select * from letter_coords').fetchall()
        db.execute('select * from preferences').fetchall()
        db.execute('select * from chapters').fetchall()
        db.execute('ROLLBACK')
        db.close()
        times.append(time.perf_counter() - start)
    elif what == 'load':
        db = sqlite3.connect(path, isolation_level=None)
        start = time.perf_counter()
        rows = db.execute(select, (1, '')).fetchall()
        times.append(time.perf_counter() - start)
        assert len(rows) == int(sys.argv[4]), len(rows)
        db.close()
    elif what == 'edit':
        db = sqlite3.connect(path, isolation_level=None)
        # The open title's undo log: the same temporary table and triggers.
        for statement in sys.argv[5].split('\n;;\n'):
            if statement.strip():
                db.execute(statement)
        ids = [row[0] for row in db.execute('select id from items order by id limit %d' % int(sys.argv[4]))]
        db.execute('BEGIN IMMEDIATE')
        start = time.perf_counter()
        for n, i in enumerate(ids):
            db.execute('update items set left = ?, top = ? where id = ?', (n % 700, n % 500 + r, i))
        db.execute('COMMIT')
        times.append(time.perf_counter() - start)
        db.close()
times.sort()
print('%.9f %.9f' % (times[len(times) // 2], times[0]))
)PY";

BenchTimes benchPython(const QString &path, const QString &what, int expected, const QString &setup = QString())
{
    return benchRunPython(benchPageLoaderPython,
                          {path, what, QString::number(benchRounds), QString::number(expected), setup}, 300000);
}

// A title made by the program, then filled on a connection of its own:
// 1,000 pages, the first with 500 rectangles and 500 rows of a kind that
// yields no object (the loader's reading alone), 10 rectangles on each other.
bool benchGenerate(const QString &path, int pages = benchPages)
{
    if (!benchOpenTitleWithPages(path, QStringLiteral("bench-generate"), pages))
        return false;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-generate"), false);
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                    "pen_color, pen_width, created_by, sync_id) values(?, ?, ?, ?, 40, 30, ?, "
                                    "'#ff336699', '#ff000000', 1, 'autor', ?);"));
        auto addItem = [&item](int pageId, const QString &type, int n) {
            item.addBindValue(pageId);
            item.addBindValue(type);
            item.addBindValue(n * 7 % 980);
            item.addBindValue(n * 13 % 730);
            item.addBindValue(n % 50);
            item.addBindValue(QStringLiteral("item%1").arg(n));
            return item.exec();
        };
        int n = 0;
        for (int i = 0; i < benchPageItems; ++i) {
            if (!addItem(1, QStringLiteral("rect"), ++n) || !addItem(2, QStringLiteral("nothing"), ++n))
                return false;
        }
        for (int p = 3; p <= pages; ++p) {
            for (int i = 0; i < 10; ++i) {
                if (!addItem(p, QStringLiteral("rect"), ++n))
                    return false;
            }
        }
    }
    return benchCommitTitle(QStringLiteral("bench-generate"));
}

// Opening (and closing) the title: schema check, caches, open transaction.
bool benchOpenTimes(const QString &path, int pages, QList<double> *open)
{
    for (int r = 0; r < benchRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        auto *title = new vq::VarnelFile(path);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const bool ok = title->hasConnection() && title->pagesCache().size() == pages;
        delete title;
        if (!ok)
            return false;
        *open << seconds;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!benchGenerate(path)) {
        out << "generating the title failed\n";
        return 1;
    }
    vq::MainWindow *window = vq::MainWindow::instance();
    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    window->setPageScene(scene);

    const QString smallPath = dir.filePath(QStringLiteral("small.vq"));
    QList<double> open;
    QList<double> openSmall;
    if (!benchGenerate(smallPath, benchSmallPages) || !benchOpenTimes(smallPath, benchSmallPages, &openSmall)
        || !benchOpenTimes(path, benchPages, &open)) {
        out << "opening failed\n";
        return 1;
    }

    auto *title = new vq::VarnelFile(path);
    vq::openTitle = title;
    QList<double> load;
    QList<double> read;
    int objects = 0;
    for (int r = 0; r < benchRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        title->loadPage(scene, 1, 0);
        load << timer.nsecsElapsed() / 1e9;
        objects = scene->items().size();
        timer.restart();
        title->loadPage(scene, 2, 0);
        read << timer.nsecsElapsed() / 1e9;
    }
    if (objects < benchPageItems) {
        out << "the page showed " << objects << " objects\n";
        return 1;
    }
    scene->clear();

    // Position edits on the open title (through its undo log) and a save.
    QList<int> ids;
    {
        QSqlQuery query(QSqlDatabase::database());
        query.exec(QStringLiteral("select id from items order by id limit %1;").arg(benchEdits));
        while (query.next())
            ids << query.value(0).toInt();
    }
    // The temporary schema of the open title (its undo log), for Python.
    int undoStatements = 0;
    const QString undoSchema = benchUndoSchema(&undoStatements);
    QList<double> edit;
    for (int r = 0; r < benchRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery update(QSqlDatabase::database());
        update.prepare(QStringLiteral("update items set left = ?, top = ? where id = ?"));
        for (int n = 0; n < ids.size(); ++n) {
            update.addBindValue(n % 700);
            update.addBindValue(n % 500 + r);
            update.addBindValue(ids.at(n));
            if (!update.exec()) {
                out << "edit failed\n";
                return 1;
            }
        }
        if (!title->commitChanges()) {
            out << "save failed\n";
            return 1;
        }
        edit << timer.nsecsElapsed() / 1e9;
    }
    vq::openTitle = nullptr;
    delete title;

    out << "title of " << benchPages << " pages, median and best of " << benchRounds << " rounds\n";
    benchLine(out, QStringLiteral("open, %1 pages").arg(benchSmallPages), benchOf(openSmall),
              benchPython(smallPath, QStringLiteral("open"), 0));
    benchLine(out, QStringLiteral("open"), benchOf(open), benchPython(path, QStringLiteral("open"), 0));
    const BenchTimes pythonRead = benchPython(path, QStringLiteral("load"), benchPageItems);
    benchLine(out, QStringLiteral("page of 500 rows, SQL part (rows that make no object)"), benchOf(read), pythonRead);
    benchLine(out, QStringLiteral("page of 500 rectangles, loader and factory"), benchOf(load), pythonRead);
    out << "page of 500 rectangles: " << QString::number(benchOf(load).median * 1000, 'f', 2)
        << " ms against a 16 ms frame\n";
    benchLine(out, QStringLiteral("10,000 position edits and a save"), benchOf(edit),
              benchPython(path, QStringLiteral("edit"), benchEdits, undoSchema));
    out << "(both sides write through the title's undo-log triggers; "
        << undoSchema.split(QStringLiteral("\n;;\n")).size() << " temporary schema statements)\n";
    out << "(both sides write through the title's undo-log triggers; " << undoStatements
        << " temporary schema statements)\n";
    return 0;
}
