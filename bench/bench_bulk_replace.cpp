// The object manager's bulk replacement over 500 text items of a generated
// title (search in every item's hidden page, replacement and the store of
// every source in one savepoint), against QString::replace of the same text
// in the same 500 sources, in the same run; prints both times and the ratio.
// Most of the time goes to the store: a text item's new HTML gets its
// positioned words laid out afresh (src2).

#include "BenchTitle.h"

#include "lists/BulkTextReplace.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int benchTextItems = 500;
const int benchReplacePages = 25;
const int benchReplaceRounds = 3;

QString benchTextSource(int i)
{
    return QStringLiteral("<p>Odstavec %1: <b>Ahoj</b> světe, jak se máš?</p>"
                          "<p>Celý svět je velký a <i>SVĚT</i> se točí.</p>")
        .arg(i);
}

bool benchAddTextItems(const QString &connection)
{
    QSqlQuery item(QSqlDatabase::database(connection, false));
    if (!item.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer, "
                                     "created_by, sync_id) values(?, ?, 'text', ?, ?, ?, 300, 120, 1, '', ?);")))
        return false;
    for (int i = 0; i < benchTextItems; ++i) {
        item.addBindValue(i + 1);
        item.addBindValue(i % benchReplacePages + 1);
        item.addBindValue(benchTextSource(i));
        item.addBindValue(i * 37 % 700);
        item.addBindValue(i * 53 % 600);
        item.addBindValue(QStringLiteral("text%1").arg(i + 1));
        if (!item.exec())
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
    const QString connection = QStringLiteral("bench_bulk_replace");
    if (!dir.isValid() || !benchOpenTitleWithPages(path, connection, benchReplacePages)
        || !benchAddTextItems(connection) || !benchCommitTitle(connection)) {
        QTextStream(stderr) << "could not make the title\n";
        return 1;
    }
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        QTextStream(stderr) << "could not open the title\n";
        return 1;
    }
    vq::openTitle = &title;
    QSet<int> ids;
    for (int i = 1; i <= benchTextItems; ++i)
        ids.insert(i);

    QList<double> programTimes;
    QList<double> plainTimes;
    QList<double> probeTimes;
    bool allReplaced = true;
    for (int round = 0; round < benchReplaceRounds; ++round) {
        // Each round turns the text back, so that every round finds 500.
        const QString from = round % 2 == 0 ? QStringLiteral("svět") : QStringLiteral("mír");
        const QString to = round % 2 == 0 ? QStringLiteral("mír") : QStringLiteral("svět");
        const QList<vq::BulkTextReplace::Candidate> candidates = vq::BulkTextReplace::candidatesOf(ids);
        QStringList sources;
        for (const vq::BulkTextReplace::Candidate &candidate : candidates)
            sources.append(candidate.source);

        QElapsedTimer timer;
        timer.start();
        vq::BulkTextReplace replace(from);
        replace.probe(candidates);
        probeTimes << timer.nsecsElapsed() / 1e9;
        const vq::BulkTextReplace::Outcome outcome = replace.replaceTaken(to, nullptr);
        programTimes << timer.nsecsElapsed() / 1e9;
        allReplaced = allReplaced && outcome == vq::BulkTextReplace::Replaced
                      && replace.takenCount() == benchTextItems;

        timer.restart();
        int changed = 0;
        for (QString &source : sources) {
            source.replace(from, to, Qt::CaseInsensitive);
            ++changed;
        }
        plainTimes << timer.nsecsElapsed() / 1e9;
        if (changed != benchTextItems)
            allReplaced = false;
    }
    vq::openTitle = nullptr;
    const BenchTimes program = benchOf(programTimes);
    const BenchTimes plain = benchOf(plainTimes);
    const BenchTimes search = benchOf(probeTimes);
    out << "replacing a text in " << benchTextItems << " text items: bulk replacement "
        << QString::number(program.median * 1000, 'f', 2) << " ms (best "
        << QString::number(program.best * 1000, 'f', 2) << "; the search alone "
        << QString::number(search.median * 1000, 'f', 2) << " ms), QString::replace on the sources "
        << QString::number(plain.median * 1000, 'f', 3) << " ms (best " << QString::number(plain.best * 1000, 'f', 3)
        << "), ratio " << QString::number(program.median / plain.median, 'f', 0)
        << (allReplaced ? "" : " (not every item was replaced!)") << "\n";
    return allReplaced ? 0 : 1;
}
