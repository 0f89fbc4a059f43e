// One page of ten previews of the game-2 configurator's item table, filled
// from a page of 500 picture items, against loading the same ten pictures
// with QImageReader at the same height in the same run; prints both times
// and the ratio.

#include "BenchMedian.h"
#include "BenchPictures.h"
#include "BenchTitle.h"

#include "games/game2/Game2Dialog.h"
#include "games/game2/Game2DialogItem.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Builds a temporary title and a matching game configuration, opens Game2Dialog on them and times
// one page change against ten direct picture loads. g2bFillPage writes the pictures and rows. main
// then commits, sets the document folder and openTitle, writes the configuration and only then
// creates the dialog. Rows and configuration share the snap_mark numbers 1 to 500. A failed step
// or an incomplete page ends with exit code 1 before any figure is printed.
const int g2bItems = 500;
const int g2bRounds = 9;
const int g2bPage = 17;   // items 171 to 180

QString g2bPicture(int i)
{
    return QStringLiteral("images/b%1.png").arg(i);
}

// The connection must already be open, because database() is told not to open it, and the folder
// must already contain images/. The first picture or insert that fails ends the fill with false,
// without undoing earlier rows.
bool g2bFillPage(const QString &connection, const QString &folder)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery item(db);
    if (!item.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer, "
                                     "region, home, snap_mark, created_by, sync_id) values(?, 1, 'image', ?, ?, ?, "
                                     "80, 60, 1, '', 0, ?, 'autor', ?);")))
        return false;
    for (int i = 1; i <= g2bItems; ++i) {
        if (!writeBenchPicture(folder + QLatin1Char('/') + g2bPicture(i), 320, 240, i, 7, 4))
            return false;
        // The six values are bound by position as id, src, left, top, snap_mark and sync_id, so a
        // change to the column list must be matched here.
        item.addBindValue(i);
        item.addBindValue(g2bPicture(i));
        // The modulo keeps left below 980 and top below 700: item 500 lands at 1000 % 980 = 20 and
        // 1500 % 700 = 100.
        item.addBindValue(i * 2 % 980);
        item.addBindValue(i * 3 % 700);
        item.addBindValue(i);
        item.addBindValue(QStringLiteral("g2b%1").arg(i));
        if (!item.exec())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    const QString connection = QStringLiteral("bench_game2");
    // The chain stops at the first failure and its order matters: folders before pictures, inserts
    // before the commit.
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("images"))
        || !QDir(dir.path()).mkpath(QStringLiteral("swf/hra")) || !benchOpenTitleWithPages(path, connection, 1)
        || !g2bFillPage(connection, dir.path()) || !benchCommitTitle(connection)) {
        QTextStream(stderr) << "could not make the title\n";
        return 1;
    }
    vq::titlecontext::setDocFolder(dir.path(), 0);
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        QTextStream(stderr) << "could not open the title\n";
        return 1;
    }
    vq::openTitle = &title;
    const QDir folder(dir.filePath(QStringLiteral("swf/hra")));
    QString xml = QStringLiteral("<game type=\"find\"><items>");
    for (int i = 1; i <= g2bItems; ++i)
        xml += QStringLiteral("<item snap_mark=\"%1\" value=\"v%1\" move_layer=\"false\" />").arg(i);
    xml += QStringLiteral("</items></game>");
    QFile file(folder.filePath(QStringLiteral("game2_config.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) <= 0) {
        QTextStream(stderr) << "could not write the configuration\n";
        return 1;
    }
    // Closing flushes the buffered text before loadConfig runs.
    file.close();

    vq::Game2Dialog dialog(folder, nullptr);
    dialog.loadConfig();
    if (dialog.itemList().size() != g2bItems) {
        QTextStream(stderr) << "the dialog read " << dialog.itemList().size() << " items\n";
        return 1;
    }
    QList<double> pageTimes;
    QList<double> readerTimes;
    for (int round = 0; round < g2bRounds; ++round) {
        // Going back to page 0 outside the timing makes the timed call a real page change in each
        // round.
        dialog.showPage(0);
        QElapsedTimer timer;
        timer.start();
        dialog.showPage(g2bPage);
        pageTimes << timer.nsecsElapsed() / 1e9;

        timer.restart();
        int loaded = 0;
        for (int i = 0; i < 10; ++i) {
            QImageReader reader(dir.filePath(g2bPicture(g2bPage * 10 + i + 1)));
            const QSize size = reader.size();
            // Integer arithmetic keeps the aspect ratio: 320 by 240 becomes 320 * 50 / 240 = 66 by
            // 50. A size that cannot be read is -1 by -1, so nothing divides by zero, and a null
            // image is not counted.
            reader.setScaledSize(QSize(size.width() * 50 / size.height(), 50));
            if (!reader.read().isNull())
                ++loaded;
        }
        readerTimes << timer.nsecsElapsed() / 1e9;
        if (loaded != 10) {
            QTextStream(stderr) << "QImageReader read " << loaded << " of 10 pictures\n";
            return 1;
        }
    }
    // Every row shows its picture.
    QTableView *table = dialog.tableView();
    for (int r = 0; r < 10; ++r) {
        // The cast gives null both for a missing widget and for one that is not a button, so
        // either ends the run like an empty icon does.
        auto *preview = qobject_cast<QPushButton *>(table->indexWidget(table->model()->index(r, 3)));
        if (!preview || preview->icon().isNull()) {
            QTextStream(stderr) << "row " << r << " shows no picture\n";
            return 1;
        }
    }
    const double page = benchMedian(pageTimes);
    const double reader = benchMedian(readerTimes);
    out << "game-2 table page of 10 previews from " << g2bItems << " pictures: " << QString::number(page * 1000, 'f', 2)
        << " ms; QImageReader, the same 10 at height 50: " << QString::number(reader * 1000, 'f', 2)
        << " ms; ratio " << QString::number(page / reader, 'f', 2) << "\n";
    // title lives on this stack frame, so the global pointer is cleared before its destructor
    // runs.
    vq::openTitle = nullptr;
    return 0;
}
