// Ten pages of the demo title printed from "Tisk..." to a PDF file, in the
// main window: four of them wait for their web views to be quiet for a
// second, and the pages printed next load while one is printed, so that
// those seconds pass side by side. The time in ms against four quiet
// seconds one after another, and their ratio (below 1: the waits overlap).

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include "BenchPictures.h"
#include "BenchTiming.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int pagePrintRounds = 3;
const int pagePrintPages = 10;

// Copies a page of the open title, with its items, to the end of the title.
bool appendPageCopy(int sourceId, int newId, int ord)
{
    if (!vqtest::addPage(newId, ord, 0, false, QString()))
        return false;
    const QSqlRecord record = QSqlDatabase::database().record(QStringLiteral("items"));
    QStringList columns;
    QStringList values;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        if (name == QLatin1String("id"))
            continue;
        columns << QLatin1Char('"') + name + QLatin1Char('"');
        values << (name == QLatin1String("pg_id") ? QStringLiteral("?") : QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return vqtest::execSql(QStringLiteral("insert into items(%1) select %2 from items where pg_id = ?;")
                               .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                           {newId, sourceId})
           >= 0;
}

// One print of every page to the file: its time in ms, -1 when no file came.
double printRound(vq::MainWindow *window, const QString &pdf)
{
    QFile::remove(pdf);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return 0;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->setPrintRange(QAbstractPrintDialog::AllPages);
        return 1;
    });
    QElapsedTimer timer;
    timer.start();
    window->formAction("actionPrint")->trigger();
    const double ms = timer.nsecsElapsed() / 1e6;
    return QFileInfo(pdf).size() > 0 ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    vq::loadPreferences();
    const QString path = dir.filePath(QStringLiteral("demo/DEMO.vq"));
    QString err;
    QString problem;
    if (vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, &err, &problem)
        != 0) {
        out << "make-demo-title failed: " << err << problem << "\n";
        return 1;
    }
    vq::MainWindow *window = vq::MainWindow::instance();
    window->show();
    QString opened = path;
    if (!window->openTitleFile(opened, nullptr, 0, 0, true) || !vq::openTitle) {
        out << "the demo title did not open\n";
        return 1;
    }
    vq::VarnelFile *title = vq::openTitle;
    const int pictures = title->pageIdByOrd(3);
    while (title->pageCount() < pagePrintPages) {
        if (!appendPageCopy(pictures, 1000 + title->pageCount(), title->pageCount() + 1)) {
            out << "no page could be added\n";
            return 1;
        }
        title->reloadPageCache();
    }
    QList<double> rounds;
    for (int round = 0; round < pagePrintRounds; ++round) {
        const double ms = printRound(window, dir.filePath(QStringLiteral("tisk.pdf")));
        if (ms < 0) {
            out << "no PDF file\n";
            return 1;
        }
        rounds << ms;
    }
    const BenchTimes t = benchOf(rounds);
    const double serial = 4.0 * vq::VarnelScene::webViewQuietMs;
    out << pagePrintPages << " pages printed to PDF: " << QString::number(t.median, 'f', 1) << " ms (best "
        << QString::number(t.best, 'f', 1) << "); four quiet seconds one after another " << serial
        << " ms; ratio " << QString::number(t.median / serial, 'f', 3) << "\n";
    return 0;
}
