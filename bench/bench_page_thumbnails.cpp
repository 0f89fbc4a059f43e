// Page thumbnails made off screen the way the page tab makes them (the page
// loaded for a preview, rendered, stored in the title as a PNG 212 pixels
// wide), at three sizes: 10, 40 and 160 pages, each size on pages of its own
// so that no picture is read warm. Every page has four pictures (320 x 240
// PNG files of the title), six rectangles and ellipses and one text item.
// Beside it, in the same process and on pages of the same kind, the least
// the same work needs: the page's rows read, each picture decoded at the
// size it is drawn at (QImageReader::setScaledSize), pictures, shapes and
// the text (QTextDocument) drawn into a 212-wide opaque image, the PNG
// encoded the way the title keeps it (vq::previewPngQuality, which the
// stored previews are byte for byte) and one row written in a savepoint.
// The two sides take turns page by page, so that a change in the machine's
// load weighs on both.
// Times per page for both, their ratio, and the spread of the program's time
// per page.
//
// The PNG is written at zlib level 3 (quality 60), 3 to 6 times faster than
// level 9 on thumbnails. Decoding the pictures through
// QImageReader::setScaledSize is no gain for PNG files here: Qt reads a
// scaled PNG row by row, slower than a whole decode and a smooth scale to
// the same size (1.5 against 0.9 ms for a 320 x 240 picture), so the
// floor's decoding is, if anything, slower than the least. A text that runs no
// script no longer starts the script engine for its page's isolation. What
// the program still does beyond the floor, about 4 ms a page, is inherent to
// showing the page as the page shows it: the text is laid out by the web
// engine in a page of its own with the title's styles (making and dropping
// that page, about 1 ms, the item's context menu no longer made with it; a
// text document is no stand-in for them), each
// picture is a page item prepared at its size on the page with its image
// maps read, as the page shown holds it (about 1 ms), and the scene is
// emptied and set up for every page.

#include "mainwindow/MainWindow.h"
#include "player/previews/PagePreview.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/PreviewPng.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

const int benchThumbSizes[] = {10, 40, 160};
// The first page warms both paths up and is not timed.
const int benchThumbPages = 1 + 10 + 40 + 160;
const int benchThumbPictures = 4;
const int benchThumbShapes = 6;
const int benchThumbWidth = 212;

// Pages of the 1024 x 768 title, each with four pictures (files included),
// six rectangles and ellipses and one text item.
bool benchThumbGenerate(const QString &folder, const QString &path)
{
    const QString connection = QStringLiteral("bench-thumbs");
    if (!benchOpenTitleWithPages(path, connection, benchThumbPages))
        return false;
    if (!QDir().mkpath(folder + QStringLiteral("/images")))
        return false;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery item(db);
        if (!item.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, name, left, top, width, "
                                         "height, layer, brush_color, pen_color, pen_width, created_by) "
                                         "values(?, ?, ?, '', 'x', ?, ?, ?, ?, 1, '#ff336699', '#ff000000', 1, "
                                         "'autor');")))
            return false;
        auto add = [&item](int page, const QString &type, const QString &src, int left, int top, int width,
                           int height) {
            item.addBindValue(page);
            item.addBindValue(type);
            item.addBindValue(src);
            item.addBindValue(left);
            item.addBindValue(top);
            item.addBindValue(width);
            item.addBindValue(height);
            return item.exec();
        };
        for (int p = 1; p <= benchThumbPages; ++p) {
            for (int k = 0; k < benchThumbPictures; ++k) {
                const QString file = QStringLiteral("images/p%1_%2.png").arg(p).arg(k);
                QImage picture(320, 240, QImage::Format_RGB32);
                picture.fill(qRgb((p * 37) % 256, (k * 61) % 256, (p * k * 13) % 256));
                {
                    QPainter painter(&picture);
                    painter.setPen(QPen(Qt::black, 6));
                    painter.drawEllipse(QRect(40, 30, 240, 180));
                }
                if (!picture.save(folder + QLatin1Char('/') + file))
                    return false;
                if (!add(p, QStringLiteral("image"), file, 40 + 240 * k, 60, 220, 165))
                    return false;
            }
            for (int k = 0; k < benchThumbShapes; ++k) {
                if (!add(p, k % 2 ? QStringLiteral("ellipse") : QStringLiteral("rect"), QString(), 60 + 150 * k,
                         320, 120, 90))
                    return false;
            }
            if (!add(p, QStringLiteral("text"),
                     QStringLiteral("<html><body><p>Stránka %1: text pod obrázky</p></body></html>").arg(p), 60, 500,
                     600, 80))
                return false;
        }
    }
    return benchCommitTitle(connection);
}

// The floor of one thumbnail, on a connection of its own to a copy of the
// title:
// rows read, pictures decoded at their drawn size, everything drawn at
// thumbnail size, PNG encoded as the title keeps it, one row written.
class BenchThumbFloor
{
public:
    BenchThumbFloor(const QString &folder, const QString &path)
        : folder(folder)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-floor"));
        db.setDatabaseName(path);
        db.open();
        rows = QSqlQuery(db);
        rows.prepare(QStringLiteral("select type, src, left, top, width, height, brush_color, pen_color, "
                                    "pen_width from items where pg_id = ? order by layer, id;"));
        write = QSqlQuery(db);
        QSqlQuery(db).exec(QStringLiteral("begin;"));
    }
    ~BenchThumbFloor()
    {
        QSqlQuery(db).exec(QStringLiteral("rollback;"));
        rows = QSqlQuery();
        write = QSqlQuery();
        db.close();
    }

    bool thumbnail(int pageId, int pageWidth, int pageHeight)
    {
        const int height = int(std::lround(double(benchThumbWidth) * pageHeight / pageWidth));
        QImage picture(benchThumbWidth, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const double sx = double(benchThumbWidth) / pageWidth;
        const double sy = double(height) / pageHeight;
        {
            QPainter painter(&picture);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.scale(sx, sy);
            rows.addBindValue(pageId);
            if (!rows.exec())
                return false;
            while (rows.next()) {
                const QString type = rows.value(0).toString();
                const QRectF box(rows.value(2).toDouble(), rows.value(3).toDouble(), rows.value(4).toDouble(),
                                 rows.value(5).toDouble());
                if (type == QLatin1String("image")) {
                    QImageReader reader(folder + QLatin1Char('/') + rows.value(1).toString());
                    reader.setScaledSize(QSize(qMax(1, int(std::lround(box.width() * sx))),
                                               qMax(1, int(std::lround(box.height() * sy)))));
                    painter.drawImage(box, reader.read());
                } else if (type == QLatin1String("text")) {
                    QTextDocument text;
                    text.setHtml(rows.value(1).toString());
                    text.setTextWidth(box.width());
                    painter.save();
                    painter.translate(box.topLeft());
                    text.drawContents(&painter, QRectF(QPointF(), box.size()));
                    painter.restore();
                } else {
                    painter.setPen(QPen(QColor(rows.value(7).toString()), rows.value(8).toDouble()));
                    painter.setBrush(QColor(rows.value(6).toString()));
                    if (type == QLatin1String("ellipse"))
                        painter.drawEllipse(box);
                    else
                        painter.drawRect(box);
                }
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG", vq::previewPngQuality))
            return false;
        QSqlQuery(db).exec(QStringLiteral("savepoint thumb;"));
        write.prepare(QStringLiteral("insert or replace into page_previews(page_id, pixmap) values(?, ?);"));
        write.addBindValue(pageId);
        write.addBindValue(QString::fromLatin1(vq::VarnelFile::previewText(png)));
        const bool written = write.exec();
        QSqlQuery(db).exec(QStringLiteral("release thumb;"));
        return written;
    }

private:
    QString folder;
    QSqlDatabase db;
    QSqlQuery rows;
    QSqlQuery write;
};

QString benchMs(double seconds)
{
    return QString::number(seconds * 1000, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!benchThumbGenerate(dir.path(), path)) {
        out << "generating the title failed\n";
        return 1;
    }
    // The floor works on a copy: the open title holds its file.
    const QString floorPath = dir.filePath(QStringLiteral("floor.vq"));
    if (!QFile::copy(path, floorPath)) {
        out << "copying the title failed\n";
        return 1;
    }
    vq::MainWindow::instance();
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen()) {
        out << "opening the title failed\n";
        return 1;
    }
    vq::openTitle = title;
    const QList<int> pages = title->pageIdsInOrder();
    if (pages.size() != benchThumbPages) {
        out << "the title has " << pages.size() << " pages\n";
        return 1;
    }
    const QSize pageSize = title->pageSize(pages.first());
    // The page tab's off-screen scene.
    vq::FreeHandView view;
    vq::VarnelScene scene(&view, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    view.setScene(&scene);
    BenchThumbFloor floor(dir.path(), floorPath);

    int shown = 0;
    // One page of each side in turn: a change in the machine's load between
    // the two sides then weighs on both alike.
    auto programPage = [&](int k) {
        QElapsedTimer timer;
        timer.start();
        vq::loadPageForPreview(&scene, pages.at(k));
        bool taken = false;
        const QPixmap thumbnail = vq::renderPagePreview(&scene, pages.at(k), &taken);
        const qint64 spent = timer.nsecsElapsed();
        if (!taken || thumbnail.width() != benchThumbWidth)
            return qint64(-1);
        shown += scene.items().size();
        return spent;
    };
    auto floorPage = [&](int k) {
        QElapsedTimer timer;
        timer.start();
        return floor.thumbnail(pages.at(k), pageSize.width(), pageSize.height()) ? timer.nsecsElapsed() : qint64(-1);
    };
    if (programPage(0) < 0 || floorPage(0) < 0) {
        out << "the first thumbnail failed\n";
        return 1;
    }
    shown = 0;
    int from = 1;
    QList<double> perPage;
    for (int count : benchThumbSizes) {
        qint64 programSpent = 0;
        qint64 floorSpent = 0;
        bool failed = false;
        for (int k = from; k < from + count && !failed; ++k) {
            const qint64 program = programPage(k);
            const qint64 least = floorPage(k);
            failed = program < 0 || least < 0;
            programSpent += program;
            floorSpent += least;
        }
        if (failed) {
            out << "a thumbnail of pages " << from << " to " << from + count - 1 << " failed\n";
            return 1;
        }
        const double program = programSpent / 1e9 / count;
        const double least = floorSpent / 1e9 / count;
        from += count;
        perPage << program;
        out << "thumbnails of " << count << " pages: page tab " << benchMs(program)
            << " ms a page (loading, rendering, storing), rows + pictures at drawn size + drawing + PNG + row "
            << benchMs(least) << " ms a page, ratio " << QString::number(program / least, 'f', 2) << "\n";
    }
    const double low = *std::min_element(perPage.cbegin(), perPage.cend());
    const double high = *std::max_element(perPage.cbegin(), perPage.cend());
    out << shown / (benchThumbPages - 1) << " scene items a page; page tab time a page over the sizes: "
        << benchMs(low) << " to " << benchMs(high) << " ms, spread +/-"
        << QString::number((high - low) / (high + low) * 100, 'f', 1) << " %\n";
    return 0;
}
