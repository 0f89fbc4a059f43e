// The object manager's bulk replacement over the text items of a generated
// title (the search in every item's hidden page, the replacement and the
// store of every source with its positioned words in one savepoint), beside
// the floor of the same work in the same run: one reused hidden page, each
// text loaded once with the title's styles, the replacement in its text
// nodes (joined again where it split them, as a reading of the new HTML has
// them), the same word-positioning script, both serialisations and one
// UPDATE per item in one savepoint of a copy of the title. The floor skips
// the search the program makes before it asks for the replacement. Three
// sizes (32, 128 and 512 items); prints the time per item of both and their
// ratio at each size, and how many items got the same src and src2 on both
// sides.

#include "BenchTitle.h"

#include "lists/BulkTextReplace.h"
#include "net/IsolatedWebPage.h"
#include "net/PageHtmlLoad.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace {

const int benchReplaceSizes[] = {32, 128, 512};
const int benchItemsPerPage = 20;
const int benchReplaceRounds = 3;

QString benchTextSource(int i)
{
    return QStringLiteral("<p>Odstavec %1: <b>Ahoj</b> světe, jak se máš?</p>"
                          "<p>Celý svět je velký a <i>SVĚT</i> se točí.</p>")
        .arg(i);
}

bool benchAddTextItems(const QString &connection, int count)
{
    QSqlQuery item(QSqlDatabase::database(connection, false));
    if (!item.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer, "
                                     "created_by, sync_id) values(?, ?, 'text', ?, ?, ?, 300, 120, 1, '', ?);")))
        return false;
    const int pages = (count + benchItemsPerPage - 1) / benchItemsPerPage;
    for (int i = 0; i < count; ++i) {
        item.addBindValue(i + 1);
        item.addBindValue(i % pages + 1);
        item.addBindValue(benchTextSource(i));
        item.addBindValue(i * 37 % 700);
        item.addBindValue(i * 53 % 600);
        item.addBindValue(QStringLiteral("text%1").arg(i + 1));
        if (!item.exec())
            return false;
    }
    return true;
}

// What the marking script reads through "theobj" in the baseline's page.
class BenchReplaceObject : public QObject
{
    Q_OBJECT

public:
    QString from;
    QString to;
    QString mark = QStringLiteral("qT0");

public slots:
    QString filtrText() const { return from; }
    QString commentMark() const { return mark; }
    int replaceMode() const { return 1; }
    QString replaceNewText() const { return to; }
};

// Every occurrence in the text nodes replaced, whatever its case (the
// title's styles forbid a selection, so no search through window.find).
const char benchReplaceScript[]
    = "(function(){var f=theobj.filtrText(),t=theobj.replaceNewText(),n=0;"
      "var re=new RegExp(f.replace(/[.*+?^${}()|[\\]\\\\]/g,'\\\\$&'),'gi');"
      "var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT,null,false);"
      "for(var x=w.nextNode();x;x=w.nextNode()){var v=x.nodeValue.replace(re,function(){++n;return t;});"
      "if(v!=x.nodeValue)x.nodeValue=v;}document.normalize();return n;})()";

QString benchPositionScript(int width)
{
    QFile file(QStringLiteral(":/script/resources/script/pos_words.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()) + QStringLiteral("\npos_words(%1);0").arg(width);
}

// The floor: per item one load with the styles in the head, the marking
// replacement, the source serialised, the words positioned, the positioned form
// serialised, one UPDATE; all in one savepoint.
struct BenchBaseline
{
    QWebPage page;
    BenchReplaceObject object;
    QString styles;
    QString positionScript = benchPositionScript(300);

    explicit BenchBaseline(const QString &folder)
    {
        vq::isolateWebPage(&page, {folder});
        vq::switchOffPageScripts(&page);
        page.setPreferredContentsSize(QSize(300, 1));
    }

    int run(QSqlDatabase db, const QList<vq::BulkTextReplace::Candidate> &items)
    {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SAVEPOINT bench_baseline;"));
        QSqlQuery update(db);
        update.prepare(QStringLiteral("update items set src = ?, src2 = ? where id = ?;"));
        const QString styleElement = QStringLiteral("<style>") + styles + QStringLiteral("</style>");
        int written = 0;
        for (const vq::BulkTextReplace::Candidate &item : items) {
            QString html = item.source;
            html.prepend(QStringLiteral("<html><head>") + styleElement + QStringLiteral("</head><body>"));
            vq::loadHtmlAndWait(page, html, 10000);
            QWebFrame *frame = page.mainFrame();
            // The window object is there only while scripts are on.
            page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
            frame->addToJavaScriptWindowObject(QStringLiteral("theobj"), &object);
            const int found = frame->evaluateJavaScript(QLatin1String(benchReplaceScript)).toInt();
            page.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
            if (found < 1)
                continue;
            QString src = frame->toHtml();
            src.remove(styleElement);
            vq::runOwnScript(&page, positionScript);
            QString src2 = frame->toHtml();
            src2.remove(styleElement);
            update.addBindValue(src);
            update.addBindValue(src2);
            update.addBindValue(item.id);
            if (update.exec())
                ++written;
        }
        query.exec(QStringLiteral("RELEASE bench_baseline;"));
        return written;
    }
};

struct BenchSizeResult
{
    double program = -1;
    double baseline = -1;
    double search = -1;
    double layout = -1;
    bool allReplaced = false;
    int sameRows = 0;
};

// The items whose src and src2 are the same on both connections.
int benchSameRows(QSqlDatabase program, QSqlDatabase floor, int count)
{
    QSqlQuery a(program);
    QSqlQuery b(floor);
    a.prepare(QStringLiteral("select src, src2 from items where id = ?;"));
    b.prepare(QStringLiteral("select src, src2 from items where id = ?;"));
    int same = 0;
    for (int id = 1; id <= count; ++id) {
        a.addBindValue(id);
        b.addBindValue(id);
        if (a.exec() && b.exec() && a.next() && b.next() && a.value(0).toString() == b.value(0).toString()
            && a.value(1).toString() == b.value(1).toString())
            ++same;
    }
    return same;
}

BenchSizeResult benchSize(const QString &folder, int count)
{
    BenchSizeResult result;
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/bench.vq");
    const QString plainPath = folder + QStringLiteral("/plain.vq");
    const QString connection = QStringLiteral("bench_bulk_replace");
    const int pages = (count + benchItemsPerPage - 1) / benchItemsPerPage;
    if (!benchOpenTitleWithPages(path, connection, pages) || !benchAddTextItems(connection, count)
        || !benchCommitTitle(connection) || !QFile::copy(path, plainPath)) {
        QTextStream(stderr) << "could not make the title\n";
        return result;
    }
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        QTextStream(stderr) << "could not open the title\n";
        return result;
    }
    vq::openTitle = &title;
    QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_plain"));
    plain.setDatabaseName(plainPath);
    plain.open();
    QSqlQuery(plain).exec(QStringLiteral("BEGIN IMMEDIATE;"));
    BenchBaseline baseline(folder);
    baseline.styles = title.styles();

    QSet<int> ids;
    for (int i = 1; i <= count; ++i)
        ids.insert(i);
    QList<double> programTimes;
    QList<double> plainTimes;
    QList<double> probeTimes;
    result.allReplaced = true;
    for (int round = 0; round < benchReplaceRounds; ++round) {
        // Each round turns the text back, so that every round finds them all.
        const QString from = round % 2 == 0 ? QStringLiteral("svět") : QStringLiteral("mír");
        const QString to = round % 2 == 0 ? QStringLiteral("mír") : QStringLiteral("svět");
        const QList<vq::BulkTextReplace::Candidate> candidates = vq::BulkTextReplace::candidatesOf(ids);

        QElapsedTimer timer;
        timer.start();
        vq::BulkTextReplace replace(from);
        replace.probe(candidates);
        probeTimes << timer.nsecsElapsed() / 1e6 / count;
        const vq::BulkTextReplace::Outcome outcome = replace.replaceTaken(to, nullptr);
        programTimes << timer.nsecsElapsed() / 1e6 / count;
        result.allReplaced = result.allReplaced && outcome == vq::BulkTextReplace::Replaced
                             && replace.takenCount() == count;

        baseline.object.from = from;
        baseline.object.to = to;
        timer.restart();
        const int written = baseline.run(plain, candidates);
        plainTimes << timer.nsecsElapsed() / 1e6 / count;
        if (written != count)
            result.allReplaced = false;
    }
    // The share of the positioned words: getSrc2 alone over the same texts.
    const QList<vq::BulkTextReplace::Candidate> stored = vq::BulkTextReplace::candidatesOf(ids);
    QElapsedTimer layoutTimer;
    layoutTimer.start();
    for (const vq::BulkTextReplace::Candidate &item : stored)
        vq::VarnelFile::getSrc2(300, item.source);
    result.layout = layoutTimer.nsecsElapsed() / 1e6 / count;
    result.sameRows = benchSameRows(*title.database, plain, count);
    vq::openTitle = nullptr;
    QSqlQuery(plain).exec(QStringLiteral("ROLLBACK;"));
    plain.close();
    plain = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_plain"));
    result.program = benchOf(programTimes).median;
    result.baseline = benchOf(plainTimes).median;
    result.search = benchOf(probeTimes).median;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    bool allReplaced = true;
    QList<double> perItem;
    for (int count : benchReplaceSizes) {
        const BenchSizeResult r = benchSize(dir.filePath(QStringLiteral("size%1").arg(count)), count);
        allReplaced = allReplaced && r.allReplaced;
        perItem << r.program;
        out << "bulk replacement in " << count << " text items: program " << QString::number(r.program, 'f', 2)
            << " ms per item (the search alone " << QString::number(r.search, 'f', 2)
            << ", the positioned words alone " << QString::number(r.layout, 'f', 2) << "), one reused page with the styles, positioned words and UPDATEs "
            << QString::number(r.baseline, 'f', 2) << " ms per item, ratio "
            << QString::number(r.program / r.baseline, 'f', 2)
            << (r.allReplaced ? "" : " (not every item was replaced!)") << "; rows the same as the program's: "
            << r.sameRows << " of " << count << "\n";
        out.flush();
    }
    const BenchTimes spread = benchOf(perItem);
    double most = 0;
    for (double v : perItem)
        most = std::max(most, v);
    out << "program time per item over the sizes: from " << QString::number(spread.best, 'f', 2) << " to "
        << QString::number(most, 'f', 2) << " ms (" << QString::number((most / spread.best - 1) * 100, 'f', 0)
        << " % above the least)\n";
    return allReplaced ? 0 : 1;
}

#include "bench_bulk_replace.moc"
