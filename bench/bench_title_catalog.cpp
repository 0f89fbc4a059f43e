// The title catalogue of 1,250, 5,000 and 20,000 titles: the server's answer
// read, sorted and made into table rows (through the loopback fake web
// service), then shown with its rows built. Beside it, in the same run, the
// floor: the same text split, checked and sorted in this process into the
// program's order (grade, subject, name, action, date, code; the texts by
// the system locale's collation keys, each made once; the bench checks that
// the order is the program's), plus the same list put into the same model
// and view (TitleCatalogModel, TitleCatalogTV) in one go: the view's style
// sheet (which styles every button, so the pixels need it) set before the
// rows, the row heights, the hidden separator rows and one button a title,
// with the view's repaints held until the end and the view shown once they
// are all in. Nothing less shows the same table; the floor makes no labels,
// icon downloads or install checks. Ratio of the program to the floor, and
// the rebuild of the shown rows as a share of a 16.7 ms frame, with the time
// per title at each size. Before each timed part the events left by the one
// before are delivered and the deferred deletions done, so neither side pays
// for the other's leftovers. Runs with a home and settings folder of its
// own.

#include "BenchMedian.h"
#include "FakeWsService.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/CenterWidget.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogTV.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const int benchCatalogSizes[] = {1250, 5000, 20000};
const int benchCatalogRounds = 5;
const double benchCatalogFrameMs = 16.7;

const char *const benchCatalogSubjects[] = {"", "Matematika", "Čeština", "Fyzika", "Zeměpis", "Dějepis"};

QString benchCatalogText(int count)
{
    QRandomGenerator random(4711);
    QStringList records;
    for (int i = 0; i < count; ++i) {
        const int grade = int(random.bounded(11)) - 1;
        const QString subject = QString::fromUtf8(benchCatalogSubjects[random.bounded(6)]);
        const QString description = grade == 0 ? QStringLiteral("Popis %1").arg(i)
                                               : QStringLiteral("<!-- %1:%2 -->Popis %3").arg(grade).arg(subject).arg(i);
        records << QStringList{QStringLiteral("f%1/t%1.zip").arg(i), QStringLiteral("Titul %1").arg(random.bounded(3000)),
                               description, QStringLiteral("2024%1").arg(1000 + random.bounded(1200)),
                               QStringLiteral("1"), QString(), QStringLiteral("Akce %1").arg(i % 7),
                               QStringLiteral("K%1,x").arg(i), QString(), QString(),
                               random.bounded(10) == 0 ? QStringLiteral("DB") : QString()}
                       .join(QLatin1Char('|'));
    }
    return records.join(QLatin1Char('#'));
}

// One title as the floor reads it: what the order and the table use.
struct BenchCatalogRecord
{
    QString path;
    QString name;
    QString description;
    QString action;
    QString date;
    QString code;
    QString subject;
    QString kind;
    int grade = 0;
};

// A record's texts' collation keys, made once for the sort.
struct BenchCatalogKeys
{
    QCollatorSortKey subject;
    QCollatorSortKey name;
    QCollatorSortKey action;
};

bool benchCatalogDateOk(const QString &date)
{
    if (date.size() != 8 || date.at(0) != QLatin1Char('2'))
        return false;
    for (const QChar c : date) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "<!-- grade:subject -->description", as the server marks a title's grade.
void benchCatalogHeader(const QString &text, BenchCatalogRecord &record)
{
    const int close = text.startsWith(QLatin1String("<!-- ")) ? text.indexOf(QLatin1String(" -->"), 5) : -1;
    const int colon = close > 0 ? text.indexOf(QLatin1Char(':'), 5) : -1;
    if (colon < 0 || colon > close) {
        record.description = text;
        return;
    }
    bool ok = false;
    record.grade = text.midRef(5, colon - 5).toInt(&ok);
    if (!ok || record.grade < -1)
        record.grade = 0;
    record.subject = text.mid(colon + 1, close - colon - 1);
    record.description = text.mid(close + 4);
}

// The floor's read and sort: the records in the program's order, empty when
// the text is refused. Its time in *seconds.
std::vector<BenchCatalogRecord> benchCatalogFloorSort(const QString &text, double *seconds)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<BenchCatalogRecord> records;
    for (const QStringRef &piece : text.splitRef(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const QVector<QStringRef> f = piece.split(QLatin1Char('|'));
        if (f.size() < 11 || !benchCatalogDateOk(f.at(3).toString())
            || (f.at(4) != QLatin1String("0") && f.at(4) != QLatin1String("1")))
            return {};
        BenchCatalogRecord record;
        record.path = f.at(0).toString();
        record.name = f.at(1).toString();
        benchCatalogHeader(f.at(2).toString(), record);
        record.date = f.at(3).toString();
        record.action = f.at(6).toString();
        record.code = f.at(7).split(QLatin1Char(',')).value(0).toString();
        record.kind = f.at(10).toString();
        records.push_back(record);
    }
    const QCollator collator{QLocale::system()};
    std::vector<BenchCatalogKeys> keys;
    keys.reserve(records.size());
    for (const BenchCatalogRecord &record : records)
        keys.push_back({collator.sortKey(record.subject), collator.sortKey(record.name), collator.sortKey(record.action)});
    std::vector<int> order(records.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[size_t(i)] = i;
    const auto before = [&](int a, int b) {
        const BenchCatalogRecord &x = records[size_t(a)];
        const BenchCatalogRecord &y = records[size_t(b)];
        if (x.grade != y.grade)
            return x.grade != 0 && (y.grade == 0 || x.grade < y.grade);
        if (x.subject.isEmpty() != y.subject.isEmpty())
            return y.subject.isEmpty();
        for (const int r : {keys[size_t(a)].subject.compare(keys[size_t(b)].subject),
                            keys[size_t(a)].name.compare(keys[size_t(b)].name),
                            keys[size_t(a)].action.compare(keys[size_t(b)].action), QString::compare(x.date, y.date),
                            QString::compare(x.code, y.code)}) {
            if (r != 0)
                return r < 0;
        }
        return false;
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<BenchCatalogRecord> sorted;
    sorted.reserve(records.size());
    for (const int i : order)
        sorted.push_back(std::move(records[size_t(i)]));
    *seconds = timer.nsecsElapsed() / 1e9;
    return sorted;
}

// True when the floor's order is the program's.
bool benchCatalogSameOrder(const std::vector<BenchCatalogRecord> &floor, const vq::TitleCatalog &catalogue)
{
    if (int(floor.size()) != catalogue.titleCount)
        return false;
    for (int i = 0; i < catalogue.titleCount; ++i) {
        if (floor[size_t(i)].path != catalogue.rows[i]->catalogPath)
            return false;
    }
    return true;
}

// What the rounds before left in the event queue is delivered first.
void benchCatalogCleanEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same list into the same model and view, filled in one go.
double benchCatalogFillFloor(vq::TitleCatalog *catalogue)
{
    QElapsedTimer timer;
    timer.start();
    vq::TitleCatalogTV view(catalogue);
    vq::TitleCatalogModel model(catalogue->rows, catalogue->titleCount);
    view.setStyleSheet(QStringLiteral("padding: 2px; vertical-align: top;"));
    view.setUpdatesEnabled(false);
    view.setModel(&model);
    static const int heights[4] = {4, 65, 4, 5};
    for (int row = 0; row < model.rowCount(); ++row) {
        view.setRowHeight(row, heights[row % 4]);
        if (row % 2 == 0)
            view.setRowHidden(row, true);
    }
    for (int k = 0; k < catalogue->titleCount; ++k)
        view.setIndexWidget(model.index(4 * k + 1, 6),
                            new vq::CenterWidget(new QPushButton(QStringLiteral("   Stáhnout   ")), false, nullptr));
    view.setUpdatesEnabled(true);
    view.show();
    const double spent = timer.nsecsElapsed() / 1e9;
    view.setModel(nullptr);
    return spent;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir box;
    if (!box.isValid())
        return 1;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString path = box.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(path);
        qputenv(name, path.toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    vq::loadPreferences();
    vq::MainWindow::instance();
    vqtest::FakeWsService service;
    if (!service.start())
        return 1;
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    for (const int titles : benchCatalogSizes) {
        const QString text = benchCatalogText(titles);
        vq::GenericResult answer;
        answer.str = text;
        service.answerRecords({answer});
        QList<double> readTimes;
        QList<double> rowTimes;
        QList<double> sortTimes;
        QList<double> fillTimes;
        for (int r = 0; r < benchCatalogRounds; ++r) {
            benchCatalogCleanEvents();
            bool ok = false;
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<vq::TitleCatalog> catalogue(
                new vq::TitleCatalog(ok, nullptr, vq::TitleCatalog::LibraryLookup()));
            const double read = timer.nsecsElapsed() / 1e9;
            if (!ok || catalogue->titleCount != titles) {
                out << "the catalogue was not read\n";
                return 1;
            }
            timer.restart();
            catalogue->show();
            const double shown = timer.nsecsElapsed() / 1e9;
            timer.restart();
            catalogue->rebuildRows();
            rowTimes << timer.nsecsElapsed() / 1e9;
            readTimes << read + shown;
            benchCatalogCleanEvents();
            fillTimes << benchCatalogFillFloor(catalogue.get());
            double sortTime = 0;
            if (!benchCatalogSameOrder(benchCatalogFloorSort(text, &sortTime), *catalogue)) {
                out << "the floor's order is not the program's\n";
                return 1;
            }
            sortTimes << sortTime;
        }
        const double read = benchMedian(readTimes);
        const double sorting = benchMedian(sortTimes);
        const double rows = benchMedian(rowTimes);
        const double fill = benchMedian(fillTimes);
        out << "catalogue of " << titles << " titles, median of " << benchCatalogRounds << " rounds\n";
        out << "  read, sort, rows and shown (with the loopback query): " << read * 1000 << " ms = "
            << read * 1e6 / titles << " us a title\n";
        out << "  floor: split, check and sort of the same text:        " << sorting * 1000 << " ms\n";
        out << "  floor: the same model and view filled in one go:      " << fill * 1000 << " ms\n";
        out << "  floor in all: " << (sorting + fill) * 1e6 / titles << " us a title\n";
        out << "  ratio to the floor: " << read / (sorting + fill) << "\n";
        out << "  updateRows: " << rows * 1000 << " ms = " << rows * 1000 / benchCatalogFrameMs << " frames of "
            << benchCatalogFrameMs << " ms\n";
        out.flush();
    }
    return 0;
}
