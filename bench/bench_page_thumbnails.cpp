// Page thumbnails made off screen the way the page tab makes them (the page
// loaded for a preview, rendered, stored in the title as a PNG 212 pixels
// wide), at three sizes: 10, 40 and 160 pages, each size on pages of its own
// so that no picture is read warm. Every page has four pictures (320 x 240
// PNG files of the title), six rectangles and ellipses and one text item.
// Beside it, in the same process and on pages of the same kind, the least
// that shows the same thumbnail: the page's rows read, each picture decoded
// at the size it is drawn at (QImageReader::setScaledSize), pictures, shapes
// and the text drawn into a 212-wide opaque image, the PNG encoded the way
// the title keeps it (vq::previewPngQuality, which the stored previews are
// byte for byte) and one row written in a savepoint. The text is drawn by a
// web page set up as a text item sets its own, no more: the title's styles
// as user style sheet, a transparent palette, the item's width as preferred
// width, the content's size as viewport; nothing the item adds beyond
// showing (confinement, menu, link delegation, script hooks). One page
// serves every thumbnail, the text put in anew: a page made for each text is
// not needed for the pixels. A text document, the floor of earlier runs,
// follows as a second row, labelled as not the same pixels.
// The sides take turns page by page, so that a change in the machine's load
// weighs on all alike.
// Times per page, the ratios, the spread of the program's time per page, and
// how many pixels of the thumbnails differ from the program's (with the
// largest difference of a colour channel), told apart by what the floor drew
// at each pixel; then the first pages again with the floor's text drawn
// through a picture at the thumbnail's resolution, as a text item paints
// itself.
// What the pixels show: drawn through such a picture the text is the
// program's to the pixel; drawn straight, its glyphs land at their
// fractional place and differ at their edges. The pictures differ most: the
// program prepares each at its size on the page (a whole decode and a smooth
// scale) and the render scales that down, where the floor decodes at the
// thumbnail's size, which blurs the thin lines a little more. Shapes and
// their edges differ by at most 2 of 255 (antialiasing of the scene's render
// against plain painting).
//
// The PNG is written at zlib level 3 (quality 60), 3 to 6 times faster than
// level 9 on thumbnails. Decoding the pictures through
// QImageReader::setScaledSize is no gain for PNG files here: Qt reads a
// scaled PNG row by row, slower than a whole decode and a smooth scale to
// the same size (1.5 against 0.9 ms for a 320 x 240 picture), so the
// floor's decoding is, if anything, slower than the least. A text that runs no
// script no longer starts the script engine for its page's isolation. What
// the program still does beyond the floor, about 2 ms a page: the text
// is laid out by the web engine in a page of its own with the title's styles
// (making and dropping that page, about 1 ms, the item's context menu no
// longer made with it), each picture is a page item prepared at its size on
// the page with its image maps read, as the page shown holds it (about 1 ms),
// and the scene is emptied and set up for every page.
// Of the pictures' share (perf, one core), the whole decode of each file is
// about 0.65 ms, the smooth scale to its size on the page about 0.22 ms and
// the item with its widget and image maps about 0.1 ms (the maps' select is
// kept prepared); scaling straight to the thumbnail would change its pixels.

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
#include <QPalette>
#include <QRegion>
#include <QTextDocument>
#include <QTextStream>
#include <QTransform>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// How the floor shows a text.
enum class BenchThumbText {
    // A web page set up as a page's text item sets its own: the same pixels.
    WebPage,
    // A text document of the same HTML: not the same pixels, kept for
    // comparison with earlier runs.
    Document,
    // The web page drawn into a picture at the thumbnail's resolution and
    // the picture drawn, as a text item paints itself: for telling where
    // the pixels of the web page drawn straight differ.
    WebPagePicture,
};

// What the floor drew where, in thumbnail pixels: for telling where the
// program's thumbnail differs.
struct BenchThumbBox {
    QRectF box;
    // 0 text, 1 picture, 2 shape
    int kind;
};

// The floor of one thumbnail, on a connection of its own to a copy of the
// title:
// rows read, pictures decoded at their drawn size, everything drawn at
// thumbnail size, PNG encoded as the title keeps it, one row written. The
// text is drawn by one web page kept for every thumbnail (the least: a page
// made for each text is the program's choice, not the pixels'), given the
// title's styles as user style sheet, a transparent palette, the item's
// width as preferred width and its content's size as viewport, as a text
// item's page is; or, for the comparison row, by a text document.
class BenchThumbFloor
{
public:
    BenchThumbFloor(const QString &folder, const QString &path, BenchThumbText textKind, const QString &styles)
        : folder(folder), textKind(textKind)
    {
        connection = QStringLiteral("bench-floor-%1").arg(int(textKind));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        rows = QSqlQuery(db);
        rows.prepare(QStringLiteral("select type, src, left, top, width, height, brush_color, pen_color, "
                                    "pen_width from items where pg_id = ? order by layer, id;"));
        write = QSqlQuery(db);
        QSqlQuery(db).exec(QStringLiteral("begin;"));
        web.settings()->setUserStyleSheetUrl(
            QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,") + QString::fromLatin1(styles.toUtf8().toBase64())));
        QPalette transparent = web.palette();
        transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
        web.setPalette(transparent);
    }
    ~BenchThumbFloor()
    {
        QSqlQuery(db).exec(QStringLiteral("rollback;"));
        rows = QSqlQuery();
        write = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    // The thumbnail drawn goes to shown and what was drawn where to boxes
    // when they are given.
    bool thumbnail(int pageId, int pageWidth, int pageHeight, QImage *shown = nullptr,
                   QList<BenchThumbBox> *boxes = nullptr)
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
                QRectF box(rows.value(2).toDouble(), rows.value(3).toDouble(), rows.value(4).toDouble(),
                           rows.value(5).toDouble());
                int kind = 2;
                if (type == QLatin1String("image")) {
                    kind = 1;
                    QImageReader reader(folder + QLatin1Char('/') + rows.value(1).toString());
                    reader.setScaledSize(QSize(qMax(1, int(std::lround(box.width() * sx))),
                                               qMax(1, int(std::lround(box.height() * sy)))));
                    painter.drawImage(box, reader.read());
                } else if (type == QLatin1String("text")) {
                    kind = 0;
                    box.setSize(drawText(painter, rows.value(1).toString(), box));
                } else {
                    painter.setPen(QPen(QColor(rows.value(7).toString()), rows.value(8).toDouble()));
                    painter.setBrush(QColor(rows.value(6).toString()));
                    if (type == QLatin1String("ellipse"))
                        painter.drawEllipse(box);
                    else
                        painter.drawRect(box);
                }
                if (boxes)
                    *boxes << BenchThumbBox{QTransform::fromScale(sx, sy).mapRect(box), kind};
            }
        }
        if (shown)
            *shown = picture;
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
    // The text drawn at the box's place and width; the size it takes.
    QSizeF drawText(QPainter &painter, const QString &html, const QRectF &box)
    {
        painter.save();
        painter.translate(box.topLeft());
        QSizeF size;
        if (textKind != BenchThumbText::Document) {
            web.setPreferredContentsSize(QSize(int(box.width()), 1));
            web.mainFrame()->setHtml(html, QUrl());
            const QSize content = web.mainFrame()->contentsSize();
            web.setViewportSize(content);
            size = content;
            if (textKind == BenchThumbText::WebPage) {
                // A web view paints its page with text antialiasing added.
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                web.mainFrame()->render(&painter, QWebFrame::AllLayers, QRegion(QRect(QPoint(), content)));
            } else {
                const double scale = painter.transform().m11();
                QImage picture(int(std::ceil(content.width() * scale)), int(std::ceil(content.height() * scale)),
                               QImage::Format_ARGB32_Premultiplied);
                picture.fill(Qt::transparent);
                QPainter picturePainter(&picture);
                picturePainter.setRenderHints(painter.renderHints() | QPainter::TextAntialiasing);
                picturePainter.scale(scale, scale);
                web.mainFrame()->render(&picturePainter, QWebFrame::AllLayers, QRegion(QRect(QPoint(), content)));
                picturePainter.end();
                painter.scale(1 / scale, 1 / scale);
                painter.drawImage(0, 0, picture);
            }
        } else {
            QTextDocument text;
            text.setHtml(html);
            text.setTextWidth(box.width());
            text.drawContents(&painter, QRectF(QPointF(), box.size()));
            size = text.size();
        }
        painter.restore();
        return size;
    }

    QString folder;
    BenchThumbText textKind;
    QString connection;
    QSqlDatabase db;
    QSqlQuery rows;
    QSqlQuery write;
    QWebPage web;
};

// Where a floor's thumbnail differs from the program's: counts and the
// largest difference of a colour channel, by what the floor drew at the
// pixel: texts, else pictures, else shapes, else nothing.
struct BenchThumbDifference {
    qint64 pixels[4] = {0, 0, 0, 0};
    int most[4] = {0, 0, 0, 0};

    void add(const QImage &program, const QImage &floor, const QList<BenchThumbBox> &boxes)
    {
        const QImage a = program.convertToFormat(QImage::Format_RGB32);
        const QImage b = floor.convertToFormat(QImage::Format_RGB32);
        if (a.size() != b.size()) {
            pixels[3] += qint64(a.width()) * a.height();
            most[3] = 255;
            return;
        }
        for (int y = 0; y < a.height(); ++y) {
            const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (ra[x] == rb[x])
                    continue;
                const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])),
                                        std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                        std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
                int kind = 3;
                const QRectF pixel(x, y, 1, 1);
                for (const BenchThumbBox &drawn : boxes)
                    if (drawn.box.intersects(pixel))
                        kind = std::min(kind, drawn.kind);
                ++pixels[kind];
                most[kind] = std::max(most[kind], d);
            }
        }
    }

    QString text() const
    {
        const char *kinds[] = {"texts", "pictures", "shapes", "elsewhere"};
        QStringList parts;
        for (int k = 0; k < 4; ++k)
            parts << QStringLiteral("%1 %2 (max %3)").arg(QLatin1String(kinds[k])).arg(pixels[k]).arg(most[k]);
        return QStringLiteral("%1 pixels differ: %2")
            .arg(pixels[0] + pixels[1] + pixels[2] + pixels[3])
            .arg(parts.join(QStringLiteral(", ")));
    }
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
    // The floors work on copies: the open title holds its file.
    const QString floorPath = dir.filePath(QStringLiteral("floor.vq"));
    const QString documentFloorPath = dir.filePath(QStringLiteral("floor-document.vq"));
    const QString pictureFloorPath = dir.filePath(QStringLiteral("floor-picture.vq"));
    if (!QFile::copy(path, floorPath) || !QFile::copy(path, documentFloorPath)
        || !QFile::copy(path, pictureFloorPath)) {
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
    BenchThumbFloor floor(dir.path(), floorPath, BenchThumbText::WebPage, title->styles());
    BenchThumbFloor documentFloor(dir.path(), documentFloorPath, BenchThumbText::Document, title->styles());

    int shown = 0;
    QImage programShown;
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
        programShown = thumbnail.toImage();
        return spent;
    };
    // A floor's thumbnail of page k, compared with the program's after the
    // time is taken.
    auto floorPage = [&](BenchThumbFloor &side, BenchThumbDifference &difference, int k) {
        QImage drawn;
        QList<BenchThumbBox> boxes;
        QElapsedTimer timer;
        timer.start();
        if (!side.thumbnail(pages.at(k), pageSize.width(), pageSize.height(), &drawn, &boxes))
            return qint64(-1);
        const qint64 spent = timer.nsecsElapsed();
        difference.add(programShown, drawn, boxes);
        return spent;
    };
    BenchThumbFloor pictureFloor(dir.path(), pictureFloorPath, BenchThumbText::WebPagePicture, title->styles());
    BenchThumbDifference unused;
    if (programPage(0) < 0 || floorPage(floor, unused, 0) < 0 || floorPage(documentFloor, unused, 0) < 0) {
        out << "the first thumbnail failed\n";
        return 1;
    }
    shown = 0;
    int from = 1;
    QList<double> perPage;
    for (int count : benchThumbSizes) {
        qint64 programSpent = 0;
        qint64 floorSpent = 0;
        qint64 documentSpent = 0;
        BenchThumbDifference difference;
        BenchThumbDifference documentDifference;
        bool failed = false;
        for (int k = from; k < from + count && !failed; ++k) {
            const qint64 program = programPage(k);
            const qint64 least = program < 0 ? -1 : floorPage(floor, difference, k);
            const qint64 document = program < 0 ? -1 : floorPage(documentFloor, documentDifference, k);
            failed = program < 0 || least < 0 || document < 0;
            programSpent += program;
            floorSpent += least;
            documentSpent += document;
        }
        if (failed) {
            out << "a thumbnail of pages " << from << " to " << from + count - 1 << " failed\n";
            return 1;
        }
        const double program = programSpent / 1e9 / count;
        const double least = floorSpent / 1e9 / count;
        const double document = documentSpent / 1e9 / count;
        from += count;
        perPage << program;
        out << "thumbnails of " << count << " pages: page tab " << benchMs(program)
            << " ms a page (loading, rendering, storing), rows + pictures at drawn size + drawing (text by a web "
               "page) + PNG + row "
            << benchMs(least) << " ms a page, ratio " << QString::number(program / least, 'f', 2) << "\n"
            << "  same pixels? of " << count << " thumbnails of " << benchThumbWidth << " x "
            << programShown.height() << ", " << difference.text() << "\n"
            << "  text by a text document (not the same pixels; for comparison with earlier runs) "
            << benchMs(document) << " ms a page, ratio " << QString::number(program / document, 'f', 2) << "; "
            << documentDifference.text() << "\n";
    }
    // The first pages again, the floor's text drawn through a picture.
    BenchThumbDifference pictureDifference;
    for (int k = 1; k <= benchThumbSizes[0]; ++k) {
        const bool programFailed = programPage(k) < 0;
        if (programFailed || floorPage(pictureFloor, pictureDifference, k) < 0) {
            out << "a thumbnail of page " << k << " failed (" << (programFailed ? "program" : "floor") << ")\n";
            return 1;
        }
    }
    out << "the first " << benchThumbSizes[0] << " thumbnails again, the web page's text drawn through a picture "
        << "at the thumbnail's resolution as a text item paints itself: " << pictureDifference.text() << "\n";
    const double low = *std::min_element(perPage.cbegin(), perPage.cend());
    const double high = *std::max_element(perPage.cbegin(), perPage.cend());
    out << shown / (benchThumbPages - 1) << " scene items a page; page tab time a page over the sizes: "
        << benchMs(low) << " to " << benchMs(high) << " ms, spread +/-"
        << QString::number((high - low) / (high + low) * 100, 'f', 1) << " %\n";
    return 0;
}
