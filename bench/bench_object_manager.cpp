// The object manager over a title of 20,000 items on 500 pages: a forced
// object load with its sort, against reading the same item columns with one
// raw SQL query in the same run; and the textbook text search over the
// letters of the 500 pages, against a QString::indexOf scan of the same
// letters. Prints both times and both ratios.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "lists/ShowMediaList.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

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

bool objectBenchFill(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery item(db);
    item.prepare(QStringLiteral("insert into items(pg_id, type, name, src, left, top, width, height, layer) "
                                "values(?, ?, ?, ?, ?, ?, 40, 30, 1);"));
    const QString types[] = {QStringLiteral("rect"), QStringLiteral("image"), QStringLiteral("text"),
                             QStringLiteral("ellipse"), QStringLiteral("link")};
    for (int i = 0; i < objectBenchItems; ++i) {
        const QString &type = types[i % 5];
        item.addBindValue(i % objectBenchPages + 1);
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
    for (int p = 1; p <= objectBenchPages; ++p) {
        const QString text = objectBenchLetters(p);
        letters.addBindValue(p);
        letters.addBindValue(text);
        letters.addBindValue(objectBenchCoords(text));
        if (!letters.exec())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    const QString connection = QStringLiteral("bench_object_manager");
    if (!dir.isValid() || !benchOpenTitleWithPages(path, connection, objectBenchPages) || !objectBenchFill(connection)
        || !benchCommitTitle(connection)) {
        QTextStream(stderr) << "could not make the title\n";
        return 1;
    }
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

    QList<double> searchTimes;
    QList<double> scanTimes;
    int hits = 0;
    int scanned = 0;
    {
        vq::ShowMediaList list(true, 1, -1, -1);
        for (int round = 0; round < objectBenchRounds; ++round) {
            list.searchField()->setText(QStringLiteral("LOUKA"));
            QElapsedTimer timer;
            timer.start();
            list.load(true, false, false);
            searchTimes << timer.nsecsElapsed() / 1e9;
            hits = list.hitCount();
            timer.restart();
            scanned = 0;
            for (const vq::FilePage *page : qAsConst(title.pagesCache))
                for (int q = page->searchLetters.indexOf(QLatin1String("louka")); q >= 0;
                     q = page->searchLetters.indexOf(QLatin1String("louka"), q + 1))
                    ++scanned;
            scanTimes << timer.nsecsElapsed() / 1e9;
        }
    }
    vq::openTitle = nullptr;
    const BenchTimes search = benchOf(searchTimes);
    const BenchTimes scan = benchOf(scanTimes);
    out << "text search over " << objectBenchPages << " pages (" << hits << " hits, " << scanned << " by indexOf): "
        << QString::number(search.median * 1000, 'f', 2) << " ms (best " << QString::number(search.best * 1000, 'f', 2)
        << "), QString::indexOf scan " << QString::number(scan.median * 1000, 'f', 2) << " ms (best "
        << QString::number(scan.best * 1000, 'f', 2) << "), ratio "
        << QString::number(search.median / scan.median, 'f', 2) << "\n";
    return hits == scanned ? 0 : 1;
}
