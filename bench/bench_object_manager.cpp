// The object manager over titles of 5,000, 20,000 and 80,000 items (40 a
// page): a forced object load against the floor for the same job in the
// same process: the columns the rows use read with one query, the same row
// records made (the plain text of each text item read from its HTML through
// one reused text document), the rows sorted by page and Id as the default
// key sorts them, a picture file listed once, and the first 20 rows shown
// in a table view as the manager shows them: the preview cell with the
// type's icon, the check box, name, chapter and button cells set and the
// flexible columns fitted. The floor knows only the five kinds of item the
// title holds. Both must end with the same listed rows in the same order
// and with the same texts. Prints the time per item of both at each size,
// their ratio and the spread of the manager's time per item over the sizes.
// Most of both is the read itself and the text items' HTML read into plain
// text; what the manager spends beyond the floor is mostly its sort through
// the balanced tree, which compares with the whole key and looks up both
// rows' pages in each comparison (about a fifth of the load).
// Then the textbook text search over the letters of the same titles (125,
// 500 and 2,000 pages, 50 hits a page), listed in the manager, beside the
// floor for the same job in the same process: the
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

#include "lists/ItemTypeNames.h"
#include "lists/ShowMediaListData.h"
#include "titledb/FileItem.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <memory>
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
    for (const vq::FilePage *page : qAsConst(title.pagesCache())) {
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
    for (const QChar c : letters) {
        if (c == QLatin1Char(' '))
            continue;
        points << QStringLiteral("%1,%2").arg(x % 900).arg(10 + x / 900);
        ++x;
    }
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

// The listed rows of a load as Id, media Id and text, to check that the
// manager and the floor end alike.
QStringList listedKeys(const std::vector<const vq::ShowMediaListData *> &listed)
{
    QStringList keys;
    keys.reserve(int(listed.size()));
    for (const vq::ShowMediaListData *row : listed)
        keys << QStringLiteral("%1:%2:%3").arg(row->placeId).arg(row->mediaId).arg(row->text);
    return keys;
}

// The manager's first 20 rows as its table shows them: the cells with text
// (Id, text, source, type, page, author); the other cells hold widgets.
class FloorRowModel : public QAbstractTableModel
{
public:
    static constexpr int pageRows = 20;
    void setRows(const std::vector<const vq::ShowMediaListData *> &listed)
    {
        rows.assign(listed.begin(), listed.begin() + std::min<size_t>(listed.size(), pageRows));
        emit dataChanged(index(0, 0), index(pageRows - 1, 9));
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : pageRows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 16; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= rows.size())
            return QVariant();
        const vq::ShowMediaListData *row = rows.at(size_t(index.row()));
        switch (index.column()) {
        case 2:
            return row->placeId;
        case 3:
            return row->text;
        case 5:
            return row->source;
        case 6:
            return row->typeText();
        case 8:
            return vq::openTitle->pageLabelById(row->pgId);
        case 9:
            return row->authorName();
        default:
            return QVariant();
        }
    }

private:
    std::vector<const vq::ShowMediaListData *> rows;
};

// The floor's table with the widgets of its 20 rows, made once as the
// manager makes its own; the icons of the kinds the title holds, scaled
// once as the manager's are.
class FloorRowView
{
public:
    FloorRowView()
    {
        view.setModel(&model);
        placeholder.fill(Qt::transparent);
        const QPair<QString, QString> kinds[] = {
            {QStringLiteral("rect"), QStringLiteral(":/graphicstoolbox/resources/images/rect.png")},
            {QStringLiteral("ellipse"), QStringLiteral(":/graphicstoolbox/resources/images/ellipse.png")},
            {QStringLiteral("link"), QStringLiteral(":/general/resources/images/weblink_gray.png")}};
        for (const auto &kind : kinds)
            icons.insert(kind.first, QPixmap(kind.second).scaled(1, 32, Qt::KeepAspectRatioByExpanding,
                                                                 Qt::SmoothTransformation));
        for (int s = 0; s < FloorRowModel::pageRows; ++s) {
            checks[s] = new QCheckBox;
            view.setIndexWidget(model.index(s, 1), checks[s]);
            names[s] = new QLabel;
            view.setIndexWidget(model.index(s, 4), names[s]);
            chapters[s] = new QLabel;
            view.setIndexWidget(model.index(s, 7), chapters[s]);
            for (int b = 0; b < 7; ++b) {
                buttons[s][b] = new QPushButton(QStringLiteral("Zobrazit"));
                view.setIndexWidget(model.index(s, b == 0 ? 0 : 9 + b), buttons[s][b]);
            }
        }
    }

    // The first rows of the listed ones shown, the flexible columns fitted.
    void show(const vq::VarnelFile &title, const std::vector<const vq::ShowMediaListData *> &listed)
    {
        const int n = int(std::min<size_t>(listed.size(), FloorRowModel::pageRows));
        for (int s = 0; s < FloorRowModel::pageRows; ++s)
            view.setRowHidden(s, s >= n);
        model.setRows(listed);
        for (int s = 0; s < n; ++s) {
            const vq::ShowMediaListData *row = listed.at(size_t(s));
            checks[s]->setChecked(row->visible);
            auto *preview = new QLabel;
            const bool picture = row->type == QLatin1String("image");
            const QPixmap icon = picture ? QPixmap() : icons.value(row->type);
            preview->setPixmap(icon.isNull() ? placeholder : icon);
            view.setRowHeight(s, picture ? 65 : icon.isNull() ? 22 : icon.height() + 1);
            view.setIndexWidget(model.index(s, 3), preview);
            names[s]->setText(row->displayName());
            const int chapter = row->chapterId();
            chapters[s]->setText(chapter >= 0 ? title.getChapterDesc(chapter) : QString());
            const bool own = row->createdBy.isEmpty();
            for (QPushButton *button : buttons[s])
                button->setEnabled(own);
        }
        for (const int column : {9, 7, 5, 4, 3})
            view.resizeColumnToContents(column);
    }

private:
    FloorRowModel model;
    QTableView view;
    QPixmap placeholder{1, 1};
    QHash<QString, QPixmap> icons;
    QCheckBox *checks[FloorRowModel::pageRows] = {};
    QLabel *names[FloorRowModel::pageRows] = {};
    QLabel *chapters[FloorRowModel::pageRows] = {};
    QPushButton *buttons[FloorRowModel::pageRows][7] = {};
};

// The rows of one load of the floor, in display order, and the listed ones.
struct FloorRows {
    std::vector<std::unique_ptr<vq::ShowMediaListData>> rows;
    std::vector<const vq::ShowMediaListData *> listed;
};

// The floor of the object load: one query of the columns the rows use, the
// row records, the sort by page and Id (the rest of the default key only
// for ties), a picture file listed once (at its first place on the pages),
// the first rows shown.
void floorLoad(const vq::VarnelFile &title, const QList<vq::ItemTypeChoice> &types, FloorRows &out,
               FloorRowView &view)
{
    // The previous load's rows go first, as the manager's do.
    out.rows.clear();
    out.listed.clear();
    QHash<int, int> pageRank;
    const QList<int> pageOrder = title.pageIdsInOrder();
    for (int i = 0; i < pageOrder.size(); ++i)
        pageRank.insert(pageOrder.at(i), i);
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select id, pg_id, type, name, src, left, top, created_by, prev_img, album_id, "
                              "hidden, home, highres_img, region from items;"));
    static const QRegularExpression comment(QStringLiteral("<!--[\\s\\S]*?-->"));
    QTextDocument plain;
    vq::FileItem item;
    struct Ranked {
        int rank;
        vq::ShowMediaListData *row;
    };
    std::vector<Ranked> made;
    while (query.next()) {
        item.pgId = query.value(1).toInt();
        const vq::FilePage *page = title.cachedPage(item.pgId);
        if (!page || page->hidden)
            continue;
        item.id = query.value(0).toInt();
        item.type = query.value(2).toString();
        item.name = query.value(3).toString();
        item.src = query.value(4).toString();
        item.left = query.value(5).toInt();
        item.top = query.value(6).toInt();
        item.createdBy = query.value(7).toString();
        item.prevImg = query.value(8).toString();
        item.albumId = query.value(9).toInt();
        item.visible = query.value(10).toInt() != 1;
        item.home = query.value(11).toInt() == 1;
        item.highresImg = query.value(12).toString();
        item.region = query.value(13).toString();
        QString text;
        if (item.type == QLatin1String("text")) {
            QString html = item.src;
            if (html.contains(QLatin1String("<!--")))
                html.remove(comment);
            plain.setHtml(html);
            text = plain.toPlainText();
        }
        made.push_back(Ranked{pageRank.value(item.pgId), new vq::ShowMediaListData(item, item, text, types)});
    }
    const int key = vq::ShowMediaListData::defaultItemSortKey;
    std::sort(made.begin(), made.end(), [](const Ranked &a, const Ranked &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.row->placeId != b.row->placeId)
            return a.row->placeId < b.row->placeId;
        return a.row->compare(b.row, key) < 0;
    });
    const auto position = [&](const Ranked &r) {
        return std::make_tuple(r.rank, r.row->left, r.row->top, r.row->placeId, r.row->mediaId);
    };
    QHash<QString, size_t> firstOfFile;
    for (size_t i = 0; i < made.size(); ++i) {
        if (made[i].row->type != QLatin1String("image"))
            continue;
        const auto kept = firstOfFile.constFind(made[i].row->src);
        if (kept == firstOfFile.constEnd() || position(made[i]) < position(made[kept.value()]))
            firstOfFile.insert(made[i].row->src, i);
    }
    out.rows.reserve(made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        out.rows.emplace_back(made[i].row);
        if (made[i].row->type != QLatin1String("image") || firstOfFile.value(made[i].row->src) == i)
            out.listed.push_back(made[i].row);
    }
    view.show(title, out.listed);
}

// The manager's object load and its floor over one title: the median
// milliseconds of both, the items, the rows listed by both and, when the
// two did not end alike, the first listed row where they part.
struct LoadRun {
    double manager = 0;
    double floor = 0;
    int items = 0;
    int listed = 0;
    int floorListed = 0;
    QString difference;
};

LoadRun loadRun(const vq::VarnelFile &title, int items)
{
    LoadRun run;
    run.items = items;
    QList<double> loadTimes;
    QList<double> floorTimes;
    vq::ShowMediaList list(false, 1, -1, -1);
    const QList<vq::ItemTypeChoice> types = vq::itemTypeChoices(1);
    FloorRowView view;
    FloorRows floorRows;
    for (int round = 0; round < objectBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        list.load(true, false, false);
        loadTimes << timer.nsecsElapsed() / 1e6;
        timer.restart();
        floorLoad(title, types, floorRows, view);
        floorTimes << timer.nsecsElapsed() / 1e6;
    }
    std::vector<const vq::ShowMediaListData *> listed;
    for (const int index : list.listedRows())
        listed.push_back(list.rowAt(index));
    const QStringList managerKeys = listedKeys(listed);
    const QStringList floorKeys = listedKeys(floorRows.listed);
    run.listed = managerKeys.size();
    run.floorListed = floorKeys.size();
    for (int i = 0; i < std::max(managerKeys.size(), floorKeys.size()) && run.difference.isEmpty(); ++i) {
        if (managerKeys.value(i) != floorKeys.value(i))
            run.difference = QStringLiteral("listed row %1: manager \"%2\", floor \"%3\"")
                                 .arg(i)
                                 .arg(managerKeys.value(i), floorKeys.value(i));
    }
    run.manager = benchMedian(loadTimes);
    run.floor = benchMedian(floorTimes);
    return run;
}

// The manager's search and its floor over one title: the median
// milliseconds of both and the hits of both.
struct SearchRun {
    double manager = 0;
    double floor = 0;
    int hits = 0;
    int floorHits = 0;
};

SearchRun searchRun(const vq::VarnelFile &title)
{
    SearchRun run;
    QList<double> searchTimes;
    QList<double> floorTimes;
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
    run.manager = benchMedian(searchTimes);
    run.floor = benchMedian(floorTimes);
    return run;
}

// Both runs over a title of that many pages, made for them; false when the
// title could not be made or opened.
bool sizeRun(int pages, LoadRun &load, SearchRun &search)
{
    QTemporaryDir dir;
    const QString path = benchMakeTitleIn(dir, QStringLiteral("bench_object_manager_%1").arg(pages), pages,
                                          [pages](const QString &filled) { return objectBenchFill(filled, pages); });
    if (path.isEmpty())
        return false;
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        QTextStream(stderr) << "could not open the title\n";
        return false;
    }
    vq::openTitle = &title;
    load = loadRun(title, pages * objectBenchItems / objectBenchPages);
    search = searchRun(title);
    vq::openTitle = nullptr;
    return true;
}

QString perUnit(double ms, int units)
{
    return QString::number(ms * 1000 / qMax(1, units), 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<LoadRun> loads;
    QList<SearchRun> searches;
    const QList<int> sizes = {objectBenchPages / 4, objectBenchPages, objectBenchPages * 4};
    for (const int pages : sizes) {
        LoadRun load;
        SearchRun search;
        if (!sizeRun(pages, load, search))
            return 1;
        loads << load;
        searches << search;
    }

    bool same = true;
    QList<double> perItem;
    for (const LoadRun &run : qAsConst(loads)) {
        perItem << run.manager * 1000 / qMax(1, run.items);
        out << "object load and sort of " << run.items << " items (" << run.listed << " listed, " << run.floorListed
            << " by the floor), median of " << objectBenchRounds << ": manager " << perUnit(run.manager, run.items)
            << " us an item (" << QString::number(run.manager, 'f', 2)
            << " ms), one query + row records + sorted rows + first rows shown " << perUnit(run.floor, run.items)
            << " us an item (" << QString::number(run.floor, 'f', 2) << " ms), ratio "
            << QString::number(run.manager / run.floor, 'f', 2) << "\n";
        if (!run.difference.isEmpty()) {
            QTextStream(stderr) << "the manager and the floor listed different rows: " << run.difference << "\n";
            same = false;
        }
    }
    const BenchSpread loadSpread = benchSpread(perItem);
    out << "manager load time per item over the sizes: " << QString::number(loadSpread.low, 'f', 2) << " to "
        << QString::number(loadSpread.high, 'f', 2) << " us, spread +-" << QString::number(loadSpread.percent, 'f', 1)
        << " %\n";

    QList<double> perHit;
    for (int i = 0; i < sizes.size(); ++i) {
        const SearchRun &run = searches.at(i);
        same = same && run.hits == run.floorHits && run.hits > 0;
        perHit << run.manager * 1000 / qMax(1, run.hits);
        out << "text search over " << sizes.at(i) << " pages (" << run.hits << " hits, " << run.floorHits
            << " by the floor), median of " << objectBenchRounds << ": manager " << perUnit(run.manager, run.hits)
            << " us a hit, indexOf + excerpts + positions + sorted view rows, columns fitted "
            << perUnit(run.floor, run.floorHits) << " us a hit, ratio "
            << QString::number(run.manager / run.floor, 'f', 2) << "\n";
    }
    const BenchSpread spread = benchSpread(perHit);
    out << "manager time per hit over the sizes: " << QString::number(spread.low, 'f', 2) << " to "
        << QString::number(spread.high, 'f', 2) << " us, spread +-" << QString::number(spread.percent, 'f', 1)
        << " %\n";
    return same ? 0 : 1;
}
