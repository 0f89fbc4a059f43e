// A category catalogue's filter run over titles of 1,250, 5,000 and 20,000
// jumps, and a group manager refresh with a name filter over 500, 2,000 and
// 8,000 groups, each beside the least work that shows the same list, in the
// same process on the same open title:
// - catalogue: two narrow queries (the pages' id, ord, category, hidden flag
//   and name; the jumps' page and target), the jumps grouped by target page,
//   the entries of the category sorted by name and one row of texts made for
//   each (name, subject, source pages);
// - group manager: one query of the groups' id, name, layer, flags and
//   creator, the name filter applied, the filter box filled from the list of
//   creators (read once: nothing writes the title between refreshes, so the
//   least work reads it no more), and the first page of ten rows put in a
//   table with its cell widgets (made at the first refresh, filled at each),
//   as the manager shows it.
// Prints the time per jump (per group) of both at each size, their ratio,
// and how far the program's time per unit strays over the sizes; then the
// time each jump (group) adds from one size to the next and the part of a
// run paid once, which the smallest size carries most.
//
// The group manager stays above the floor by a table row kept for every
// group (hidden unless on the shown page; hidden with the table's updates
// off, so that each costs the header no walk over all rows), the refill of
// its page filters and the look at whether the title changed since it read
// the creators; the floor makes only the shown rows. Both keep the shown rows' cell widgets from refresh to refresh
// and fill them again.

#include "BenchMedian.h"
#include "lists/ShowCatList.h"
#include "lists/ShowGroupList.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>

namespace {

const int benchListScales[] = {1, 4, 16};
const int benchListJumpsPerPage = 10;
const int benchListRounds = 7;

int benchListPages(int scale)
{
    return 125 * scale;
}

int benchListGroups(int scale)
{
    return 500 * scale;
}

// Every tenth page is of category 2 and every page holds ten jumps to such
// pages; groups of one item each, every fifth named "Mapa".
bool benchListFill(const QString &connection, int pages, int groups)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("update pages set cat_id = 2, name = name || '#Zeměpis' where ord % 10 = 0;")))
        return false;
    QSqlQuery jump(db);
    jump.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                "values(?, 'jump', ?, 0, 0, 10, 10, 1);"));
    for (int p = 1; p <= pages; ++p) {
        for (int j = 0; j < benchListJumpsPerPage; ++j) {
            jump.addBindValue(p);
            jump.addBindValue(QString::number(10 * ((p + j * 7) % (pages / 10) + 1)));
            if (!jump.exec())
                return false;
        }
    }
    QSqlQuery group(db);
    group.prepare(QStringLiteral("insert into item_groups(id, name, layer, created_by) values(?, ?, 1, 'autor');"));
    QSqlQuery member(db);
    member.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, group_id) "
                                  "values(?, 'rect', 0, 0, 10, 10, 1, ?);"));
    for (int g = 1; g <= groups; ++g) {
        group.addBindValue(g);
        group.addBindValue(g % 5 ? QStringLiteral("Skupina %1").arg(g) : QStringLiteral("Mapa %1").arg(g));
        member.addBindValue(g % pages + 1);
        member.addBindValue(g);
        if (!group.exec() || !member.exec())
            return false;
    }
    return true;
}

bool benchListGenerate(const QString &path, int scale)
{
    const QString connection = QStringLiteral("bench-lists");
    return benchOpenTitleWithPages(path, connection, benchListPages(scale))
           && benchListFill(connection, benchListPages(scale), benchListGroups(scale)) && benchCommitTitle(connection);
}

QList<double> benchListTimes(const std::function<void()> &run)
{
    QList<double> times;
    for (int r = 0; r < benchListRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        run();
        times << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

struct CatalogueRow
{
    QString name;
    QString subject;
    QString sources;
    int firstOrd = 0;
};

// The floor of the catalogue of category 2 without filters; the rows made.
int catalogueFloor(QVector<CatalogueRow> &rows)
{
    struct Page
    {
        int ord;
        int category;
        bool hidden;
        QString name;
    };
    QSqlDatabase db = QSqlDatabase::database();
    QHash<int, Page> pages;
    QHash<int, int> idByOrd;
    QSqlQuery pageQuery(db);
    pageQuery.setForwardOnly(true);
    pageQuery.exec(QStringLiteral("select id, ord, cat_id, hidden, name from pages;"));
    while (pageQuery.next()) {
        const int id = pageQuery.value(0).toInt();
        pages.insert(id, Page{pageQuery.value(1).toInt(), pageQuery.value(2).toInt(), pageQuery.value(3).toInt() == 1,
                              pageQuery.value(4).toString()});
        idByOrd.insert(pageQuery.value(1).toInt(), id);
    }
    QMap<int, QSet<int>> sources;
    QSqlQuery jumpQuery(db);
    jumpQuery.setForwardOnly(true);
    jumpQuery.prepare(QStringLiteral("select pg_id, src from items where type = ?;"));
    jumpQuery.addBindValue(QStringLiteral("jump"));
    jumpQuery.exec();
    while (jumpQuery.next()) {
        const auto page = pages.constFind(jumpQuery.value(0).toInt());
        bool ok = false;
        const int ord = jumpQuery.value(1).toString().toInt(&ok);
        if (page == pages.constEnd() || page->category == 2 || page->hidden || !ok)
            continue;
        sources[ord].insert(page->ord);
    }
    rows.clear();
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it) {
        const auto target = pages.constFind(idByOrd.value(it.key(), -1));
        if (target == pages.constEnd() || target->category != 2)
            continue;
        QList<int> ords = it.value().values();
        std::sort(ords.begin(), ords.end());
        QStringList labels;
        for (const int ord : ords)
            labels << QString::number(ord);
        const int hash = target->name.indexOf(QLatin1Char('#'));
        rows.append(CatalogueRow{target->name.left(hash), hash < 0 ? QString() : target->name.mid(hash + 1),
                                 labels.join(QStringLiteral(", ")), ords.first()});
    }
    std::sort(rows.begin(), rows.end(), [](const CatalogueRow &a, const CatalogueRow &b) {
        const int byName = QString::localeAwareCompare(a.name, b.name);
        if (byName != 0)
            return byName < 0;
        const int bySubject = QString::localeAwareCompare(a.subject, b.subject);
        return bySubject != 0 ? bySubject < 0 : a.firstOrd < b.firstOrd;
    });
    return rows.size();
}

// The creators of the title's items, for the group manager's filter box.
QStringList groupFloorLogins()
{
    QStringList found;
    QSqlQuery logins(QSqlDatabase::database());
    logins.setForwardOnly(true);
    logins.exec(QStringLiteral("select distinct created_by from items where created_by is not null;"));
    while (logins.next())
        found << logins.value(0).toString();
    return found;
}

// The floor of the group manager's refresh with the name filter "mapa",
// the creators read before; the number of passing groups.
int groupFloor(QTableWidget &table, QComboBox &creators, const QStringList &logins)
{
    QSqlDatabase db = QSqlDatabase::database();
    creators.clear();
    for (const QString &login : logins)
        creators.addItem(login);
    struct Group
    {
        int id;
        QString name;
        int layer;
        bool hidden;
        QString owner;
        bool locked;
        bool deactivated;
    };
    QVector<Group> passing;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select id, name, layer, hidden, created_by, locked, deactivated from item_groups "
                              "order by id;"));
    const QString filter = QStringLiteral("mapa");
    while (query.next()) {
        const QString name = query.value(1).toString();
        if (!name.contains(filter, Qt::CaseInsensitive))
            continue;
        passing.append(Group{query.value(0).toInt(), name, query.value(2).toInt(), query.value(3).toInt() == 1,
                             query.value(4).toString(), query.value(5).toInt() == 1, query.value(6).toInt() == 1});
    }
    // The shown rows' widgets are made once and filled on every refresh.
    const int shown = std::min(int(passing.size()), int(vq::ShowGroupList::rowsPerPage));
    table.setRowCount(shown);
    for (int row = 0; row < shown; ++row) {
        const Group &g = passing.at(row);
        auto *box = qobject_cast<QCheckBox *>(table.cellWidget(row, 0));
        if (!box) {
            box = new QCheckBox;
            table.setCellWidget(row, 0, box);
        }
        box->setChecked(!g.hidden);
        table.setItem(row, 1, new QTableWidgetItem(QString::number(g.id)));
        table.setItem(row, 2, new QTableWidgetItem(g.name));
        table.setItem(row, 3, new QTableWidgetItem(QString::number(g.layer)));
        table.setItem(row, 4, new QTableWidgetItem(g.owner));
        const QString texts[5] = {QStringLiteral("Zobrazit"), QStringLiteral("Označit"),
                                  g.locked ? QStringLiteral("Odemknout") : QStringLiteral("Uzamknout"),
                                  g.deactivated ? QStringLiteral("Aktivovat") : QStringLiteral("Deaktivovat"),
                                  QStringLiteral("Vlastnosti")};
        for (int i = 0; i < 5; ++i) {
            if (auto *button = qobject_cast<QPushButton *>(table.cellWidget(row, 5 + i)))
                button->setText(texts[i]);
            else
                table.setCellWidget(row, 5 + i, new QPushButton(texts[i]));
        }
    }
    return passing.size();
}

struct BenchRow
{
    double program = 0;
    double floor = 0;
};

void benchListLine(QTextStream &out, const QString &what, const QString &unit, const BenchTimes &program,
                   const BenchTimes &floor, int units)
{
    out << what << ": program " << QString::number(program.median * 1000 / units, 'f', 2) << " us/" << unit
        << " (" << QString::number(program.median, 'f', 2) << " ms, best " << QString::number(program.best, 'f', 2)
        << "), baseline " << QString::number(floor.median * 1000 / units, 'f', 2) << " us/" << unit << " ("
        << QString::number(floor.median, 'f', 2) << " ms, best " << QString::number(floor.best, 'f', 2)
        << "), ratio " << QString::number(program.median / floor.median, 'f', 2) << "\n";
}

void benchSpread(QTextStream &out, const QString &what, const QList<double> &perUnit)
{
    const BenchSpread spread = benchSpread(perUnit);
    const double low = spread.low;
    const double high = spread.high;
    out << what << " over the sizes: " << QString::number(low * 1000, 'f', 2) << " to "
        << QString::number(high * 1000, 'f', 2) << " us, spread +/-"
        << QString::number(spread.percent, 'f', 0) << " %\n";
}

// The time a unit adds from size to size (ms totals, shown in us) and the
// part of a run that the smallest size shows as paid once.
void benchAddedLine(QTextStream &out, const QString &what, const QList<int> &units, const QList<double> &programTotals,
                    const QList<double> &floorTotals)
{
    const BenchAdded program = benchAdded(units, programTotals);
    const BenchAdded floor = benchAdded(units, floorTotals);
    const BenchSpread spread = benchSpread(program.perUnit);
    out << what << " added from size to size: program";
    for (const double t : program.perUnit)
        out << " " << QString::number(t * 1000, 'f', 2);
    out << " us, spread +/-" << QString::number(spread.percent, 'f', 0) << " %, paid once "
        << QString::number(program.once, 'f', 2) << " ms; baseline";
    for (const double t : floor.perUnit)
        out << " " << QString::number(t * 1000, 'f', 2);
    out << " us, paid once " << QString::number(floor.once, 'f', 2) << " ms\n";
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
    vq::titlecontext::setDocFolder(dir.path(), 0);
    vq::MainWindow::instance();
    QList<double> cataloguePerJump;
    QList<double> managerPerGroup;
    QList<int> jumpCounts;
    QList<int> groupCounts;
    QList<double> catalogueTotals[2];   // the program's and the floor's medians, ms
    QList<double> managerTotals[2];
    QTableWidget table(0, 10);
    QComboBox creators;
    for (const int scale : benchListScales) {
        const int pages = benchListPages(scale);
        const int jumps = pages * benchListJumpsPerPage;
        const int groupCount = benchListGroups(scale);
        const QString path = dir.filePath(QStringLiteral("bench%1.vq").arg(scale));
        if (!benchListGenerate(path, scale)) {
            out << "generating the title failed\n";
            return 1;
        }
        auto *title = new vq::VarnelFile(path);
        if (!title->isOpen()) {
            out << "opening the title failed\n";
            return 1;
        }
        vq::openTitle = title;
        {
            vq::ShowCatList catalogue(2);
            catalogue.butApplyFilter_clicked();
            QVector<CatalogueRow> rows;
            if (catalogue.entryCount() != pages / 10 || catalogueFloor(rows) != pages / 10) {
                out << "the catalogue lists " << catalogue.entryCount() << " entries, the floor " << rows.size()
                    << "\n";
                return 1;
            }
            const BenchTimes program = benchOf(benchListTimes([&] { catalogue.butApplyFilter_clicked(); }));
            const BenchTimes floor = benchOf(benchListTimes([&] { catalogueFloor(rows); }));
            benchListLine(out, QStringLiteral("catalogue filter over %1 jumps").arg(jumps), QStringLiteral("jump"),
                          program, floor, jumps);
            cataloguePerJump << program.median / jumps;
            jumpCounts << jumps;
            catalogueTotals[0] << program.median;
            catalogueTotals[1] << floor.median;
        }
        {
            vq::ShowGroupList groups;
            groups.nameFilterEdit()->setText(QStringLiteral("mapa"));
            groups.refreshData();
            const QStringList logins = groupFloorLogins();
            if (groups.lastPage() != groupCount / 5 / vq::ShowGroupList::rowsPerPage - 1
                || groupFloor(table, creators, logins) != groupCount / 5) {
                out << "the group manager has " << groups.lastPage() + 1 << " pages\n";
                return 1;
            }
            const BenchTimes program = benchOf(benchListTimes([&] { groups.refreshData(); }));
            const BenchTimes floor = benchOf(benchListTimes([&] { groupFloor(table, creators, logins); }));
            benchListLine(out, QStringLiteral("group manager refresh with a filter over %1 groups").arg(groupCount),
                          QStringLiteral("group"), program, floor, groupCount);
            managerPerGroup << program.median / groupCount;
            groupCounts << groupCount;
            managerTotals[0] << program.median;
            managerTotals[1] << floor.median;
        }
        vq::openTitle = nullptr;
        delete title;
    }
    benchSpread(out, QStringLiteral("catalogue time per jump"), cataloguePerJump);
    benchSpread(out, QStringLiteral("group manager time per group"), managerPerGroup);
    benchAddedLine(out, QStringLiteral("catalogue time per jump"), jumpCounts, catalogueTotals[0], catalogueTotals[1]);
    benchAddedLine(out, QStringLiteral("group manager time per group"), groupCounts, managerTotals[0],
                   managerTotals[1]);
    return 0;
}
