// Rebuilding the preview dock's media tab for a title of 500 pictures whose
// thumbnails the tab already holds, beside the rows it reads fetched by
// Python's sqlite3 module, with the ratio printed.

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/MediaPreview.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The number of pictures made, and also the count that both the tab and the Python script must
// arrive at.
const int benchMedia = 500;
const int benchRounds = 7;

// The Python side: the tab's reads, one statement per page and media type.
const char *const benchMediaPython = R"PY(
import sqlite3, sys, time
path, rounds, expected = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
types = ['image', 'timeline', 'audio', 'video', 'video2']
times = []
for r in range(rounds):
    db = sqlite3.connect(path, isolation_level=None)
    start = time.perf_counter()
    pages = [row[0] for row in db.execute('select id from pages order by ord')]
    count = 0
    for page in pages:
        for t in types:
            count += len(db.execute('select * from items where 1=1 and pg_id = ? and type = ? order by id',
                                    (page, t)).fetchall())
    times.append(time.perf_counter() - start)
    assert count == expected, count
    db.close()
times.sort()
print('%.9f %.9f' % (times[len(times) // 2], times[0]))
)PY";

// A title of two pages with 500 small pictures (files included) on the first.
bool benchGenerate(const QString &folder, const QString &path)
{
    // The second page stays without items, yet the Python side still runs its five statements for
    // it, ten item statements a round in all.
    if (!benchOpenTitleWithPages(path, QStringLiteral("bench-media"), 2))
        return false;
    if (!QDir().mkpath(folder + QStringLiteral("/images")))
        return false;
    {
        // Passing false fetches the connection by name without opening it. The enclosing block
        // ends the query and this handle before benchCommitTitle is given the same connection.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-media"), false);
        QSqlQuery item(db);
        // Prepared once and run for each picture; the four values must be bound in the order src,
        // name, left, top.
        item.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, name, left, top, width, height, "
                                    "layer) values(1, 'image', ?, 'Y', ?, ?, ?, 64, 48, 1);"));
        for (int n = 0; n < benchMedia; ++n) {
            const QString file = QStringLiteral("images/m%1.png").arg(n);
            QImage picture(64, 48, QImage::Format_RGB32);
            // Each channel wraps at 256, so picture 300 gets (44, 52, 60), the same as picture 44.
            // Colours repeat but file names do not.
            picture.fill(qRgb(n % 256, (n * 7) % 256, (n * 13) % 256));
            if (!picture.save(folder + QLatin1Char('/') + file))
                return false;
            item.addBindValue(file);
            item.addBindValue(QStringLiteral("Obrázek %1").arg(n));
            // The remainders keep left below 900 and top below 700; picture 300 lands at 300, 400.
            item.addBindValue(n * 7 % 900);
            item.addBindValue(n * 13 % 700);
            if (!item.exec())
                return false;
        }
    }
    return benchCommitTitle(QStringLiteral("bench-media"));
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    // The same folder that benchGenerate writes images/ into, since the items store their src
    // relative to it.
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!benchGenerate(dir.path(), path)) {
        out << "generating the title failed\n";
        return 1;
    }
    vq::MainWindow *window = vq::MainWindow::instance();
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen()) {
        out << "opening the title failed\n";
        return 1;
    }
    vq::openTitle = title;
    window->resize(1280, 960);
    window->show();
    // Lets the events queued by resizing and showing the window run now, so they do not fall into
    // the timed rebuilds.
    QCoreApplication::processEvents();
    vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(window);
    // A missing dock also leaves media null, so the one check below covers both cases.
    vq::MediaPreview *media = dock ? dock->findChild<vq::MediaPreview *>() : nullptr;
    if (!media) {
        out << "the dock has no media tab\n";
        return 1;
    }
    // The whole title, every type.
    if (auto *all = media->findChild<QRadioButton *>(QStringLiteral("rbAll")))
        all->setChecked(true);
    // Untimed preparation: the entries are listed and every thumbnail is loaded directly, so that
    // the timed rebuilds have thumbnails to keep.
    media->refresh(true);
    for (int i = 0; i < media->entries().size(); ++i)
        media->loadThumbnail(i);
    // With any other count the tab and the Python script, which asserts the same number, would be
    // timed on different work.
    if (media->entries().size() != benchMedia) {
        out << "the tab lists " << media->entries().size() << " entries\n";
        return 1;
    }

    QList<double> rebuild;
    for (int r = 0; r < benchRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        media->refresh(false);
        rebuild << timer.nsecsElapsed() / 1e9;
        // Looked at after the time is stored, so the check costs the measurement nothing. A
        // rebuild that starts loading thumbnails ends the run, as it would no longer measure the
        // case meant here.
        if (media->isLoadingThumbnails()) {
            out << "thumbnails were made again instead of kept\n";
            return 1;
        }
    }
    // The arguments arrive in the script as path, rounds and expected count. It reads the same
    // title file and prints its median and best in seconds, the unit rebuild is kept in; of seven
    // sorted times the median is the fourth.
    const BenchTimes python = benchRunPython(benchMediaPython,
                                             {path, QString::number(benchRounds), QString::number(benchMedia)}, 300000);
    // A negative median marks a failed Python run, so no ratio is printed.
    if (python.median < 0)
        return 1;
    benchLine(out, QStringLiteral("media tab of %1 pictures rebuilt").arg(benchMedia), benchOf(rebuild), python);
    return 0;
}
