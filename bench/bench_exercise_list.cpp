// The exercise list's loadRows and its sort under the default key (chapter,
// page, type, name, id, author) over a title of 2,000 exercise pages reached
// by jumps, 200 of them with a template web item, and 200 exercise links;
// beside one SQL query that reads the same rows and std::sort of them by
// page order and id, in the same run. Prints the times and the ratios.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "lists/ShowExcList.h"
#include "lists/ShowExcListData.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Jumps and links are dealt round these pages with 1 + n % 40, so page ids 1 to 40 have to be in
// the title before the fill runs. The exercise pages continue the page order after them: n = 1
// gets ord 41 and n = 2000 gets ord 2040.
const int benchPlainPages = 40;
const int benchExercisePages = 2000;
const int benchTemplatePages = 200;
const int benchLinks = 200;
const int benchRounds = 7;

// Works on a connection that is already open, as the false argument keeps database() from opening
// it. The first statement or file that fails ends the fill with false, and rows inserted up to
// then are not taken back here.
bool benchFillExercises(const QString &connection, const QString &folder)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery page(db);
    QSqlQuery item(db);
    if (!page.prepare(QStringLiteral("insert into pages(id, doc_id, ord, name, exc) values(?, 1, ?, ?, 1);"))
        || !item.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer) "
                                        "values(?, ?, ?, ?, ?, 20, 60, 30, 1);")))
        return false;
    const QString types[] = {QStringLiteral("Počty"), QStringLiteral("Slova"), QStringLiteral("Tvary")};
    // Values are bound by position, so their order must stay that of the five placeholders. After
    // an exec the binding starts again at the first one, which lets one prepared statement serve
    // jumps, web items and links. A null QString is stored as SQL NULL.
    const auto addItem = [&item](int pageId, const QString &type, const QString &src, const QString &name, int left) {
        item.addBindValue(pageId);
        item.addBindValue(type);
        item.addBindValue(src);
        item.addBindValue(name);
        item.addBindValue(left);
        return item.exec();
    };
    // For n = 1 this makes page id 1001 with ord 41, named "Cvičení 1#Slova" since 1 % 3 picks the
    // second type.
    for (int n = 1; n <= benchExercisePages; ++n) {
        const int id = 1000 + n;
        const int ord = benchPlainPages + n;
        page.addBindValue(id);
        page.addBindValue(ord);
        page.addBindValue(QStringLiteral("Cvičení %1#%2").arg(n).arg(types[n % 3]));
        // The jump holds the ord of its target as text, not its id, and benchPlainRead joins on
        // that number. It sits on page 1 + n % 40: n = 39 goes to page 40 and n = 40 back to page
        // 1, which gives 50 jumps a page.
        if (!page.exec() || !addItem(1 + n % benchPlainPages, QStringLiteral("jump"), QString::number(ord), QString(), n % 700))
            return false;
        if (n <= benchTemplatePages
            && !addItem(id, QStringLiteral("web"), QStringLiteral("swf/exc%1/tmpl2.html").arg(n), QString(), 0))
            return false;
    }
    // The folder and file name must keep matching the pattern 'swf/%tmpl%.html' in benchPlainRead,
    // or the plain read loses these rows and the counts at the end differ.
    for (int n = 1; n <= benchLinks; ++n)
        if (!addItem(1 + n % benchPlainPages, QStringLiteral("link"), QStringLiteral("swf/lnk%1/tmpl7.html").arg(n),
                     QStringLiteral("Odkaz %1").arg(n), 100 + n))
            return false;
    // Opening for writing is enough to create each template file, and it stays empty. Only the web
    // items of the exercise pages get a file on disk; the links point to paths that are not
    // created here.
    for (int n = 1; n <= benchTemplatePages; ++n) {
        QDir().mkpath(folder + QStringLiteral("/swf/exc%1").arg(n));
        QFile file(folder + QStringLiteral("/swf/exc%1/tmpl2.html").arg(n));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    QSqlQuery chapters(db);
    // Two chapters under the root, at page ids 10 and 25, give the chapter part of the sort key
    // different values. The root is written with "or replace" so that a row already holding id 1
    // does not fail the insert.
    return chapters.exec(QStringLiteral("insert or replace into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                        "page_id) values(1, null, 'root', 1, 0, 1);"))
        && chapters.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                                        "values(10, 1, 'První', 1, 0, 10);"))
        && chapters.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                                        "values(20, 1, 'Druhá', 1, 0, 25);"));
}

struct BenchPlainRow {
    int itemId;
    int pageOrd;
    QString name;
};

// The same rows read at once: jumps joined to their exercise pages, web
// items of those pages, and the exercise links; sorted by page and id.
int benchPlainRead(std::vector<BenchPlainRow> &rows)
{
    rows.clear();
    QSqlQuery query(QSqlDatabase::database());
    // The left join keeps the 1,800 exercise pages that have no web item. A page with two web
    // items would appear twice, so the fill's limit of one a page matters: its rows give 2,000
    // jumps + 200 links = 2,200. A query that fails leaves the list empty and shows up only as a
    // count of 0.
    query.exec(QStringLiteral(
        "select j.id, jp.ord, p.name from items j join pages p on p.ord = cast(j.src as integer) and p.exc = 1 "
        "join pages jp on jp.id = j.pg_id left join items w on w.pg_id = p.id and w.type = 'web' "
        "where j.type = 'jump' "
        "union all select l.id, lp.ord, l.name from items l join pages lp on lp.id = l.pg_id "
        "where l.type = 'link' and l.src like 'swf/%tmpl%.html';"));
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
    // The page order is that of the page holding the jump or link, not of the exercise page. Both
    // halves of the union take their id from items, so the id settles ties within a page.
    std::sort(rows.begin(), rows.end(), [](const BenchPlainRow &a, const BenchPlainRow &b) {
        return a.pageOrd != b.pageOrd ? a.pageOrd < b.pageOrd : a.itemId < b.itemId;
    });
    return int(rows.size());
}

QString benchMs(double seconds)
{
    return QString::number(seconds * 1000, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString connection = QStringLiteral("bench_exercise_list");
    // The callback receives the name of the connection to fill, and an empty path means that the
    // title could not be made.
    const QString path = benchMakeTitleIn(dir, connection, benchPlainPages, [&dir](const QString &filled) {
        return benchFillExercises(filled, dir.path());
    });
    if (path.isEmpty())
        return 1;
    // The queries and the database handle of the fill were local to it and are gone by now, as Qt
    // requires before a connection is removed.
    QSqlDatabase::removeDatabase(connection);
    vq::titlecontext::setDocFolder(dir.path(), 0);
    // Declared after dir, so the title is destroyed before the temporary folder is deleted.
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        QTextStream(stderr) << "could not open the title\n";
        return 1;
    }
    title.readChapters();
    vq::openTitle = &title;
    int listed = 0;
    QList<double> loadTimes;
    QList<double> sortTimes;
    QList<double> plainTimes;
    std::vector<BenchPlainRow> plain;
    int plainCount = 0;
    {
        // The block ends the list's life while openTitle still points to the title.
        vq::ShowExcList list;
        for (int round = 0; round < benchRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            list.loadRows(false);
            loadTimes << timer.nsecsElapsed() / 1e9;
            listed = list.rows.size();
            // The sort is timed again by itself on the rows just loaded; its time is not
            // subtracted from that of loadRows.
            timer.restart();
            list.sortAndShow(false);
            sortTimes << timer.nsecsElapsed() / 1e9;
            timer.restart();
            plainCount = benchPlainRead(plain);
            plainTimes << timer.nsecsElapsed() / 1e9;
        }
    }
    vq::openTitle = nullptr;
    const double load = benchMedian(loadTimes);
    const double sort = benchMedian(sortTimes);
    const double base = benchMedian(plainTimes);
    out << "exercise list of " << listed << " rows (" << benchExercisePages << " exercise pages, "
        << benchTemplatePages << " with a template, " << benchLinks << " links): loadRows " << benchMs(load)
        << " ms (of it the sort " << benchMs(sort) << " ms), one SQL query and std::sort of " << plainCount
        << " rows " << benchMs(base) << " ms, ratio " << QString::number(load / base, 'f', 2)
        << ", sort alone to the plain read " << QString::number(sort / base, 'f', 2) << "\n";
    // The ratios mean something only if both sides read the same number of rows, so a difference
    // makes the program fail even though the times are printed.
    return listed == plainCount ? 0 : 1;
}
