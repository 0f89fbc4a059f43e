// Duplicating a page of 100 items into a new sub-page through the item
// clipboard paste, in a title of 1,000 pages of 20 items each, beside the
// same SQL run by Python's sqlite3 module (read each row, insert its copy,
// copy its image-map rows, rebuild the groups), with the ratio printed.

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>


namespace {

const int pastePages = 1000;
const int pastePageItems = 100;
const int pasteOtherItems = 20;
// The items go to pages 1 to 1000, so the sub-page takes the next number, 1001. The same number
// serves as its ord.
const int pasteSubPageId = pastePages + 1;
// An odd count gives a true middle round: the Python side sorts its 7 times and takes index 7 // 2
// = 3.
const int pasteRounds = 7;

// Each round inside a transaction that is rolled back, through the same
// temporary undo-log schema the open title keeps.
const char *const pastePython = R"PY(
import sqlite3, sys, time, os
path, source, target, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
db = sqlite3.connect(path, isolation_level=None)
for statement in sys.argv[5].split('\n;;\n'):
    if statement.strip():
        db.execute(statement)
columns = [row[1] for row in db.execute('pragma table_info(items)') if row[1] != 'id']
insert = 'insert into items(%s) values(%s)' % (', '.join(columns), ', '.join('?' * len(columns)))
select = 'select %s from items where id = ?' % ', '.join(columns)
page_column = columns.index('pg_id')
sync_column = columns.index('sync_id')
group_column = columns.index('group_id')
ids = [row[0] for row in db.execute('select id from items where pg_id = ? order by id', (source,))]
times = []
for r in range(rounds):
    db.execute('BEGIN IMMEDIATE')
    start = time.perf_counter()
    db.execute('SAVEPOINT paste')
    members = {}
    for old in ids:
        row = list(db.execute(select, (old,)).fetchone())
        row[page_column] = target
        row[sync_column] = os.urandom(11)
        new = db.execute(insert, row).lastrowid
        for m in db.execute('select region, action_id, action_type, action_group, ord from image_maps '
                            'where image_id = ?', (old,)).fetchall():
            db.execute('insert into image_maps(image_id, region, action_id, action_type, action_group, ord, '
                       'sync_id) values(?, ?, ?, ?, ?, ?, ?)', (new,) + tuple(m) + (os.urandom(11),))
        if row[group_column]:
            members.setdefault(row[group_column], []).append(new)
    for group in sorted(members):
        name, script, ignore, deact = db.execute('select name, script, ignore_move, deactivated from item_groups '
                                                 'where id = ?', (group,)).fetchone()
        new_group = db.execute('insert into item_groups(name, layer, deactivated, ignore_move, script, created_by, '
                               'sync_id) values(?, 112, ?, ?, ?, ?, ?)',
                               (name, deact, ignore, script, 'bench', os.urandom(11))).lastrowid
        for item in members[group]:
            db.execute('update items set group_id = ? where id = ?', (new_group, item))
    db.execute('RELEASE paste')
    times.append(time.perf_counter() - start)
    copies = db.execute('select count(*) from items where pg_id = ?', (target,)).fetchone()[0]
    assert copies == len(ids), copies
    db.execute('ROLLBACK')
times.sort()
print('%.9f %.9f' % (times[len(times) // 2], times[0]))
)PY";

// Page 1 holds the items to duplicate: rectangles and pictures, ten groups
// of four, scripts naming items and groups, two map rows on each picture;
// every other page holds 20 rectangles; the sub-page of page 1 is empty.
bool pasteGenerate(const QString &path)
{
    // Fills the title over its own named connection and gives false at the first statement that
    // fails. The database handle and both queries live in the inner block, so they are gone before
    // benchCommitTitle() is given the connection's name.
    const QString name = QStringLiteral("bench-paste-generate");
    if (!benchOpenTitleWithPages(path, name, pastePages))
        return false;
    {
        // The false keeps Qt from opening the connection here; it is used in the state
        // benchOpenTitleWithPages() left it.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery query(db);
        for (int g = 1; g <= 10; ++g) {
            query.prepare(QStringLiteral("insert into item_groups(id, name, layer, script, created_by, sync_id) "
                                         "values(?, ?, 5, ?, 'autor', ?);"));
            // The id is set by hand, because the items below compute their group_id as a number
            // from 1 to 10.
            query.addBindValue(g);
            query.addBindValue(QStringLiteral("skupina %1").arg(g));
            query.addBindValue(QStringLiteral("q.hideGroup(%1);").arg(g));
            query.addBindValue(QStringLiteral("grp%1").arg(g));
            if (!query.exec())
                return false;
        }
        QSqlQuery item(db);
        // Prepared once and run for all 20,080 items (100 on page 1, 20 on each of the other 999).
        // Values are bound by position, so both loops must add all nine in the order of the
        // question marks.
        item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, script, "
                                    "group_id, brush_color, pen_color, pen_width, created_by, sync_id) "
                                    "values(?, ?, ?, ?, 40, 30, ?, ?, ?, ?, '#ff336699', '#ff000000', 1, 'autor', ?);"));
        int n = 0;
        for (int i = 0; i < pastePageItems; ++i) {
            // True for i = 0, 5, ... 95, which makes 20 pictures and, with two map rows each, 40
            // rows to copy.
            const bool picture = i % 5 == 0;
            item.addBindValue(1);
            item.addBindValue(picture ? QStringLiteral("image") : QStringLiteral("rect"));
            // Up to i = 99 the left edge only grows (99 * 7 = 693), while the top wraps: i = 57
            // gives 741 % 730 = 11.
            item.addBindValue(i * 7 % 980);
            item.addBindValue(i * 13 % 730);
            item.addBindValue(i % 50);
            item.addBindValue(picture ? QStringLiteral("images/user_images/p%1.png").arg(i) : QString());
            // With ids counted from 1, item i has id i + 1. So i = 6 is item 7, and its script
            // hides item 7 itself and shows item 8.
            item.addBindValue(i % 5 == 1 ? QStringLiteral("q.hide(%1); q.show(%2);").arg(i + 1).arg(i + 2) : QString());
            // Integer division puts i = 0 to 3 in group 1 and i = 36 to 39 in group 10. The other
            // 60 items get a null group, which the Python side skips when it rebuilds groups.
            item.addBindValue(i < 40 ? QVariant(i / 4 + 1) : QVariant());
            // The counter runs on through both loops, so no two items share a sync_id.
            item.addBindValue(QStringLiteral("item%1").arg(++n));
            if (!item.exec())
                return false;
            if (picture) {
                // Read before the item query runs again, since the next insert would replace this
                // id. The map rows go through the other query and leave it alone.
                const int pictureId = item.lastInsertId().toInt();
                for (int m = 0; m < 2; ++m) {
                    query.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_group) "
                                                 "values(?, '0,0;10,0;10,10', ?, ?, 0);"));
                    query.addBindValue(pictureId);
                    query.addBindValue(m);
                    // The action points at the item inserted right after the picture. The last
                    // picture is i = 95, so such an item follows each of them.
                    query.addBindValue(pictureId + 1);
                    if (!query.exec())
                        return false;
                }
            }
        }
        // Starts at 2 because page 1 already has its own items. These rows only give the tables
        // their size; neither side copies them.
        for (int p = 2; p <= pastePages; ++p) {
            for (int i = 0; i < pasteOtherItems; ++i) {
                item.addBindValue(p);
                item.addBindValue(QStringLiteral("rect"));
                item.addBindValue(i * 7 % 980);
                item.addBindValue(i * 13 % 730);
                item.addBindValue(i % 50);
                item.addBindValue(QString());
                item.addBindValue(QString());
                item.addBindValue(QVariant());
                item.addBindValue(QStringLiteral("item%1").arg(++n));
                if (!item.exec())
                    return false;
            }
        }
        query.prepare(QStringLiteral("insert into pages(id, doc_id, ord, master_id, sub, name, sync_id) "
                                     "values(?, 1, ?, 1, 'a', 'Strana 1a', 'subsync');"));
        query.addBindValue(pasteSubPageId);
        query.addBindValue(pastePages + 1);
        if (!query.exec())
            return false;
    }
    return benchCommitTitle(name);
}

// Runs the script on the title file and reads back two numbers in seconds, the median and the
// best. With -c the script's own arguments start at sys.argv[1], so their order here must match
// the order in which it unpacks them.
BenchTimes pastePythonTimes(const QString &path, const QString &undoSchema)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(pastePython), path, QStringLiteral("1"),
                  QString::number(pasteSubPageId), QString::number(pasteRounds), undoSchema});
    // Waits at most five minutes. A wrong number of copies also ends here, because the script's
    // assert makes Python exit with a code other than 0.
    if (!python.waitForFinished(300000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        QTextStream(stderr) << "python3 failed: " << QString::fromUtf8(python.readAllStandardError()) << "\n";
        return BenchTimes();
    }
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    BenchTimes t;
    t.median = answer.value(0).toDouble();
    t.best = answer.value(1).toDouble();
    return t;
}

// A failed query gives -1, which can't equal the expected 100, so the round that asked is reported
// as failed.
int pasteCopiesOnSubPage()
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select count(*) from items where pg_id = %1;").arg(pasteSubPageId))
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("paste.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!pasteGenerate(path)) {
        out << "generating the title failed\n";
        return 1;
    }
    // The same name the Python side writes into created_by of its new groups.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("bench"));
    auto *title = new vq::VarnelFile(path);
    vq::openTitle = title;
    if (!title->hasConnection() || title->setActivePage(pasteSubPageId) != pasteSubPageId) {
        out << "opening the title failed\n";
        return 1;
    }
    // Taken once, before the rounds, so the times cover the paste alone and not the making of the
    // text.
    const QString text = title->pageItemsText(1);

    QList<double> program;
    for (int r = 0; r < pasteRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        const int first = title->pasteFromClipboard(text, 0, false);
        // Read before the copies are counted, so the check is not timed. Seconds are kept because
        // the script prints seconds too.
        const double seconds = timer.nsecsElapsed() / 1e9;
        const int copies = pasteCopiesOnSubPage();
        if (first <= 0 || copies != pastePageItems) {
            out << "round " << r << ": the paste gave " << first << " and " << copies << " copies\n";
            return 1;
        }
        program << seconds;
        // Empties the sub-page again: without this the second round would count 200 copies and
        // fail. It runs after the last round too, so the Python side, which asserts exactly 100
        // copies, also starts from an empty sub-page.
        title->discardChanges();
        title->setActivePage(pasteSubPageId);
    }
    // Fetched while the title is still open. The script splits this text at lines holding only
    // ";;" and runs each piece on its own connection.
    const QString undoSchema = benchUndoSchema();
    // Cleared first, so the global never points at a deleted title. The title is gone before
    // Python starts and needs the write lock for BEGIN IMMEDIATE on the same file.
    vq::openTitle = nullptr;
    delete title;

    const BenchTimes ours = benchOf(program);
    const BenchTimes python = pastePythonTimes(path, undoSchema);
    // Also keeps the ratio of the medians below from dividing by zero.
    if (python.median <= 0) {
        out << "the python side failed\n";
        return 1;
    }
    out << "duplicating a page of " << pastePageItems << " items as a sub-page in a title of " << pastePages
        << " pages, median and best of " << pasteRounds << " rounds\n";
    // Seconds become milliseconds here. A ratio above 1 means the program was slower: 30 ms
    // against 20 ms prints 1.50.
    out << "program " << QString::number(ours.median * 1000, 'f', 2) << " ms (best "
        << QString::number(ours.best * 1000, 'f', 2) << "), python sqlite3 "
        << QString::number(python.median * 1000, 'f', 2) << " ms (best " << QString::number(python.best * 1000, 'f', 2)
        << "), ratio " << QString::number(ours.median / python.median, 'f', 2) << " (best "
        << QString::number(ours.best / python.best, 'f', 2) << ")\n";
    return 0;
}
