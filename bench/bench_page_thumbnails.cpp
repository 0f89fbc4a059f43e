// Page thumbnails made off screen the way the page tab makes them (the page
// loaded for a preview, rendered, stored in the title as a PNG 212 pixels
// wide), at three sizes: 10, 40 and 160 pages, each size on pages of its own so
// that no picture is read warm. Every page has four pictures (320 x 240 PNG
// files of the title), six rectangles and ellipses and one text item. Beside
// it, in the same process and on pages of the same kind, the floor: the least
// that gives the program's thumbnail pixels. The page's rows read; each picture
// decoded whole and smooth-scaled to its size on the page (the program's own
// picture), drawn at the thumbnail's scale within the whole thumbnail pixels
// its box covers (as a page item's widget is clipped); shapes outlined with
// round caps and joins, as a page's are; the text laid out by one web page kept
// for every thumbnail (a page made for each text is not needed for the pixels),
// set up as a text item sets its own, no more: the title's styles as user style
// sheet, a transparent palette, the item's width as preferred width, the
// content's size as viewport; and drawn into a picture at the thumbnail's
// resolution that is then drawn, as a text item paints itself. All into a
// 212-wide opaque image clipped to itself, as a scene's render clips (the clip
// rounds the coverage of antialiased edges its own way), the PNG encoded the
// way the title keeps it (vq::previewPngQuality, which the stored previews are
// byte for byte) and one row written in a savepoint. Three more sides, each
// timed and compared alike, show why nothing cheaper is the floor, each with
// the text drawn straight: pictures decoded straight at the thumbnail's size
// (QImageReader::setScaledSize, the floor of earlier runs; no faster, as Qt
// reads a scaled PNG row by row), the whole decodes drawn straight at the
// thumbnail's scale, and the whole decodes smooth-scaled straight to the
// thumbnail pixels of their box (a picture prepared at the size the thumbnail
// draws it). All change the pictures' pixels (by up to 150 of 255: the thin
// lines alias or blur) and drawn straight, the text's glyphs land at their
// fractional place and differ at their edges.
//
// The sides take turns page by page, so that a change in the machine's load
// weighs on all alike. Times per page, the ratios (program / side), the spread
// of the program's time per page, and how many pixels of the thumbnails differ
// from the program's (with the largest difference of a colour channel), told
// apart by what the side drew at each pixel. The floor's thumbnails are the
// program's to the pixel.
//
// The PNG is written at zlib level 3 (quality 60), 3 to 6 times faster than
// level 9 on thumbnails. Scaling a picture straight to the thumbnail would
// change its pixels; the program prepares each once, at its size on the page,
// as the floor does. Its texts on a page drawn for a thumbnail are text items
// without a page of their own, laid out by the one web page that all such
// texts share, as the floor's are, and drawn for the thumbnail as they are
// laid out. What the program still does beyond the floor (perf, one core):
// each picture is a page item with a widget of its own and its image maps
// read, drawn through that widget (about a tenth of its time); the scene is
// emptied and set up for every page and the rows are read as for the page
// shown (about another tenth); each text is a page item too.

#include "mainwindow/MainWindow.h"
#include "player/previews/PagePreview.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/PreviewPng.h"
#include "titledb/VarnelFile.h"

#include "BenchPictures.h"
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
#include <QTextStream>
#include <QTransform>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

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

// How a floor side draws pictures and texts.
enum class BenchThumbSide {
    // The least for the program's pixels: each picture decoded whole and
    // smooth-scaled to its size on the page, drawn at the thumbnail's scale;
    // the text drawn by the shared web page into a picture at the
    // thumbnail's resolution, as a text item paints itself.
    Least,
    // Each picture decoded straight at the thumbnail's size
    // (QImageReader::setScaledSize) and the text drawn straight: the floor
    // of earlier runs, slower and not the same pixels.
    ScaledDecode,
    // Each whole decode drawn straight at the thumbnail's scale, no scale in
    // between: not the same pixels (the thin lines alias).
    WholeStraight,
    // Each whole decode smooth-scaled straight to the thumbnail pixels of its
    // box: not the same pixels either.
    ThumbnailScaled,
};

// What the floor drew where, in thumbnail pixels: for telling where the
// program's thumbnail differs.
struct BenchThumbBox {
    QRectF box;
    // 0 text, 1 picture, 2 shape
    int kind;
};

// The floor of one thumbnail, on a connection of its own to a copy of the
// title: rows read, pictures decoded and drawn, shapes drawn, the text drawn
// by one web page kept for every thumbnail (the least: a page made for each
// text is the program's choice, not the pixels'), given the title's styles
// as user style sheet, a transparent palette, the item's width as preferred
// width and its content's size as viewport, as a text item's page is; the
// PNG encoded as the title keeps it and one row written.
class BenchThumbFloor
{
public:
    BenchThumbFloor(const QString &folder, const QString &path, BenchThumbSide side, const QString &styles)
        : folder(folder), side(side)
    {
        connection = QStringLiteral("bench-floor-%1").arg(int(side));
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
            // Clipped to the thumbnail, as a scene's render is: the clip
            // rounds the antialiased edges' coverage its own way.
            painter.setClipRect(picture.rect());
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
                    drawPicture(painter, picturePrepared(rows.value(1).toString(), box, sx, sy), box);
                } else if (type == QLatin1String("text")) {
                    kind = 0;
                    box.setSize(drawText(painter, rows.value(1).toString(), box));
                } else {
                    drawShape(painter, type, box, QColor(rows.value(6).toString()),
                              QColor(rows.value(7).toString()), rows.value(8).toDouble());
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
    // The picture of the file as this side draws it into the box.
    QImage picturePrepared(const QString &file, const QRectF &box, double sx, double sy) const
    {
        QImageReader reader(folder + QLatin1Char('/') + file);
        if (side == BenchThumbSide::ScaledDecode)
            reader.setScaledSize(QSize(qMax(1, int(std::lround(box.width() * sx))),
                                       qMax(1, int(std::lround(box.height() * sy)))));
        const QImage whole = reader.read();
        if (side == BenchThumbSide::ThumbnailScaled)
            return whole.scaled(qMax(1, int(std::lround(box.width() * sx))), qMax(1, int(std::lround(box.height() * sy))),
                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (side != BenchThumbSide::Least)
            return whole;
        return whole.scaled(int(std::lround(box.width())), int(std::lround(box.height())), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    }

    // A rectangle or an ellipse filling the box, outlined as a page's
    // shapes are (round caps and joins), drawn at the box's place as a page
    // item is.
    void drawShape(QPainter &painter, const QString &type, const QRectF &box, const QColor &brush,
                   const QColor &pen, double penWidth) const
    {
        painter.save();
        painter.translate(box.topLeft());
        painter.setPen(QPen(QBrush(pen), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(brush);
        const QRectF shape(QPointF(), box.size());
        if (type == QLatin1String("ellipse"))
            painter.drawEllipse(shape);
        else
            painter.drawRect(shape);
        painter.restore();
    }

    // The picture drawn into the box. On the least side, clipped to the
    // whole thumbnail pixels the box covers, as a page item's widget is.
    void drawPicture(QPainter &painter, const QImage &picture, const QRectF &box) const
    {
        if (side != BenchThumbSide::Least) {
            painter.drawImage(box, picture);
            return;
        }
        const QRectF onThumbnail = painter.transform().mapRect(box);
        const QRect pixels(QPoint(int(std::lround(onThumbnail.left())), int(std::lround(onThumbnail.top()))),
                           QPoint(int(std::lround(onThumbnail.right())) - 1,
                                  int(std::lround(onThumbnail.bottom())) - 1));
        painter.save();
        const QTransform scale = painter.transform();
        painter.resetTransform();
        painter.setClipRect(pixels, Qt::IntersectClip);
        painter.setTransform(scale);
        painter.drawImage(box, picture);
        painter.restore();
    }

    // The text drawn at the box's place and width; the size it takes.
    QSizeF drawText(QPainter &painter, const QString &html, const QRectF &box)
    {
        painter.save();
        painter.translate(box.topLeft());
        web.setPreferredContentsSize(QSize(int(box.width()), 1));
        web.mainFrame()->setHtml(html, QUrl());
        const QSize content = web.mainFrame()->contentsSize();
        web.setViewportSize(content);
        if (side != BenchThumbSide::Least) {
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
        painter.restore();
        return content;
    }

    QString folder;
    BenchThumbSide side;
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
        if (program.size() != floor.size()) {
            pixels[3] += qint64(program.width()) * program.height();
            most[3] = 255;
            return;
        }
        forEachDifferingPixel(program, floor, program.rect(), [&](int x, int y, int d) {
            int kind = 3;
            const QRectF pixel(x, y, 1, 1);
            for (const BenchThumbBox &drawn : boxes)
                if (drawn.box.intersects(pixel))
                    kind = std::min(kind, drawn.kind);
            ++pixels[kind];
            most[kind] = std::max(most[kind], d);
        });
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
    const BenchThumbSide sides[] = {BenchThumbSide::Least, BenchThumbSide::ScaledDecode,
                                    BenchThumbSide::WholeStraight, BenchThumbSide::ThumbnailScaled};
    const int sideCount = int(sizeof(sides) / sizeof(sides[0]));
    QStringList floorPaths;
    for (int s = 0; s < sideCount; ++s) {
        floorPaths << dir.filePath(QStringLiteral("floor-%1.vq").arg(s));
        if (!QFile::copy(path, floorPaths.last())) {
            out << "copying the title failed\n";
            return 1;
        }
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
    std::vector<std::unique_ptr<BenchThumbFloor>> floors;
    for (int s = 0; s < sideCount; ++s)
        floors.push_back(std::make_unique<BenchThumbFloor>(dir.path(), floorPaths.at(s), sides[s], title->styles()));

    int shown = 0;
    QImage programShown;
    // One page of each side in turn: a change in the machine's load between
    // the sides then weighs on all alike.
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
    BenchThumbDifference unused;
    bool warmed = programPage(0) >= 0;
    for (auto &side : floors)
        warmed = warmed && floorPage(*side, unused, 0) >= 0;
    if (!warmed) {
        out << "the first thumbnail failed\n";
        return 1;
    }
    const char *sideNames[] = {
        "floor (rows + whole decodes smooth-scaled to their page size + drawing, text by the shared web page "
        "through a picture + PNG + row)",
        "  pictures decoded at the thumbnail's size, text drawn straight (the floor of earlier runs; not the "
        "same pixels)",
        "  whole decodes drawn straight at the thumbnail's scale (not the same pixels)",
        "  whole decodes smooth-scaled straight to the thumbnail's size, text drawn straight (not the same pixels)",
    };
    shown = 0;
    int from = 1;
    QList<double> perPage;
    for (int count : benchThumbSizes) {
        qint64 programSpent = 0;
        std::vector<qint64> floorSpent(sideCount, 0);
        std::vector<BenchThumbDifference> differences(sideCount);
        bool failed = false;
        for (int k = from; k < from + count && !failed; ++k) {
            const qint64 program = programPage(k);
            failed = program < 0;
            programSpent += program;
            for (int s = 0; s < sideCount && !failed; ++s) {
                const qint64 spent = floorPage(*floors[s], differences[s], k);
                failed = spent < 0;
                floorSpent[s] += spent;
            }
        }
        if (failed) {
            out << "a thumbnail of pages " << from << " to " << from + count - 1 << " failed\n";
            return 1;
        }
        const double program = programSpent / 1e9 / count;
        from += count;
        perPage << program;
        out << "thumbnails of " << count << " pages (" << benchThumbWidth << " x " << programShown.height()
            << "): page tab " << benchMs(program) << " ms a page (loading, rendering, storing)\n";
        for (int s = 0; s < sideCount; ++s) {
            const double least = floorSpent[s] / 1e9 / count;
            out << sideNames[s] << " " << benchMs(least) << " ms a page, ratio "
                << QString::number(program / least, 'f', 2) << "\n"
                << (s == 0 ? "  same pixels? " : "    ") << differences[s].text() << "\n";
        }
    }
    const double low = *std::min_element(perPage.cbegin(), perPage.cend());
    const double high = *std::max_element(perPage.cbegin(), perPage.cend());
    out << shown / (benchThumbPages - 1) << " scene items a page; page tab time a page over the sizes: "
        << benchMs(low) << " to " << benchMs(high) << " ms, spread +/-"
        << QString::number((high - low) / (high + low) * 100, 'f', 1) << " %\n";
    return 0;
}
