// The machine's load is printed first and last.
// With --idle-pause every turn, and every paint of the plain side it is set
// beside, follows 100 ms of idle event loop (caches gone cold, as a
// teacher's turns come after a pause):
//   bench_page_turn [--idle-pause]
// Turning to a page of 50, 200 and 500 items in the main window: the time
// from the request to the new page painted in the page view once, split into
// the page command and the paint (after the program had read the next page's
// rows ahead while the page was shown, and again with nothing read ahead),
// and the page scene's item lookup by id on a
// page of 500 items. Each figure in ms, as a share of a 16.7 ms frame, and
// beside two raw baselines in a plain QGraphicsView of the same size and
// transform, its viewport filled once by the white background, without
// antialiasing (no fill of the scroll area's before it):
// - the same page in plain Qt: as many QGraphicsRectItems, ellipse and line
//   items at the page's places, with the page's colours, layers and pens
//   (round caps and joins), drawn antialiased as page shapes are;
// - plain rectangles drawn without antialiasing, the cheapest scene of as
//   many items, for comparison with earlier runs.
// The lookup is set beside a scan of the plain scene's items.
// Then pages of 50, 200 and 800 mixed items (a fifth each pictures, texts,
// rectangles, ellipses and lines), once with 8 pictures that all items share
// and once with every picture a file of its own, turned the same way and
// timed twice: until the end of the first paint of the page view (the
// program shows what it has at once; the events the turn left run as the
// window runs them) and until the end of the first paint that shows the page as it stays (the
// events after the turn run as the window runs them, until nothing is left
// to post-process or to scale and every scaled picture is shown; the time of
// that looking, and of the benchmark's own picture of the first paint, is
// taken off). Both beside the least plain Qt that shows the
// final pixels in the same kind of view, painted once:
// - each picture decoded whole from its file (QImage) and smooth-scaled to
//   the size it is drawn at in the view (its size on the page times the
//   view's scale, rounded), shown as a QGraphicsPixmapItem drawn back at the
//   page's scale;
// - all texts laid out by ONE web view, set up as a text item sets up its
//   own (the title's styles as user style sheet, a transparent palette,
//   resized to its content): for each text its HTML at the item's width,
//   drawn into a picture at the view's scale with the view's render hints,
//   shown as a QGraphicsPixmapItem drawn back at the page's scale. None of
//   what the item adds beyond showing (confinement to the title, a menu,
//   link delegation, script hooks). A lighter text (a text document) lays
//   the text out otherwise and shows other pixels;
// - the shapes as above.
// The floor of earlier runs (the texts as QGraphicsTextItems of the same
// HTML, the pictures decoded at their size on the page and scaled by the
// view) follows as a second row, labelled as not the same pixels.
// Printed with the time per item at each size, the paints before the final
// one, and how many pixels of the page differ between the page view and the
// plain view (and the largest difference of a colour channel), told apart by
// the items at each pixel: the page at its final paint and at its first, its
// texts alone, its pictures alone as turned to and once settled; then the
// texts alone once more with both views unscaled.
// What the pixels show: the texts are the floor's to the pixel at once, at
// the view's scale and unscaled. The program draws the pictures it has
// while a pool of threads scales them for the view; when the window is about
// to paint it gives the pictures the turn sent a few milliseconds, and what
// the pool has scaled by then goes to the items before that paint, so
// the first paint differs only where a picture was not scaled by then (the
// first paint of the last round is shown, and in how many rounds it was
// the final one); once scaled the pictures are the floor's to the pixel.
// How the program comes near the floor: a text item that the page only
// shows has no web page of its own; one shared page lays it out and draws
// its picture at the view's scale when the item is made, and the paint
// only places the picture. Beyond the floor remain the items themselves
// (rows read, the item's state, its frame, tool tip and flags), the
// pictures as page items (each painting itself, with no widget and so no
// window of the display's server, its image maps read) and the confinement
// of the shared page, checked for each text. bench/run-x11 runs it offscreen
// and on an X server.

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/PageRowsAhead.h"
#include "titledb/VarnelFile.h"
#include "util/ScaleCase.h"
#include "util/ScaleThread.h"
#include "items/GraphicsFileProxyImageItem.h"

#include "BenchPictures.h"
#include "BenchPlainView.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QMetaObject>
#include <QPalette>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numeric>

namespace {

const int pageTurnRounds = 9;
const double pageTurnFrameMs = 1000.0 / 60.0;
const int pageTurnSizes[] = {50, 200, 500};
const int pageTurnMixedSizes[] = {50, 200, 800};
const int pageTurnPictures = 8;
const int pageTurnMixedCount = int(sizeof(pageTurnMixedSizes) / sizeof(pageTurnMixedSizes[0]));
// The shape pages, the mixed pages, an empty page, then for each mixed size
// its texts alone and its pictures alone.
const int pageTurnEmptyPage = 2 * int(sizeof(pageTurnSizes) / sizeof(pageTurnSizes[0])) + 2 * pageTurnMixedCount + 1;
// After the pages alone, the mixed pages once more with every picture a file
// of its own.
const int pageTurnOwnFilesPage = pageTurnEmptyPage + 2 * pageTurnMixedCount + 1;
const int pageTurnPageCount = pageTurnOwnFilesPage - 1 + 2 * pageTurnMixedCount;

// The picture of the mixed pages' item number n: one of the few that all
// pages share, or a file of the item's own.
QString pageTurnPictureFile(int n, bool ownFile)
{
    return ownFile ? QStringLiteral("images/own%1.png").arg(n) : QStringLiteral("images/p%1.png").arg(n % pageTurnPictures);
}

// The text of the mixed pages' text item number n.
QString pageTurnText(int n)
{
    return QStringLiteral("<p>Text %1 na stran\u011b</p>").arg(n);
}

double pageTurnMedian(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// A title made by the program, then filled on a connection of its own: for
// each size two pages in a row with that many items (rectangles, ellipses and
// lines of a few colours spread over the page), then for each mixed size two
// pages of pictures, texts and shapes, then one empty page.
bool pageTurnGenerate(const QString &path)
{
    if (!benchOpenTitleWithPages(path, QStringLiteral("bench-turn"), pageTurnPageCount))
        return false;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-turn"), false);
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                    "pen_color, pen_width, created_by, sync_id) values(?, ?, ?, ?, ?, ?, ?, ?, '#ff000000', 1, "
                                    "'autor', ?);"));
        const QStringList types{QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("rect"),
                                QStringLiteral("line")};
        const QStringList colours{QStringLiteral("#ffff0000"), QStringLiteral("#ff0000ff"),
                                  QStringLiteral("#ff00c000"), QStringLiteral("#80ffcc00")};
        // Where item i of a page, number n of all, lies, its layer and colour.
        auto bindPlace = [&colours](QSqlQuery &query, int i, int n) {
            query.addBindValue(n * 37 % 960);
            query.addBindValue(n * 53 % 700);
            query.addBindValue(20 + n % 60);
            query.addBindValue(15 + n % 45);
            query.addBindValue(i % 50);
            query.addBindValue(colours.at(n % colours.size()));
        };
        int n = 0;
        int pageId = 1;
        for (int size : pageTurnSizes) {
            for (int twice = 0; twice < 2; ++twice, ++pageId) {
                for (int i = 0; i < size; ++i, ++n) {
                    item.addBindValue(pageId);
                    item.addBindValue(types.at(i % types.size()));
                    bindPlace(item, i, n);
                    item.addBindValue(QStringLiteral("item%1").arg(n));
                    if (!item.exec())
                        return false;
                }
            }
        }
        // The mixed pages: pictures of the title's folder, texts and shapes.
        QSqlQuery mixed(db);
        mixed.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, brush_color, "
                                     "pen_color, pen_width, created_by, sync_id) values(?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "'#ff000000', 1, 'autor', ?);"));
        const QStringList mixedTypes{QStringLiteral("image"), QStringLiteral("text"), QStringLiteral("rect"),
                                     QStringLiteral("ellipse"), QStringLiteral("line")};
        // Item i of a mixed page, number n of all.
        auto addMixed = [&](int page, int i, int n, const QString &syncId, bool ownFile = false) {
            const int kind = i % mixedTypes.size();
            mixed.addBindValue(page);
            mixed.addBindValue(mixedTypes.at(kind));
            mixed.addBindValue(kind == 0 ? pageTurnPictureFile(n, ownFile) : kind == 1 ? pageTurnText(n) : QString());
            bindPlace(mixed, i, n);
            mixed.addBindValue(syncId);
            return mixed.exec();
        };
        QList<int> turnedFirst;
        for (int size : pageTurnMixedSizes) {
            for (int twice = 0; twice < 2; ++twice, ++pageId) {
                if (twice == 1)
                    turnedFirst << n;
                for (int i = 0; i < size; ++i, ++n) {
                    if (!addMixed(pageId, i, n, QStringLiteral("item%1").arg(n)))
                        return false;
                }
            }
        }
        // The texts alone and the pictures alone of each mixed page turned
        // to, at their places there.
        pageId = pageTurnEmptyPage + 1;
        for (int m = 0; m < pageTurnMixedCount; ++m) {
            for (int kind : {1, 0}) {
                for (int i = kind; i < pageTurnMixedSizes[m]; i += mixedTypes.size()) {
                    if (!addMixed(pageId, i, turnedFirst.at(m) + i, QStringLiteral("alone%1-%2").arg(pageId).arg(i)))
                        return false;
                }
                ++pageId;
            }
        }
        // The mixed pages again, each picture a file of its own (written
        // beside the shared ones, in its own colour).
        for (int size : pageTurnMixedSizes) {
            for (int twice = 0; twice < 2; ++twice, ++pageId) {
                for (int i = 0; i < size; ++i, ++n) {
                    if (i % mixedTypes.size() == 0
                        && !writeBenchPicture(QFileInfo(path).absolutePath() + QLatin1Char('/') + pageTurnPictureFile(n, true),
                                              160, 120, n, 7, 4))
                        return false;
                    if (!addMixed(pageId, i, n, QStringLiteral("item%1").arg(n), true))
                        return false;
                }
            }
        }
    }
    return benchCommitTitle(QStringLiteral("bench-turn"));
}

// How the plain side shows a text.
enum class PageTurnText {
    // Drawn by one shared web page into a picture at the view's scale: the
    // same pixels.
    Shared,
    // A text document of the same HTML: not the same pixels, kept for
    // comparison with earlier runs.
    Document,
};

// The title's styles as the user style sheet address the text items give
// their pages.
QUrl pageTurnStyleSheet(const QString &styles)
{
    return QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,") + QString::fromLatin1(styles.toUtf8().toBase64()));
}

// The least plain Qt that shows the texts as a page's text items do: one
// web view for all of them, resized to its content, with the title's styles
// and a transparent background, that lays out each text at the item's width
// and draws it into a picture at the view's scale, with the view's render
// hints; the picture is drawn back at the page's scale.
struct PageTurnTextPainter {
    QGraphicsWebView view;
    QPainter::RenderHints hints;

    PageTurnTextPainter(const QUrl &styleSheet, QPainter::RenderHints viewHints) : hints(viewHints)
    {
        view.setResizesToContents(true);
        view.page()->settings()->setUserStyleSheetUrl(styleSheet);
        QPalette transparent = view.palette();
        transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
        view.setPalette(transparent);
        view.page()->setPalette(transparent);
    }

    // The text as a picture item at pos in a view of the transform.
    QGraphicsItem *text(const QString &html, int width, const QPointF &pos, const QTransform &viewTransform)
    {
        view.page()->setPreferredContentsSize(QSize(width, 1));
        view.setHtml(html, QUrl());
        const QSize size = view.page()->mainFrame()->contentsSize();
        view.resize(size);
        // The scale as the view's paint of an item at pos sees it.
        const QTransform device = QTransform::fromTranslate(pos.x(), pos.y()) * viewTransform;
        const QPointF unit = device.map(QPointF(1, 0)) - device.map(QPointF(0, 0));
        const double s = unit.y() == 0.0 ? std::abs(unit.x()) : std::hypot(unit.x(), unit.y());
        QImage picture(int(std::ceil(size.width() * s)), int(std::ceil(size.height() * s)),
                       QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHints(hints);
            painter.scale(s, s);
            QStyleOptionGraphicsItem option;
            option.rect = QRect(QPoint(0, 0), size);
            option.exposedRect = option.rect;
            view.paint(&painter, &option);
        }
        auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(std::move(picture)));
        item->setTransform(QTransform::fromScale(1 / s, 1 / s));
        return item;
    }
};

// The kind of a plain item, kept in its data for telling where pixels differ.
enum PageTurnKind { pageTurnTextKind, pageTurnPicture, pageTurnShape };

// The mixed page whose first item is number first as plain Qt items: the
// pictures decoded from their files at the drawn size, the texts as the text
// kind says at the item's width, the shapes as pageTurnFillLikePage makes
// them. Each item's kind is its data 1.
void pageTurnFillMixed(QGraphicsScene &scene, const QString &folder, int first, int size,
                       const QTransform &viewTransform, PageTurnText textKind, PageTurnTextPainter &texts,
                       int onlyKind = -1, bool ownFiles = false)
{
    const QColor colours[] = {QColor(0xff, 0, 0), QColor(0, 0, 0xff), QColor(0, 0xc0, 0), QColor(0xff, 0xcc, 0, 0x80)};
    const QPen pen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 0; i < size; ++i) {
        const int n = first + i;
        const QRectF box(0, 0, 20 + n % 60, 15 + n % 45);
        const int kind = i % 5 == 0 ? pageTurnPicture : i % 5 == 1 ? pageTurnTextKind : pageTurnShape;
        if (onlyKind >= 0 && kind != onlyKind)
            continue;
        QGraphicsItem *item = nullptr;
        switch (i % 5) {
        case 0: {
            // The page's pictures: with the view's scale, decoded whole and
            // smooth-scaled to their size in the view, drawn back at the
            // page's scale; for earlier runs' floor decoded at their size
            // on the page.
            const double viewScale = textKind == PageTurnText::Shared ? viewTransform.m11() : 1.0;
            const QSize drawn(qRound(box.width() * viewScale), qRound(box.height() * viewScale));
            const QString file = folder + QLatin1Char('/') + pageTurnPictureFile(n, ownFiles);
            QImage image;
            if (textKind == PageTurnText::Shared) {
                image = QImage(file).scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            } else {
                QImageReader reader(file);
                reader.setScaledSize(drawn);
                image = reader.read();
            }
            auto *picture = new QGraphicsPixmapItem(QPixmap::fromImage(std::move(image)));
            picture->setTransform(QTransform::fromScale(1 / viewScale, 1 / viewScale));
            item = picture;
            break;
        }
        case 1: {
            if (textKind == PageTurnText::Shared) {
                item = texts.text(pageTurnText(n), int(box.width()), QPointF(n * 37 % 960, n * 53 % 700),
                                  viewTransform);
                break;
            }
            auto *text = new QGraphicsTextItem;
            text->setHtml(pageTurnText(n));
            text->setTextWidth(box.width());
            item = text;
            break;
        }
        case 4: {
            auto *line = new QGraphicsLineItem(QLineF(box.topLeft(), box.bottomRight()));
            line->setPen(pen);
            item = line;
            break;
        }
        default: {
            QAbstractGraphicsShapeItem *shape = i % 5 == 3 ? static_cast<QAbstractGraphicsShapeItem *>(
                                                                 new QGraphicsEllipseItem(box)) :
                                                             new QGraphicsRectItem(box);
            shape->setBrush(colours[n % 4]);
            shape->setPen(pen);
            item = shape;
        }
        }
        item->setPos(n * 37 % 960, n * 53 % 700);
        item->setZValue(i % 50);
        item->setData(1, kind);
        scene.addItem(item);
    }
}

// Where a plain page's pixels differ from the program's: counts and the
// largest difference of a colour channel, by the plain items at the pixel:
// texts when a text is among them (a half-transparent shape over it shows
// it through), else pictures, else shapes, else none.
struct PageTurnDifference {
    int pixels[4] = {0, 0, 0, 0};
    int most[4] = {0, 0, 0, 0};
    int total() const { return pixels[0] + pixels[1] + pixels[2] + pixels[3]; }
};

// The two views' pixels over the page compared; the plain view's scene
// tells the kind at each differing pixel.
PageTurnDifference pageTurnCompare(const QImage &program, const QImage &plain, const QGraphicsView &plainView,
                                   const QRect &page)
{
    PageTurnDifference d;
    forEachDifferingPixel(program, plain, page, [&](int x, int y, int most) {
        int kind = 3;
        for (QGraphicsItem *item : plainView.items(QPoint(x, y)))
            kind = std::min(kind, item->data(1).toInt());
        ++d.pixels[kind];
        d.most[kind] = std::max(d.most[kind], most);
    });
    return d;
}

QString pageTurnDifferenceText(const PageTurnDifference &d)
{
    const char *kinds[] = {"texts", "pictures", "shapes", "elsewhere"};
    QStringList parts;
    for (int k : {0, 1, 2, 3})
        parts << QStringLiteral("%1 %2 (max %3)").arg(QLatin1String(kinds[k])).arg(d.pixels[k]).arg(d.most[k]);
    return QStringLiteral("%1 pixels differ: %2").arg(d.total()).arg(parts.join(QStringLiteral(", ")));
}

// The page's items as plain Qt items: the places, sizes, kinds, colours and
// layers the generator wrote for the page whose first item is number first,
// with the black one-pixel pen of round caps and joins that page shapes get.
void pageTurnFillLikePage(QGraphicsScene &scene, int first, int size)
{
    const QColor colours[] = {QColor(0xff, 0, 0), QColor(0, 0, 0xff), QColor(0, 0xc0, 0), QColor(0xff, 0xcc, 0, 0x80)};
    const QPen pen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 0; i < size; ++i) {
        const int n = first + i;
        const QRectF box(0, 0, 20 + n % 60, 15 + n % 45);
        QAbstractGraphicsShapeItem *shape = nullptr;
        QGraphicsItem *item = nullptr;
        if (i % 4 == 3) {
            auto *line = new QGraphicsLineItem(QLineF(box.topLeft(), box.bottomRight()));
            line->setPen(pen);
            item = line;
        } else {
            if (i % 4 == 1)
                shape = new QGraphicsEllipseItem(box);
            else
                shape = new QGraphicsRectItem(box);
            shape->setBrush(colours[n % 4]);
            shape->setPen(pen);
            item = shape;
        }
        item->setPos(n * 37 % 960, n * 53 % 700);
        item->setZValue(i % 50);
        item->setData(0, i + 1);
        scene.addItem(item);
    }
}

// The same number of plain rectangles, painted once without antialiasing.
void pageTurnFillRects(QGraphicsScene &scene, int size)
{
    for (int i = 0; i < size; ++i) {
        auto *rect = new QGraphicsRectItem(i * 37 % 960, i * 53 % 700, 20 + i % 60, 15 + i % 45);
        rect->setBrush(QColor(i % 2 ? 0xff0000 : 0x0000ff));
        rect->setPen(QPen(Qt::black, 1));
        rect->setZValue(i % 50);
        rect->setData(0, i + 1);
        scene.addItem(rect);
    }
}

// The baseline's scene refilled and painted once; first < 0 for the plain
// rectangles. The time of the refill alone goes to fillMs when given.
double pageTurnBaseline(QGraphicsScene &scene, QGraphicsView &view, int first, int size, double *fillMs = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    scene.clear();
    if (first < 0)
        pageTurnFillRects(scene, size);
    else
        pageTurnFillLikePage(scene, first, size);
    if (fillMs)
        *fillMs = timer.nsecsElapsed() / 1e6;
    view.viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

QString pageTurnFigure(double ms)
{
    return QStringLiteral("%1 ms (%2 % of a frame)")
        .arg(QString::number(ms, 'f', ms < 0.1 ? 4 : 2), QString::number(100.0 * ms / pageTurnFrameMs, 'f', 1));
}

// The event loop left idle for the pause before a turn, or nothing when the
// run has no pauses.
void pageTurnIdle(int pauseMs)
{
    if (pauseMs <= 0)
        return;
    QEventLoop idle;
    QTimer::singleShot(pauseMs, &idle, &QEventLoop::quit);
    idle.exec();
}

// Ends the clock of a turn at the end of the first paint of the page view
// that begins once the page is final (paints before it go on as usual): that
// paint is handed on from inside the filter and then stopped there.
class PageTurnFinalPaint : public QObject
{
public:
    PageTurnFinalPaint(QWidget *widget, std::function<bool()> isFinal)
        : watched(widget), pageIsFinal(std::move(isFinal))
    {
        widget->installEventFilter(this);
    }

    void start(const QElapsedTimer *clock)
    {
        timer = clock;
        seen = 0;
        ended = -1;
        firstEnded = -1;
        painting = 0;
    }
    void stop() { timer = nullptr; }
    // Paints while ignoring (the benchmark's own grabs) pass unseen.
    void setIgnoring(bool on) { ignoring = on; }
    // Ends the clock without a paint.
    void endNow()
    {
        if (timer && !done())
            ended = timer->nsecsElapsed() / 1e6;
    }
    bool done() const { return ended >= 0; }
    double endedAt() const { return ended; }
    // The end of the first paint since the start, or -1.
    double firstPaintEndedAt() const { return firstEnded; }
    // The paints of the view since the start, the final one with them.
    int paints() const { return seen; }
    // Their milliseconds, the final one with them.
    double paintMs() const { return painting; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != watched || event->type() != QEvent::Paint || inside || ignoring || !timer || done())
            return false;
        ++seen;
        const bool final = pageIsFinal();
        const double from = timer->nsecsElapsed() / 1e6;
        inside = true;
        QCoreApplication::sendEvent(watched, event);
        inside = false;
        const double to = timer->nsecsElapsed() / 1e6;
        painting += to - from;
        if (seen == 1)
            firstEnded = to;
        if (final)
            ended = to;
        return true;
    }

private:
    QWidget *watched;
    std::function<bool()> pageIsFinal;
    const QElapsedTimer *timer = nullptr;
    int seen = 0;
    double ended = -1;
    double painting = 0;
    double firstEnded = -1;
    bool inside = false;
    bool ignoring = false;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int pauseMs = QCoreApplication::arguments().contains(QStringLiteral("--idle-pause")) ? 100 : 0;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!writeBenchGamePictures(dir.filePath(QStringLiteral("images")), pageTurnPictures, 160, 120, 45, 4)
        || !pageTurnGenerate(path)) {
        out << "generating the title failed\n";
        return 1;
    }

    vq::MainWindow *window = vq::MainWindow::instance();
    vq::VarnelFile *placeholder = vq::openTitle;
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen()) {
        out << "opening the title failed\n";
        return 1;
    }
    vq::openTitle = title;
    vq::titlecontext::setTitleWritable(true);
    window->resize(1280, 960);
    window->show();
    QCoreApplication::processEvents();
    vq::VarnelScene *scene = window->varnelScene();
    vq::VarnelView *view = window->view();
    if (!scene || !view) {
        out << "the main window has no page scene\n";
        return 1;
    }
    auto showPage = [title](int pageId) {
        title->setActivePage(pageId);
        title->showActPage();
        QCoreApplication::processEvents();
    };

    // The raw sides: plain scenes in plain views of the page view's size and
    // transform (the page fitted to the window), one antialiased like the
    // page's shapes.
    showPage(1);
    QGraphicsScene rawScene(0, 0, 1024, 768);
    rawScene.setBackgroundBrush(Qt::white);
    BenchPlainView rawView(&rawScene);
    QGraphicsScene rectScene(0, 0, 1024, 768);
    rectScene.setBackgroundBrush(Qt::white);
    BenchPlainView rectView(&rectScene);
    for (QGraphicsView *raw : {&rawView, &rectView}) {
        raw->resize(view->size());
        raw->setTransform(view->transform());
        raw->show();
    }
    rawView.setRenderHint(QPainter::Antialiasing, true);
    QCoreApplication::processEvents();

    // The main window's own command when it has one, else what it does:
    // the next page made active and shown.
    const bool viaAction = window->metaObject()->indexOfSlot("on_actionNextPage_triggered()") >= 0;
    out << "load " << benchMachineLoad() << " on " << QThread::idealThreadCount() << " cores\n";
    out << "page turn through " << (viaAction ? "MainWindow::on_actionNextPage_triggered" :
                                                "VarnelFile::setActivePage + showActPage (no next-page command)")
        << ", then QWidget::repaint of the page view; median of " << pageTurnRounds << " rounds; "
        << (pauseMs > 0 ? QStringLiteral("each turn and each plain paint after %1 ms of idle; ").arg(pauseMs)
                        : QString())
        << "frame "
        << QString::number(pageTurnFrameMs, 'f', 1) << " ms; page view scale "
        << QString::number(view->transform().m11(), 'f', 3) << "\n";

    int firstPage = 1;
    int firstItem = 0;
    for (int size : pageTurnSizes) {
        QList<double> turn;
        QList<double> command;
        QList<double> raw;
        QList<double> rawFill;
        QList<double> rects;
        QList<double> coldTurn;
        QList<double> coldCommand;
        for (int r = 0; r < pageTurnRounds; ++r) {
            // Twice: as a user turns, after the program had its moment to
            // read the next page's rows while the page was shown, and with
            // nothing read ahead (a turn straight after another).
            for (const bool readAhead : {true, false}) {
                showPage(firstPage);
                view->viewport()->repaint();
                if (!readAhead && title->rowsAhead)
                    title->rowsAhead->clear();
                pageTurnIdle(pauseMs);
                QElapsedTimer timer;
                timer.start();
                if (viaAction)
                    QMetaObject::invokeMethod(window, "on_actionNextPage_triggered", Qt::DirectConnection);
                else {
                    title->setActivePage(title->nextPageId(false));
                    title->showActPage();
                }
                (readAhead ? command : coldCommand) << timer.nsecsElapsed() / 1e6;
                view->viewport()->repaint();
                (readAhead ? turn : coldTurn) << timer.nsecsElapsed() / 1e6;
                if (title->activePageId() != firstPage + 1 || scene->items().size() < size) {
                    out << "the turn did not show page " << firstPage + 1 << " (page " << title->activePageId()
                        << " with " << scene->items().size() << " objects shown)\n";
                    return 1;
                }
                QCoreApplication::processEvents();
            }
            double fill = 0;
            pageTurnIdle(pauseMs);
            raw << pageTurnBaseline(rawScene, rawView, firstItem + size, size, &fill);
            rawFill << fill;
            QCoreApplication::processEvents();
            pageTurnIdle(pauseMs);
            rects << pageTurnBaseline(rectScene, rectView, -1, size);
            QCoreApplication::processEvents();
        }
        const double t = pageTurnMedian(turn);
        const double c = pageTurnMedian(command);
        const double b = pageTurnMedian(raw);
        const double bf = pageTurnMedian(rawFill);
        const double p = pageTurnMedian(rects);
        const double ct = pageTurnMedian(coldTurn);
        const double cc = pageTurnMedian(coldCommand);
        out << "turn to a page of " << size << " items: " << pageTurnFigure(t) << " (command "
            << QString::number(c, 'f', 2) << " ms, paint " << QString::number(t - c, 'f', 2)
            << " ms); same page in plain Qt " << pageTurnFigure(b) << " (fill " << QString::number(bf, 'f', 2)
            << " ms, paint " << QString::number(b - bf, 'f', 2) << " ms), ratio " << QString::number(t / b, 'f', 2)
            << "; plain rectangles without antialiasing " << pageTurnFigure(p) << ", ratio "
            << QString::number(t / p, 'f', 2) << "\n"
            << "  the same turn with nothing read ahead: " << pageTurnFigure(ct) << " (command "
            << QString::number(cc, 'f', 2) << " ms), ratio " << QString::number(ct / b, 'f', 2) << "\n";
        firstPage += 2;
        firstItem += 2 * size;
    }

    // The lookup by id on the page of 500 items, every id once per round.
    showPage(firstPage - 1);
    QList<int> ids;
    {
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("select id from items where pg_id = ? order by id;"));
        query.addBindValue(firstPage - 1);
        query.exec();
        while (query.next())
            ids << query.value(0).toInt();
    }
    pageTurnBaseline(rawScene, rawView, -1, ids.size());
    QList<double> lookup;
    QList<double> rawLookup;
    int found = 0;
    for (int r = 0; r < pageTurnRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int id : ids)
            found += scene->getItemById(id) ? 1 : 0;
        lookup << timer.nsecsElapsed() / 1e6 / ids.size();
        timer.restart();
        for (int n = 1; n <= ids.size(); ++n) {
            const QList<QGraphicsItem *> all = rawScene.items(Qt::DescendingOrder);
            for (QGraphicsItem *item : all) {
                if (item->data(0).toInt() == n) {
                    ++found;
                    break;
                }
            }
        }
        rawLookup << timer.nsecsElapsed() / 1e6 / ids.size();
    }
    if (found != 2 * pageTurnRounds * ids.size()) {
        out << "the lookup missed items (" << found << ")\n";
        return 1;
    }
    const double l = pageTurnMedian(lookup);
    const double rl = pageTurnMedian(rawLookup);
    out << "getItemById on a page of " << ids.size() << " items, one lookup: " << pageTurnFigure(l)
        << "; scan of a plain scene " << pageTurnFigure(rl) << "; ratio " << QString::number(l / rl, 'f', 2) << "\n"
        << "getItemById for every id of that page once: " << pageTurnFigure(l * ids.size()) << "\n";

    // The mixed pages, each turned to as above; the plain side shows the same
    // pictures, texts and shapes, the texts once drawn by one shared web
    // view (the same pixels) and once as text documents (as earlier runs
    // measured).
    QGraphicsScene mixedScene(0, 0, 1024, 768);
    mixedScene.setBackgroundBrush(Qt::white);
    BenchPlainView mixedView(&mixedScene);
    // The page view's frame, so that both show the page at the same place.
    mixedView.setFrameShape(QFrame::Box);
    mixedView.setLineWidth(1);
    mixedView.resize(view->size());
    mixedView.setTransform(view->transform());
    mixedView.setRenderHint(QPainter::Antialiasing, true);
    mixedView.show();
    QCoreApplication::processEvents();
    PageTurnTextPainter texts(pageTurnStyleSheet(title->styles()), view->renderHints());
    // The pixels wholly on the page, where the page view and the plain view
    // both show the page.
    auto pixelsOnPage = [](const QGraphicsView &shown) {
        const QRectF page = shown.viewportTransform().mapRect(QRectF(0, 0, 1024, 768));
        return QRect(QPoint(int(std::ceil(page.left())), int(std::ceil(page.top()))),
                     QPoint(int(std::floor(page.right())) - 1, int(std::floor(page.bottom())) - 1));
    };
    QRect pageInView = pixelsOnPage(*view);
    auto fillPlain = [&](int first, int size, PageTurnText kind, double *fillMs, bool ownFiles) {
        QElapsedTimer timer;
        timer.start();
        mixedScene.clear();
        pageTurnFillMixed(mixedScene, dir.path(), first, size, mixedView.viewportTransform(), kind, texts, -1,
                          ownFiles);
        *fillMs = timer.nsecsElapsed() / 1e6;
        mixedView.viewport()->repaint();
        return timer.nsecsElapsed() / 1e6;
    };
    // The page view's pixels against the plain view's with those items.
    auto comparePlain = [&](const QImage &shown, int first, int size, PageTurnText kind, int onlyKind,
                            bool ownFiles = false) {
        mixedScene.clear();
        pageTurnFillMixed(mixedScene, dir.path(), first, size, mixedView.viewportTransform(), kind, texts,
                          onlyKind, ownFiles);
        mixedView.viewport()->repaint();
        return pageTurnCompare(shown, mixedView.viewport()->grab().toImage(), mixedView, pageInView);
    };
    // The page view's pixels as a turn to the page paints them, before the
    // events that follow the turn.
    auto turnedPixels = [&](int pageId) {
        title->setActivePage(pageId);
        title->showActPage();
        view->viewport()->repaint();
        return view->viewport()->grab().toImage();
    };
    // The page view's pixels once the program's pictures are scaled for the
    // view (a pool of threads does it after the turn), within a deadline.
    auto settledPixels = [&]() {
        QElapsedTimer deadline;
        deadline.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while ((vq::ScaleThread::anyRunning() || deadline.elapsed() < 1000) && deadline.elapsed() < 5000);
        if (vq::ScaleThread::anyRunning())
            out << "the pictures were still being scaled after 5 s\n";
        QCoreApplication::processEvents();
        view->viewport()->repaint();
        return view->viewport()->grab().toImage();
    };
    // Whether the page holds what it will keep showing: nothing left to
    // post-process or to scale, every scaled picture delivered and shown at
    // its widget's size (the page's items are pictures, texts and shapes:
    // nothing else of it loads). The time of the looking is kept, to be taken off.
    qint64 lookingNs = 0;
    auto pageFinal = [&]() {
        QElapsedTimer looking;
        looking.start();
        // The pixels count, not the pool's bookkeeping: a worker that has
        // handed its last picture on may not have ended yet.
        bool settled = window->postprocessingQueue.isEmpty() && vq::ScaleCase::pendingJobs() == 0;
        if (settled) {
            const QList<QGraphicsItem *> all = scene->items();
            for (QGraphicsItem *item : all) {
                const auto *picture = dynamic_cast<const vq::GraphicsFileProxyImageItem *>(item);
                if (picture && (picture->isScaling()
                                || (picture->currentDisplayState() == 0
                                    && picture->shownImage().size() != picture->pictureSize()))) {
                    settled = false;
                    break;
                }
            }
        }
        lookingNs += looking.nsecsElapsed();
        return settled;
    };
    PageTurnFinalPaint finalPaint(view->viewport(), pageFinal);
    double lastPaintMs = 0;
    // The events after a turn run as the window runs them until the end of
    // the first paint of the final page; its milliseconds on the timer, with
    // the paints that came before it.
    auto untilFinal = [&](int *paints) {
        QElapsedTimer deadline;
        deadline.start();
        // Wakes the wait now and then, so that a page that never settles
        // ends at the deadline.
        QTimer wake;
        wake.start(20);
        while (!finalPaint.done() && deadline.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!finalPaint.done() && pageFinal()) {
                // Final, and the last change asked for no paint (the paints
                // asked for run first): the page has shown its final pixels
                // since its last paint; the clock stops now, when the
                // program is done with the page.
                QCoreApplication::processEvents();
                if (!finalPaint.done())
                    finalPaint.endNow();
            }
        }
        *paints = finalPaint.paints();
        lastPaintMs = finalPaint.paintMs();
        return finalPaint.done() ? finalPaint.endedAt() - lookingNs / 1e6 : -1.0;
    };
    if (pageInView != pixelsOnPage(mixedView)) {
        out << "the plain view does not show the page where the page view does\n";
        return 1;
    }
    int alonePage = pageTurnEmptyPage + 1;
    const int sharedFirstPage = firstPage;
    const int sharedFirstItem = firstItem;
    // The mixed pages whose pictures all items share, then those whose
    // every picture is a file of its own.
    for (const bool ownFiles : {false, true}) {
        if (ownFiles) {
            firstPage = pageTurnOwnFilesPage;
            firstItem = sharedFirstItem + 2 * std::accumulate(std::begin(pageTurnMixedSizes),
                                                              std::end(pageTurnMixedSizes), 0);
        }
        for (int size : pageTurnMixedSizes) {
            QList<double> turn;
            QList<double> command;
            QList<double> finalMs;
            QList<double> paintsBefore;
            int finalAtFirst = 0;
            QList<double> paintTimes;
            QList<double> raw;
            QList<double> rawFill;
            QList<double> doc;
            QList<double> docFill;
            QImage shown;
            QImage finalShown;
            for (int r = 0; r < pageTurnRounds; ++r) {
                showPage(firstPage);
                // The page left settled first: nothing of it is still at
                // work when the turn starts.
                QElapsedTimer quiet;
                quiet.start();
                while (!pageFinal() && quiet.elapsed() < 5000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                view->viewport()->repaint();
                QCoreApplication::processEvents();
                pageTurnIdle(pauseMs);
                QElapsedTimer timer;
                lookingNs = 0;
                timer.start();
                finalPaint.start(&timer);
                if (viaAction)
                    QMetaObject::invokeMethod(window, "on_actionNextPage_triggered", Qt::DirectConnection);
                else {
                    title->setActivePage(title->nextPageId(false));
                    title->showActPage();
                }
                command << timer.nsecsElapsed() / 1e6;
                // The first paint as the window makes it, after the events
                // the turn left (the scene's own update among them).
                QElapsedTimer firstDeadline;
                firstDeadline.start();
                while (finalPaint.firstPaintEndedAt() < 0 && firstDeadline.elapsed() < 10000)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                turn << finalPaint.firstPaintEndedAt() - lookingNs / 1e6;
                if (!finalPaint.done()) {
                    // The picture of the first paint is the benchmark's, not
                    // the program's: its paint of the whole view is neither a
                    // paint of the turn nor on its clock.
                    QElapsedTimer grabbing;
                    grabbing.start();
                    finalPaint.setIgnoring(true);
                    shown = view->viewport()->grab().toImage();
                    finalPaint.setIgnoring(false);
                    lookingNs += grabbing.nsecsElapsed();
                }
                int paints = 0;
                const double ms = untilFinal(&paints);
                finalPaint.stop();
                if (ms < 0) {
                    out << "mixed page " << firstPage + 1 << " did not settle within 10 s\n";
                    return 1;
                }
                finalMs << ms;
                paintsBefore << paints - 1;
                paintTimes << lastPaintMs;
                finalShown = view->viewport()->grab().toImage();
                // A first paint that was already the final one showed what
                // the page holds now.
                if (paints == 1) {
                    shown = finalShown;
                    ++finalAtFirst;
                }
                if (title->activePageId() != firstPage + 1 || scene->items().size() < size) {
                    out << "the turn did not show mixed page " << firstPage + 1 << " (page " << title->activePageId()
                        << " with " << scene->items().size() << " objects shown)\n";
                    return 1;
                }
                QCoreApplication::processEvents();
                double fill = 0;
                pageTurnIdle(pauseMs);
                raw << fillPlain(firstItem + size, size, PageTurnText::Shared, &fill, ownFiles);
                rawFill << fill;
                QCoreApplication::processEvents();
                pageTurnIdle(pauseMs);
                doc << fillPlain(firstItem + size, size, PageTurnText::Document, &fill, ownFiles);
                docFill << fill;
                QCoreApplication::processEvents();
            }
            const double t = pageTurnMedian(turn);
            const double c = pageTurnMedian(command);
            const double fin = pageTurnMedian(finalMs);
            const double b = pageTurnMedian(raw);
            const double bf = pageTurnMedian(rawFill);
            const double d = pageTurnMedian(doc);
            const double df = pageTurnMedian(docFill);
            // The pixels shown: the page view as the turn left it against
            // the plain view with each kind of text, and once final.
            const PageTurnDifference webDiff =
                comparePlain(shown, firstItem + size, size, PageTurnText::Shared, -1, ownFiles);
            const PageTurnDifference finalDiff =
                comparePlain(finalShown, firstItem + size, size, PageTurnText::Shared, -1, ownFiles);
            const PageTurnDifference docDiff =
                comparePlain(shown, firstItem + size, size, PageTurnText::Document, -1, ownFiles);
            out << "turn to a mixed page of " << size << " items"
                << (ownFiles ? ", every picture a file of its own" : ", 8 pictures shared by all items")
                << ": until the page holds its final pixels " << pageTurnFigure(fin) << " (first paint "
                << QString::number(t, 'f', 2) << " ms of it: command " << QString::number(c, 'f', 2) << " ms, paint "
                << QString::number(t - c, 'f', 2) << " ms; " << QString::number(pageTurnMedian(paintsBefore), 'f', 0)
                << " paints before the final one, final at the first paint in " << finalAtFirst << " of " << pageTurnRounds
                << " rounds, all paints " << QString::number(pageTurnMedian(paintTimes), 'f', 2)
                << " ms; " << QString::number(1000 * fin / size, 'f', 1)
                << " us per item); plain Qt items, each picture decoded once and smooth-scaled to its drawn size, "
                   "texts drawn by one shared web view, "
                << pageTurnFigure(b) << " (fill " << QString::number(bf, 'f', 2) << " ms, paint "
                << QString::number(b - bf, 'f', 2) << " ms, " << QString::number(1000 * b / size, 'f', 1)
                << " us per item), ratio " << QString::number(fin / b, 'f', 2) << " (first paint "
                << QString::number(t / b, 'f', 2) << ")\n"
                << "  same pixels? of the " << pageInView.width() << " x " << pageInView.height()
                << " page shown, at the final paint " << pageTurnDifferenceText(finalDiff)
                << "; at the first paint " << pageTurnDifferenceText(webDiff) << "\n";
            if (!ownFiles) {
                // The page's texts alone and its pictures alone, as turned
                // to and once settled.
                const PageTurnDifference textDiff = comparePlain(turnedPixels(alonePage), firstItem + size, size,
                                                                 PageTurnText::Shared, pageTurnTextKind);
                const PageTurnDifference pictureDiff = comparePlain(turnedPixels(alonePage + 1), firstItem + size,
                                                                    size, PageTurnText::Shared, pageTurnPicture);
                const PageTurnDifference settledDiff =
                    comparePlain(settledPixels(), firstItem + size, size, PageTurnText::Shared, pageTurnPicture);
                out << "  its texts alone " << pageTurnDifferenceText(textDiff) << "; its pictures alone at the "
                    << "first paint " << pageTurnDifferenceText(pictureDiff) << ", and once settled "
                    << pageTurnDifferenceText(settledDiff) << "\n";
                alonePage += 2;
            }
            out << "  the floor of earlier runs, texts as text documents and pictures decoded at their size on the "
                   "page (not the same pixels; for comparison with earlier runs) "
                << pageTurnFigure(d) << " (fill " << QString::number(df, 'f', 2) << " ms, paint "
                << QString::number(d - df, 'f', 2) << " ms), first paint ratio " << QString::number(t / d, 'f', 2)
                << "; " << pageTurnDifferenceText(docDiff) << "\n";
            firstPage += 2;
            firstItem += 2 * size;
        }
    }
    firstPage = sharedFirstPage + 2 * pageTurnMixedCount;
    firstItem = sharedFirstItem + 2 * std::accumulate(std::begin(pageTurnMixedSizes), std::end(pageTurnMixedSizes), 0);

    // The texts alone again with both views unscaled, every text on whole
    // pixels: what differs above at the page view's scale is where the
    // program's texts, painted from a picture of each at the view's
    // resolution, land on whole pixels and a live web view's do not.
    alonePage = pageTurnEmptyPage + 1;
    firstItem -= 2 * std::accumulate(std::begin(pageTurnMixedSizes), std::end(pageTurnMixedSizes), 0);
    for (int size : pageTurnMixedSizes) {
        title->setActivePage(alonePage);
        title->showActPage();
        view->setTransform(QTransform());
        mixedView.setTransform(QTransform());
        pageInView = pixelsOnPage(*view);
        if (pageInView != pixelsOnPage(mixedView)) {
            out << "unscaled, the plain view does not show the page where the page view does\n";
            return 1;
        }
        view->viewport()->repaint();
        const PageTurnDifference unscaled = comparePlain(view->viewport()->grab().toImage(), firstItem + size, size,
                                                         PageTurnText::Shared, pageTurnTextKind);
        out << "texts alone of the mixed page of " << size << " items, both views at scale 1, "
            << pageInView.width() << " x " << pageInView.height() << " pixels: "
            << pageTurnDifferenceText(unscaled) << "\n";
        alonePage += 2;
        firstItem += 2 * size;
    }

    out << "load at the end " << benchMachineLoad() << "\n";
    scene->clear();
    vq::openTitle = placeholder;
    delete title;
    return 0;
}
