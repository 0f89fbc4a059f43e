// The import of a folder of HTML pages through the HTML import dialog, at
// 10, 40 and 160 pages, beside the least work a careful import of the same
// pages does in the same process: each page file read, its glyph symbols
// measured in one load of a hidden web page (every symbol in a group of its
// own, one getBBox each), the definition of boxes and placements written,
// the page copied as index.html, the picture sizes read from the file
// headers, the pictures copied, and one page row with a row per picture and
// the web item inserted, all pages in one transaction, whose commit waits
// for the glyph definitions and the folders that hold them to reach the
// disk (their bytes all set out first, then each waited for, each folder
// once), as the program has them there before its rows are kept. That is
// the same job the program does (its pictures fit the page, so neither side
// scales one). The ratio against the same floor without that wait is
// printed too: on a disk others keep busy, the waits grow for the program
// alone there.
// Prints the time per page of both at each size, their ratio, how far the
// program's time per page strays over the sizes, and the time a page adds
// from one size to the next with the part of an import paid once.
//
// The program's clock runs from the dialog's making to the save of the
// title, which was open before, as the user has it open when choosing the
// import: the floor's clock from its connection to its commit. Both pay
// some 25 ms once per import (the commit's waits for the disk; the program
// also its writes of the record in the user's state folder that names the
// import's folders, all made beside their names at once, and the temporary
// files of its glyph definitions, so that a crash never leaves anything no
// record names, and the settling of those notes at the save). At a few
// pages that dominates the time per page of either, hence sizes from ten
// pages up. What stays above the floor per page: the program's own
// bookkeeping of a new page (its page cache, the undo log's triggers), the
// glyph page's full parse and rewrite, which the floor skips, and the glyph
// definition written through a temporary file and renamed into place,
// which reaches the disk with its folder in one pass for the whole import
// before its rows are kept.
#include "BenchMedian.h"
#include "BenchTitle.h"

#include "interchange/ImportHTML.h"
#include "app/ModalSeam.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QMessageBox>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVector>
#include <QWebFrame>
#include <QWebPage>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int htmlBenchSizes[] = {10, 40, 160};
const int htmlBenchRounds = 5;

QByteArray htmlBenchPage(int n)
{
    const QByteArray base = "p_page_" + QByteArray::number(n);
    QByteArray uses;
    for (int u = 0; u < 200; ++u)
        uses += "<use xlink:href=\"#s" + QByteArray::number(u % 20) + "\" x=\"" + QByteArray::number((u % 40) * 14)
                + "\" y=\"" + QByteArray::number(100 + (u / 40) * 18) + "\"></use>\n";
    QByteArray defs;
    for (int s = 0; s < 20; ++s) {
        const QByteArray w = QByteArray::number(5 + s % 7);
        defs += "<symbol id=\"s" + QByteArray::number(s) + "\" data-unicode=\""
                + QByteArray::number(0x41 + s, 16).rightJustified(4, '0') + "\"><path style=\"fill:#000\" d=\"M0 0L"
                + w + " 0L" + w + " 12L0 12Z\"></path></symbol>\n";
    }
    return "<html><head></head><body><div style=\"position:absolute;left:0px;top:0px\">"
           "<img src=\"" + base + "_bg.png\" style=\"left:0px;top:0px;width:595px;height:842px;z-index:0\">"
           "<img src=\"" + base + "_photo.png\" style=\"left:50px;top:400px;width:300px;height:200px;z-index:1\">"
           "</div><svg width=\"595px\" height=\"842px\" viewBox=\"0 0 595 842\"><defs>\n" + defs
           + "</defs>\n<g style=\"fill:black\">\n" + uses + "</g>\n</svg>\n</body></html>";
}

bool htmlBenchPicture(const QString &path, int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 3 + seed) % 256, (y * 5 + seed) % 256, (x ^ y) % 256);
    }
    return image.save(path, "PNG");
}

bool htmlBenchFolder(const QString &folder, int pages)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int n = 1; n <= pages; ++n) {
        const QString base = folder + QStringLiteral("/p_page_%1").arg(n);
        QFile page(base + QStringLiteral(".html"));
        if (!page.open(QIODevice::WriteOnly) || page.write(htmlBenchPage(n)) < 0)
            return false;
        if (!htmlBenchPicture(base + QStringLiteral("_bg.png"), 595, 842, n)
            || !htmlBenchPicture(base + QStringLiteral("_photo.png"), 300, 200, n + 1))
            return false;
    }
    return true;
}

// A new title in its own folder, closed again.
bool htmlBenchTitle(const QString &folder, const QString &path)
{
    const QString connection = QStringLiteral("bench_html");
    return QDir().mkpath(folder) && benchOpenTitleWithPages(path, connection, 1) && benchCommitTitle(connection);
}

bool htmlBenchCopy(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
           && out.write(in.readAll()) == in.size();
}

// The floor: the same pages into the title at path, on a connection of its own.
class HtmlFloor
{
public:
    HtmlFloor() { web.settings()->setAttribute(QWebSettings::JavascriptEnabled, true); }

    // waitForDisk: the glyph definitions and their folders reach the disk
    // before the rows are kept, as the program has them.
    bool run(const QString &source, int pages, const QString &titleFolder, const QString &path, bool waitForDisk)
    {
        bool ok = false;
        definitions.clear();
        folders.clear();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_floor"));
            db.setDatabaseName(path);
            ok = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN;"));
            for (int n = 1; ok && n <= pages; ++n)
                ok = importPage(db, source, n, titleFolder);
            folders << titleFolder + QStringLiteral("/swf") << titleFolder;
            ok = ok && (!waitForDisk || sendToDisk()) && QSqlQuery(db).exec(QStringLiteral("COMMIT;"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_floor"));
        return ok;
    }

private:
    // The least wait for the disk: every definition's bytes set out first,
    // then each waited for, then each folder that took a name, once.
    bool sendToDisk() const
    {
        QVector<int> files;
        for (const QString &definition : definitions) {
            const int fd = ::open(QFile::encodeName(definition).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            files << fd;
        }
        bool ok = true;
        for (const int fd : qAsConst(files)) {
            ok = fd >= 0 && ::fdatasync(fd) == 0 && ok;
            if (fd >= 0)
                ::close(fd);
        }
        for (const QString &folder : folders) {
            const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = fd >= 0 && ::fsync(fd) == 0 && ok;
            if (fd >= 0)
                ::close(fd);
        }
        return ok;
    }

    bool importPage(QSqlDatabase &db, const QString &source, int n, const QString &titleFolder)
    {
        const QString name = QStringLiteral("p_page_%1").arg(n);
        QFile in(source + QLatin1Char('/') + name + QStringLiteral(".html"));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray page = in.readAll();
        const QString relative = QStringLiteral("swf/floor%1").arg(n);
        const QString folder = titleFolder + QLatin1Char('/') + relative;
        if (!QDir().mkpath(folder))
            return false;

        static const QRegularExpression symbolPattern(QStringLiteral("<symbol id=\"([^\"]+)\"[^>]*>(.*?)</symbol>"));
        static const QRegularExpression usePattern(
            QStringLiteral("<use xlink:href=\"#([^\"]+)\" x=\"([^\"]+)\" y=\"([^\"]+)\""));
        static const QRegularExpression imagePattern(QStringLiteral("<img src=\"([^\"]+)\" style=\"left:(\\d+)px;"
                                                                    "top:(\\d+)px;width:(\\d+)px;height:(\\d+)px"));
        const QString text = QString::fromLatin1(page);
        QStringList ids;
        QString groups;
        for (auto it = symbolPattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            groups += QStringLiteral("<g id=\"a%1\" style=\"fill:black\">%2</g>").arg(ids.size()).arg(m.captured(2));
            ids << m.captured(1);
        }
        web.mainFrame()->setHtml(QStringLiteral("<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" "
                                                "width=\"1000px\" height=\"1000px\">%1</svg></body></html>")
                                     .arg(groups));
        const QStringList boxes =
            web.mainFrame()
                ->evaluateJavaScript(QStringLiteral("(function(){var o=[];for(var i=0;i<%1;++i){var r=document."
                                                    "getElementById(\"a\"+i).getBBox();o.push(r.x+\" \"+r.y+\" \""
                                                    "+r.width+\" \"+r.height);}return o.join(\"\\n\");})()")
                                         .arg(ids.size()))
                .toString()
                .split(QLatin1Char('\n'));
        if (boxes.size() != ids.size())
            return false;
        QByteArray definition = "SVG TEXT\n" + boxes.join(QLatin1Char('\n')).toLatin1() + "\n\n";
        for (auto it = usePattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            definition += m.captured(2).toLatin1() + ' ' + m.captured(3).toLatin1() + ' '
                          + QByteArray::number(ids.indexOf(m.captured(1))) + '\n';
        }
        definitions << folder + QStringLiteral("/SVGTEXT");
        folders << folder;
        QFile svgText(definitions.last());
        QFile index(folder + QStringLiteral("/index.html"));
        if (!svgText.open(QIODevice::WriteOnly) || svgText.write(definition) != definition.size()
            || !index.open(QIODevice::WriteOnly) || index.write(page) != page.size())
            return false;

        QSqlQuery insertPage(db);
        insertPage.prepare(QStringLiteral("insert into pages(doc_id, ord, name, width, height) "
                                          "values(1, (select max(ord) + 1 from pages), ?, 595, 842);"));
        insertPage.addBindValue(name);
        if (!insertPage.exec())
            return false;
        const QVariant pageId = insertPage.lastInsertId();
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, layer, "
                                    "locked_by) values(?, ?, ?, ?, ?, ?, ?, ?, 'x');"));
        int layer = 0;
        for (auto it = imagePattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString picture = m.captured(1);
            if (!QImageReader(source + QLatin1Char('/') + picture).size().isValid()
                || !htmlBenchCopy(source + QLatin1Char('/') + picture, folder + QLatin1Char('/') + picture))
                return false;
            item.addBindValue(pageId);
            item.addBindValue(QStringLiteral("image"));
            item.addBindValue(m.captured(2).toInt());
            item.addBindValue(m.captured(3).toInt());
            item.addBindValue(m.captured(4).toInt());
            item.addBindValue(m.captured(5).toInt());
            item.addBindValue(QString(relative + QLatin1Char('/') + picture));
            item.addBindValue(layer++);
            if (!item.exec())
                return false;
        }
        item.addBindValue(pageId);
        item.addBindValue(QStringLiteral("web"));
        item.addBindValue(0);
        item.addBindValue(0);
        item.addBindValue(595);
        item.addBindValue(842);
        item.addBindValue(QString(relative + QStringLiteral("/index.html")));
        item.addBindValue(layer);
        return item.exec();
    }

    QWebPage web;
    QStringList definitions;
    QStringList folders;
};

// The program's import into the title at path, opened first, until its
// rows are saved; the milliseconds of that in *elapsed.
bool htmlBenchProgram(const QString &source, const QString &folder, const QString &path, double *elapsed)
{
    vq::titlecontext::setDocFolder(folder, 0);
    vq::openTitle = new vq::VarnelFile(path);
    bool saved = false;
    if (vq::openTitle->hasConnection()) {
        QElapsedTimer timer;
        timer.start();
        bool accepted = false;
        {
            vq::ImportHTML dialog;
            dialog.leFolder->setText(source);
            dialog.rbAddEnd->setChecked(true);
            dialog.butOK->click();
            accepted = dialog.result() == QDialog::Accepted;
        }
        saved = accepted && vq::openTitle->commitChanges();
        *elapsed = timer.nsecsElapsed() / 1e6;
    }
    delete vq::openTitle;
    vq::openTitle = nullptr;
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    vq::ModalSeam::setHandler([](vq::ModalSeam::Request &request) {
        if (request.kind != QLatin1String("information"))
            QTextStream(stderr) << request.title << ": " << request.text << "\n";
        return int(QMessageBox::Ok);
    });
    HtmlFloor floor;
    QList<double> perPage;
    QList<int> pageCounts;
    QList<double> totals[2];   // the program's and the floor's medians of a whole import, ms
    int run = 0;
    for (const int pages : htmlBenchSizes) {
        const QString source = dir.filePath(QStringLiteral("stranky%1").arg(pages));
        if (!htmlBenchFolder(source, pages)) {
            out << "no pages\n";
            return 1;
        }
        QList<double> program;
        QList<double> baseline;
        QList<double> unwaited;
        for (int round = 0; round < htmlBenchRounds; ++round, ++run) {
            const QString folder = dir.filePath(QStringLiteral("kniha%1").arg(run));
            const QString path = folder + QStringLiteral("/kniha.vq");
            const QString floorFolder = dir.filePath(QStringLiteral("spodek%1").arg(run));
            const QString floorPath = floorFolder + QStringLiteral("/kniha.vq");
            const QString unwaitedFolder = dir.filePath(QStringLiteral("lehky%1").arg(run));
            const QString unwaitedPath = unwaitedFolder + QStringLiteral("/kniha.vq");
            if (!htmlBenchTitle(folder, path) || !htmlBenchTitle(floorFolder, floorPath)
                || !htmlBenchTitle(unwaitedFolder, unwaitedPath)) {
                out << "no title\n";
                return 1;
            }
            double elapsed = 0;
            if (!htmlBenchProgram(source, folder, path, &elapsed)) {
                out << "the import failed\n";
                return 1;
            }
            program << elapsed / pages;
            QElapsedTimer timer;
            timer.start();
            if (!floor.run(source, pages, floorFolder, floorPath, true)) {
                out << "the floor import failed\n";
                return 1;
            }
            baseline << timer.nsecsElapsed() / 1e6 / pages;
            timer.start();
            if (!floor.run(source, pages, unwaitedFolder, unwaitedPath, false)) {
                out << "the floor import failed\n";
                return 1;
            }
            unwaited << timer.nsecsElapsed() / 1e6 / pages;
        }
        const BenchTimes p = benchOf(program);
        const BenchTimes b = benchOf(baseline);
        const BenchTimes u = benchOf(unwaited);
        perPage << p.median;
        pageCounts << pages;
        totals[0] << p.median * pages;
        totals[1] << b.median * pages;
        out << "HTML import of " << pages << " pages (200 glyphs of 20 symbols, 2 pictures each): program "
            << QString::number(p.median, 'f', 2) << " ms/page (best " << QString::number(p.best, 'f', 2)
            << "), baseline " << QString::number(b.median, 'f', 2) << " ms/page (best "
            << QString::number(b.best, 'f', 2) << "), ratio " << QString::number(p.median / b.median, 'f', 2)
            << "; the floor that leaves the disk to the system " << QString::number(u.median, 'f', 2)
            << " ms/page, ratio " << QString::number(p.median / u.median, 'f', 2) << "\n";
    }
    vq::ModalSeam::clearHandler();
    const BenchSpread spread = benchSpread(perPage);
    const double low = spread.low;
    const double high = spread.high;
    out << "program time per page over the sizes: " << QString::number(low, 'f', 2) << " to "
        << QString::number(high, 'f', 2) << " ms, spread +/-" << QString::number(spread.percent, 'f', 0)
        << " %\n";
    const BenchAdded added = benchAdded(pageCounts, totals[0]);
    const BenchAdded floorAdded = benchAdded(pageCounts, totals[1]);
    out << "time a page adds from size to size: program";
    for (const double t : added.perUnit)
        out << " " << QString::number(t, 'f', 2);
    out << " ms, spread +/-" << QString::number(benchSpread(added.perUnit).percent, 'f', 0) << " %, paid once "
        << QString::number(added.once, 'f', 1) << " ms; baseline";
    for (const double t : floorAdded.perUnit)
        out << " " << QString::number(t, 'f', 2);
    out << " ms, paid once " << QString::number(floorAdded.once, 'f', 1) << " ms\n";
    return 0;
}
