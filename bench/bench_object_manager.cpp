// The object manager over a title of 20,000 items on 500 pages: a forced
// object load with its sort, against reading the same item columns with one
// raw SQL query in the same run. Then the textbook text search over the
// letters of 125, 500 and 2,000 pages (50 hits a page), listed in the
// manager, beside the floor for the same job in the same process: the
// letters of every page scanned with QString::indexOf, each hit given its
// excerpt and its position from the page's letter coordinates, the hits
// sorted by page and position and shown as the rows of a table view whose
// columns are fitted to their contents, as the manager's are. Prints
// the time per hit of both at each size, their ratio and the spread of the
// manager's time per hit over the sizes. The hit rows' mark buttons are made
// only for the rows in sight. Fitting columns measures the excerpts of up to
// the first 1,000 rows (Qt's precision for fitting to contents) whatever the
// number of hits, in both: that fixed part makes the time per hit fall with
// the size; it does not grow.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "lists/ShowMediaList.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct FloorHit {
    int ord;
    bool right;
    int x;
    int y;
    int index;
    QString excerpt;
};

// The hits as rows of a table: page, excerpt and position.
class FloorHitModel : public QAbstractTableModel
{
public:
    void setHits(std::vector<FloorHit> &&found)
    {
        beginResetModel();
        hits = std::move(found);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(hits.size()); }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        const FloorHit &hit = hits.at(size_t(index.row()));
        return index.column() == 0 ? QVariant(hit.ord)
            : index.column() == 1  ? QVariant(hit.excerpt)
                                   : QVariant(QStringLiteral("%1, %2").arg(hit.x).arg(hit.y));
    }

private:
    std::vector<FloorHit> hits;
};

// The floor of the search: indexOf over each page's letters, the excerpt
// and the position of each hit, sorted rows in a view whose columns fit
// their contents. The number of hits.
int floorSearch(const vq::VarnelFile &title, const QString &word, FloorHitModel &model, QTableView &view)
{
    std::vector<FloorHit> found;
    for (const vq::FilePage *page : qAsConst(title.pagesCache)) {
        const QString &letters = page->letters;
        const QString &coords = page->letterCoords;
        QVector<int> nonBlankBefore;
        QVector<int> pointStarts;
        for (int q = page->searchLetters.indexOf(word); q >= 0; q = page->searchLetters.indexOf(word, q + 1)) {
            if (nonBlankBefore.isEmpty()) {
                nonBlankBefore.resize(letters.size() + 1);
                for (int k = 0; k < letters.size(); ++k)
                    nonBlankBefore[k + 1] = nonBlankBefore[k] + (letters.at(k) != QLatin1Char(' ') ? 1 : 0);
                pointStarts << 0;
                for (int k = coords.indexOf(QLatin1Char(';')); k >= 0; k = coords.indexOf(QLatin1Char(';'), k + 1))
                    pointStarts << k + 1;
            }
            const int blank = letters.indexOf(QLatin1Char(' '), q + 250);
            const QString excerpt = blank >= 0 ? letters.mid(q, blank - q) + QStringLiteral(" ...") : letters.mid(q);
            const int n = nonBlankBefore.at(qBound(0, q, letters.size()));
            if (n >= pointStarts.size())
                continue;
            const int comma = coords.indexOf(QLatin1Char(','), pointStarts.at(n));
            const int end = n + 1 < pointStarts.size() ? pointStarts.at(n + 1) - 1 : coords.size();
            const int x = coords.midRef(pointStarts.at(n), comma - pointStarts.at(n)).toInt();
            const int y = coords.midRef(comma + 1, end - comma - 1).toInt();
            found.push_back(FloorHit{page->ord, x >= 400, x, y, q, excerpt});
        }
    }
    std::sort(found.begin(), found.end(), [](const FloorHit &a, const FloorHit &b) {
        return std::tie(a.ord, a.right, a.y, a.x, a.index) < std::tie(b.ord, b.right, b.y, b.x, b.index);
    });
    const int hits = int(found.size());
    model.setHits(std::move(found));
    for (int column = 0; column < model.columnCount(QModelIndex()); ++column)
        view.resizeColumnToContents(column);
    return hits;
}

const int objectBenchItems = 20000;
const int objectBenchPages = 500;
const int objectBenchRounds = 5;
const char *const objectBenchWords[] = {"kun", "louka", "reka", "slovo", "strom", "most", "hrad", "les"};

QString objectBenchLetters(int page)
{
    QStringList words;
    for (int i = 0; i < 400; ++i)
        words << QLatin1String(objectBenchWords[(page * 7 + i * 3) % 8]);
    return words.join(QLatin1Char(' '));
}

QString objectBenchCoords(const QString &letters)
{
    QStringList points;
    int x = 0;
    for (const QChar c : letters)
        if (c != QLatin1Char(' '))
            points << QStringLiteral("%1,%2").arg(x++ % 900).arg(10 + x / 900);
    return points.join(QLatin1Char(';'));
}

bool objectBenchFill(const QString &connection, int pages)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery item(db);
    item.prepare(QStringLiteral("insert into items(pg_id, type, name, src, left, top, width, height, layer) "
                                "values(?, ?, ?, ?, ?, ?, 40, 30, 1);"));
    const QString types[] = {QStringLiteral("rect"), QStringLiteral("image"), QStringLiteral("text"),
                             QStringLiteral("ellipse"), QStringLiteral("link")};
    for (int i = 0; i < pages * objectBenchItems / objectBenchPages; ++i) {
        const QString &type = types[i % 5];
        item.addBindValue(i % pages + 1);
        item.addBindValue(type);
        item.addBindValue(QStringLiteral("Položka %1").arg(i));
        item.addBindValue(type == QLatin1String("image") ? QStringLiteral("images/p%1.png").arg(i)
                          : type == QLatin1String("text") ? QStringLiteral("<p>Text %1</p>").arg(i)
                          : type == QLatin1String("link") ? QStringLiteral("http://example.invalid/%1").arg(i)
                                                          : QString());
        item.addBindValue(i * 7 % 900);
        item.addBindValue(i * 13 % 700);
        if (!item.exec())
            return false;
    }
    QSqlQuery letters(db);
    letters.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(?, ?, ?);"));
    for (int p = 1; p <= pages; ++p) {
        const QString text = objectBenchLetters(p);
        letters.addBindValue(p);
        letters.addBindValue(text);
        letters.addBindValue(objectBenchCoords(text));
        if (!letters.exec())
            return false;
    }
    return true;
}

// The manager's search and its floor over a title of that many pages: the
// median milliseconds of both and the hits of both.
struct SearchRun {
    double manager = 0;
    double floor = 0;
    int hits = 0;
    int floorHits = 0;
};

// The title of that many pages in the folder: its path, empty when it could
// not be made.
QString makeTitle(const QTemporaryDir &dir, const QString &connection, int pages)
{
    return benchMakeTitleIn(dir, connection, pages,
                            [pages](const QString &filled) { return objectBenchFill(filled, pages); });
}

SearchRun searchRun(int pages)
{
    SearchRun run;
    QTemporaryDir dir;
    const QString path = makeTitle(dir, QStringLiteral("bench_search_%1").arg(pages), pages);
    if (path.isEmpty())
        return run;
    vq::VarnelFile title(path);
    if (!title.isOpen())
        return run;
    vq::openTitle = &title;
    QList<double> searchTimes;
    QList<double> floorTimes;
    {
        vq::ShowMediaList list(true, 1, -1, -1);
        FloorHitModel model;
        QTableView view;
        view.setModel(&model);
        for (int round = 0; round < objectBenchRounds; ++round) {
            list.searchField()->setText(QStringLiteral("LOUKA"));
            QElapsedTimer timer;
            timer.start();
            list.load(true, false, false);
            searchTimes << timer.nsecsElapsed() / 1e6;
            run.hits = list.hitCount();
            timer.restart();
            run.floorHits = floorSearch(title, QStringLiteral("louka"), model, view);
            floorTimes << timer.nsecsElapsed() / 1e6;
        }
    }
    vq::openTitle = nullptr;
    run.manager = benchMedian(searchTimes);
    run.floor = benchMedian(floorTimes);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = makeTitle(dir, QStringLiteral("bench_object_manager"), objectBenchPages);
    if (path.isEmpty())
        return 1;
    {
        vq::VarnelFile title(path);
        if (!title.isOpen()) {
            QTextStream(stderr) << "could not open the title\n";
            return 1;
        }
        vq::openTitle = &title;
        QList<double> loadTimes;
        QList<double> sqlTimes;
        int listed = 0;
        int read = 0;
        {
            vq::ShowMediaList list(false, 1, -1, -1);
            for (int round = 0; round < objectBenchRounds; ++round) {
                QElapsedTimer timer;
                timer.start();
                list.load(true, false, false);
                loadTimes << timer.nsecsElapsed() / 1e9;
                listed = list.listedRows().size();
                timer.restart();
                QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
                query.setForwardOnly(true);
                query.exec(QStringLiteral("select id, pg_id, type, name, src, left, top, created_by, prev_img, album_id, "
                                          "hidden, home, highres_img, region from items order by pg_id, id;"));
                read = 0;
                while (query.next()) {
                    for (int c = 0; c < 14; ++c)
                        query.value(c);
                    ++read;
                }
                sqlTimes << timer.nsecsElapsed() / 1e9;
            }
        }
        const BenchTimes load = benchOf(loadTimes);
        const BenchTimes sql = benchOf(sqlTimes);
        out << "object load and sort of " << read << " items (" << listed << " listed): "
            << QString::number(load.median * 1000, 'f', 2) << " ms (best " << QString::number(load.best * 1000, 'f', 2)
            << "), raw SQL read " << QString::number(sql.median * 1000, 'f', 2) << " ms (best "
            << QString::number(sql.best * 1000, 'f', 2) << "), ratio " << QString::number(load.median / sql.median, 'f', 2)
            << "\n";

        vq::openTitle = nullptr;
    }

    bool same = true;
    QList<double> perHit;
    for (const int pages : {objectBenchPages / 4, objectBenchPages, objectBenchPages * 4}) {
        const SearchRun run = searchRun(pages);
        same = same && run.hits == run.floorHits && run.hits > 0;
        perHit << run.manager * 1000 / qMax(1, run.hits);
        out << "text search over " << pages << " pages (" << run.hits << " hits, " << run.floorHits
            << " by the floor), median of " << objectBenchRounds << ": manager "
            << QString::number(run.manager * 1000 / qMax(1, run.hits), 'f', 2)
            << " us a hit, indexOf + excerpts + positions + sorted view rows, columns fitted "
            << QString::number(run.floor * 1000 / qMax(1, run.floorHits), 'f', 2) << " us a hit, ratio "
            << QString::number(run.manager / run.floor, 'f', 2) << "\n";
        out.flush();
    }
    const BenchSpread spread = benchSpread(perHit);
    const double low = spread.low;
    const double high = spread.high;
    out << "manager time per hit over the sizes: " << QString::number(low, 'f', 2) << " to "
        << QString::number(high, 'f', 2) << " us, spread +-" << QString::number(spread.percent, 'f', 1)
        << " %\n";
    return same ? 0 : 1;
}
