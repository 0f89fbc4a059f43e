// A category catalogue's filter run over a title of 5,000 jumps, and a group
// manager refresh with a name filter over 2,000 groups, each beside one SQL
// query of the same rows on the same connection in the same run, with the
// ratios printed.

#include "lists/ShowCatList.h"
#include "lists/ShowGroupList.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

const int benchListPages = 500;
const int benchListJumpsPerPage = 10;
const int benchListGroups = 2000;
const int benchListRounds = 7;

// Pages 1 to 500; every tenth page is of category 2 and every page holds ten
// jumps to such pages; 2,000 groups of one item each, every fifth named "Mapa".
bool benchListFill(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("update pages set cat_id = 2, name = name || '#Zeměpis' where ord % 10 = 0;")))
        return false;
    QSqlQuery jump(db);
    jump.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                "values(?, 'jump', ?, 0, 0, 10, 10, 1);"));
    for (int p = 1; p <= benchListPages; ++p) {
        for (int j = 0; j < benchListJumpsPerPage; ++j) {
            jump.addBindValue(p);
            jump.addBindValue(QString::number(10 * ((p + j * 7) % (benchListPages / 10) + 1)));
            if (!jump.exec())
                return false;
        }
    }
    QSqlQuery group(db);
    group.prepare(QStringLiteral("insert into item_groups(id, name, layer, created_by) values(?, ?, 1, 'autor');"));
    QSqlQuery member(db);
    member.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, group_id) "
                                  "values(?, 'rect', 0, 0, 10, 10, 1, ?);"));
    for (int g = 1; g <= benchListGroups; ++g) {
        group.addBindValue(g);
        group.addBindValue(g % 5 ? QStringLiteral("Skupina %1").arg(g) : QStringLiteral("Mapa %1").arg(g));
        member.addBindValue(g % benchListPages + 1);
        member.addBindValue(g);
        if (!group.exec() || !member.exec())
            return false;
    }
    return true;
}

bool benchListGenerate(const QString &path)
{
    const QString connection = QStringLiteral("bench-lists");
    return benchOpenTitleWithPages(path, connection, benchListPages) && benchListFill(connection)
           && benchCommitTitle(connection);
}

QList<double> benchListTimes(const std::function<void()> &run)
{
    QList<double> times;
    for (int r = 0; r < benchListRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        run();
        times << timer.nsecsElapsed() / 1e9;
    }
    return times;
}

int benchListQueryRows(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.exec();
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

void benchListLine(QTextStream &out, const QString &what, const BenchTimes &program, const BenchTimes &sql)
{
    out << what << ": program " << QString::number(program.median * 1000, 'f', 2) << " ms (best "
        << QString::number(program.best * 1000, 'f', 2) << "), one SQL query "
        << QString::number(sql.median * 1000, 'f', 2) << " ms (best " << QString::number(sql.best * 1000, 'f', 2)
        << "), ratio " << QString::number(program.median / sql.median, 'f', 2) << " (best "
        << QString::number(program.best / sql.best, 'f', 2) << ")\n";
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
    vq::MainWindow::setDocFolder(dir.path(), 0);
    if (!benchListGenerate(path)) {
        out << "generating the title failed\n";
        return 1;
    }
    vq::MainWindow::instance();
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen()) {
        out << "opening the title failed\n";
        return 1;
    }
    vq::openTitle = title;

    vq::ShowCatList catalogue(2);
    catalogue.butApplyFilter_clicked();
    if (catalogue.entryCount() != benchListPages / 10) {
        out << "the catalogue lists " << catalogue.entryCount() << " entries\n";
        return 1;
    }
    const BenchTimes catalogueTimes = benchOf(benchListTimes([&] { catalogue.butApplyFilter_clicked(); }));
    const BenchTimes jumpQuery = benchOf(benchListTimes([] {
        benchListQueryRows(QStringLiteral("select i.src, i.pg_id from items i join pages p on p.id = i.pg_id "
                                          "where i.type = ? and p.cat_id <> ? and p.hidden is not 1;"),
                           {QStringLiteral("jump"), 2});
    }));
    benchListLine(out, QStringLiteral("catalogue filter over %1 jumps").arg(benchListPages * benchListJumpsPerPage),
                  catalogueTimes, jumpQuery);

    vq::ShowGroupList groups;
    groups.nameFilterEdit()->setText(QStringLiteral("mapa"));
    groups.refreshData();
    if (groups.lastPage() != benchListGroups / 5 / vq::ShowGroupList::rowsPerPage - 1) {
        out << "the group manager has " << groups.lastPage() + 1 << " pages\n";
        return 1;
    }
    const BenchTimes groupTimes = benchOf(benchListTimes([&] { groups.refreshData(); }));
    const BenchTimes groupQuery = benchOf(benchListTimes([] {
        benchListQueryRows(QStringLiteral("select id, name, created_by from item_groups where name like ?;"),
                           {QStringLiteral("%mapa%")});
    }));
    benchListLine(out, QStringLiteral("group manager refresh with a filter over %1 groups").arg(benchListGroups),
                  groupTimes, groupQuery);
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
