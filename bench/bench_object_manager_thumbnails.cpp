// One page of the object manager with 20 picture rows (800 x 600 files in the
// title) shown until the thumbnail queue has built every thumbnail, against
// reading and scaling the same 20 files with QImage::scaled in the same run.
// Prints both times and the ratio.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "lists/PixmapLabel.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int thumbBenchPictures = 20;
const int thumbBenchRounds = 7;

// Writes the pictures under folder/images and inserts one item row for each. The rows hold the
// relative name, such as images/t0.png, while files collects the full paths for the scaling half.
// The first failure returns false and leaves files partly filled.
bool thumbBenchGenerate(const QString &folder, const QString &path, QStringList &files)
{
    const QString connection = QStringLiteral("bench-thumbnails");
    if (!benchOpenTitleWithPages(path, connection, 1) || !QDir().mkpath(folder + QStringLiteral("/images")))
        return false;
    {
        // The inner block ends the query's life before benchCommitTitle gets the connection, so no
        // live statement remains on it.
        QSqlQuery item(QSqlDatabase::database(connection, false));
        item.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer) "
                                    "values(1, 'image', ?, ?, ?, 10, 80, 60, 1);"));
        for (int n = 0; n < thumbBenchPictures; ++n) {
            const QString file = QStringLiteral("images/t%1.png").arg(n);
            QImage picture(800, 600, QImage::Format_RGB32);
            // The file number n enters the red and blue channels, so the pictures differ: the top
            // left pixel has red 0 in t0 and 19 * 11 = 209 in t19.
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb((x + n * 11) % 256, (y * 3) % 256, (x * y + n) % 256));
            if (!picture.save(folder + QLatin1Char('/') + file))
                return false;
            files << folder + QLatin1Char('/') + file;
            // Values bind by position, so the order must stay src, name, left. After exec the next
            // addBindValue starts again at the first placeholder.
            item.addBindValue(file);
            item.addBindValue(QStringLiteral("Obrázek %1").arg(n));
            item.addBindValue(n * 30);
            if (!item.exec())
                return false;
        }
    }
    return benchCommitTitle(connection);
}

// Counts the slots whose cell in column 3 holds a PixmapLabel. An empty cell or another kind of
// widget fails the cast and is not counted.
int thumbBenchReady(vq::ShowMediaList &list)
{
    int ready = 0;
    for (int s = 0; s < vq::ShowMediaList::slotCount; ++s)
        if (dynamic_cast<vq::PixmapLabel *>(list.tableView()->indexWidget(list.listModel()->index(s, 3))))
            ++ready;
    return ready;
}

} // namespace

int main(int argc, char **argv)
{
    // Must run before QApplication is constructed, which picks the platform plugin. A platform set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    QStringList files;
    if (!thumbBenchGenerate(dir.path(), path, files)) {
        out << "generating the title failed\n";
        return 1;
    }
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        out << "opening the title failed\n";
        return 1;
    }
    vq::openTitle = &title;

    QList<double> pageTimes;
    QList<double> scaleTimes;
    int listed = 0;
    {
        // The inner block destroys the list while openTitle still points to the title.
        vq::ShowMediaList list(false, 1, -1, -1);
        list.resize(1024, 520);
        list.show();
        QCoreApplication::processEvents();
        list.load(true, false, false);
        listed = list.listedRows().size();
        // With fewer rows the wait below could not reach its target and would run to its time
        // limit.
        if (listed != thumbBenchPictures) {
            out << "the list shows " << listed << " rows\n";
            return 1;
        }
        for (int round = 0; round < thumbBenchRounds; ++round) {
            // Empty cells first: the page shown again builds every thumbnail.
            for (int s = 0; s < vq::ShowMediaList::slotCount; ++s)
                list.tableView()->setIndexWidget(list.listModel()->index(s, 3), nullptr);
            QElapsedTimer timer;
            timer.start();
            list.showPage();
            // Thumbnails arrive through the event loop, so it has to be pumped here. After 60
            // seconds the loop gives up, and the check below reports the shortfall.
            while (thumbBenchReady(list) < thumbBenchPictures && timer.elapsed() < 60000)
                QCoreApplication::processEvents();
            pageTimes << timer.nsecsElapsed() / 1e9;
            if (thumbBenchReady(list) < thumbBenchPictures) {
                out << "only " << thumbBenchReady(list) << " thumbnails were built\n";
                return 1;
            }
            timer.restart();
            // An unreadable file gives a null image that adds 0, so the sum is zero only when no
            // file could be scaled.
            qint64 pixels = 0;
            for (const QString &file : qAsConst(files)) {
                // Expanding from a width of 1 lets the height decide: 800 x 600 becomes 85 x 64.
                // Reading and decoding the file are part of the measured time.
                const QImage scaled = QImage(file).scaled(1, 64, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                pixels += qint64(scaled.width()) * scaled.height();
            }
            scaleTimes << timer.nsecsElapsed() / 1e9;
            if (pixels == 0)
                return 1;
        }
    }
    vq::openTitle = nullptr;
    const BenchTimes page = benchOf(pageTimes);
    const BenchTimes scale = benchOf(scaleTimes);
    // Times are kept in seconds and printed in milliseconds. The ratio divides the medians, so 30
    // ms against 20 ms prints 1.50, and above 1 the page is the slower side.
    out << "showPage of " << listed << " picture rows with thumbnails through the queue: "
        << QString::number(page.median * 1000, 'f', 2) << " ms (best " << QString::number(page.best * 1000, 'f', 2)
        << "), QImage::scaled of the same files " << QString::number(scale.median * 1000, 'f', 2) << " ms (best "
        << QString::number(scale.best * 1000, 'f', 2) << "), ratio "
        << QString::number(page.median / scale.median, 'f', 2) << "\n";
    return 0;
}
