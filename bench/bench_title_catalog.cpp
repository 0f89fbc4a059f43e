// The title catalogue of 1,250, 5,000 and 20,000 titles: the server's answer
// read, sorted and made into table rows (through the loopback fake web
// service), then shown with its rows built. Beside it, in the same run, the floor: python3
// splitting and sorting the same text, plus the same list put into the same
// model and view (TitleCatalogModel, TitleCatalogTV) in one go: the row
// heights, the hidden separator rows and one button a title, with the
// view's repaints held until the end. Nothing less shows the same table;
// the floor makes no labels, icon downloads or install checks. Ratio of the
// program to the floor, and the rebuild of the shown rows as a share of a
// 16.7 ms frame, with the time per title at each size. Before each timed
// part the events left by the one before are delivered and the deferred
// deletions done, so neither side pays for the other's leftovers. Runs with
// a home and settings folder of its own.

#include "BenchMedian.h"
#include "FakeWsService.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/CenterWidget.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogTV.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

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

const char *const benchCatalogPython = R"(
import re, sys, time
text = sys.stdin.read()
start = time.perf_counter()
head = re.compile(r'^<!-- (-?\d+):(.*?) -->')
rows = []
for piece in text.split('#'):
    if not piece:
        continue
    f = piece.split('|')
    if len(f) < 11 or not re.match(r'^2[0-9]{7}$', f[3]) or f[4] not in ('0', '1'):
        sys.exit(1)
    m = head.match(f[2])
    grade, subject, desc = (int(m.group(1)), m.group(2), f[2][m.end():]) if m else (0, '', f[2])
    rows.append((grade == 0, grade, subject == '', subject.lower(), f[1].lower(), f[6], f[3], f[7].split(',')[0], desc))
rows.sort()
print(time.perf_counter() - start, len(rows))
)";

// What the rounds before left in the event queue is delivered first.
void benchCatalogCleanEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double benchCatalogPythonRound(const QString &text, int count)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(benchCatalogPython)});
    python.write(text.toUtf8());
    python.closeWriteChannel();
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return -1;
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    return answer.value(1).toInt() == count ? answer.value(0).toDouble() : -1;
}

// The same list into the same model and view, filled in one go.
double benchCatalogFillFloor(vq::TitleCatalog *catalogue)
{
    QElapsedTimer timer;
    timer.start();
    vq::TitleCatalogTV view(catalogue);
    vq::TitleCatalogModel model(catalogue->rows, catalogue->titleCount);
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
        QList<double> pythonTimes;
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
            const double python = benchCatalogPythonRound(text, titles);
            if (python < 0) {
                out << "python3 failed\n";
                return 1;
            }
            pythonTimes << python;
        }
        const double read = benchMedian(readTimes);
        const double python = benchMedian(pythonTimes);
        const double rows = benchMedian(rowTimes);
        const double fill = benchMedian(fillTimes);
        out << "catalogue of " << titles << " titles, median of " << benchCatalogRounds << " rounds\n";
        out << "  read, sort, rows and shown (with the loopback query): " << read * 1000 << " ms = "
            << read * 1e6 / titles << " us a title\n";
        out << "  floor: python3 split and sort of the same text:       " << python * 1000 << " ms\n";
        out << "  floor: the same model and view filled in one go:      " << fill * 1000 << " ms\n";
        out << "  floor in all: " << (python + fill) * 1e6 / titles << " us a title\n";
        out << "  ratio to the floor: " << read / (python + fill) << "\n";
        out << "  updateRows: " << rows * 1000 << " ms = " << rows * 1000 / benchCatalogFrameMs << " frames of "
            << benchCatalogFrameMs << " ms\n";
        out.flush();
    }
    return 0;
}
