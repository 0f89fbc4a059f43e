// Turning to a page of 50, 200 and 500 items in the main window: the time
// from the request to the new page painted in the page view once, split into
// the page command and the paint (after the program had read the next page's
// rows ahead while the page was shown, and again with nothing read ahead),
// and the page scene's item lookup by id on a
// page of 500 items. Each figure in ms, as a share of a 16.7 ms frame, and
// beside two raw baselines in a plain QGraphicsView of the same size and
// transform:
// - the same page in plain Qt: as many QGraphicsRectItems, ellipse and line
//   items at the page's places, with the page's colours, layers and pens
//   (round caps and joins), drawn antialiased as page shapes are;
// - plain rectangles drawn without antialiasing, the cheapest scene of as
//   many items, for comparison with earlier runs.
// The lookup is set beside a scan of the plain scene's items.
// Then pages of 50, 200 and 800 mixed items (a fifth each pictures, texts,
// rectangles, ellipses and lines), turned the same way, beside the least
// plain Qt that shows the same pixels in the same kind of view: for each
// picture a QGraphicsPixmapItem of its file decoded at the drawn size
// (QImageReader::setScaledSize, no cache, as a first showing must), for each
// text a QGraphicsTextItem of the same HTML at the item's width, and the
// shapes as above; printed with the time per item at each size.
// Where the mixed turn's time goes beyond that floor: about two thirds of
// the page command are the text items. Each text is a web view with a page of
// its own (0.7 to 0.8 ms to make, 0.1 ms to drop): about a third of that is
// the web page and its first empty document, a third the text put in and laid
// out with the title's styles, and the rest confining the page to the title
// and giving it the styles, the width and the transparent palette. A text
// document is no stand-in for these pages (links, scripts, formulas and the
// title's styles live in them), so that cost stays with every text shown.
// The pictures, decoded and prepared at their size, take most of the rest.

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/PageRowsAhead.h"
#include "titledb/VarnelFile.h"

#include "BenchPictures.h"
#include "BenchTitle.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int pageTurnRounds = 9;
const double pageTurnFrameMs = 1000.0 / 60.0;
const int pageTurnSizes[] = {50, 200, 500};
const int pageTurnMixedSizes[] = {50, 200, 800};
const int pageTurnPictures = 8;
const int pageTurnPageCount =
    2 * int(sizeof(pageTurnSizes) / sizeof(pageTurnSizes[0])) + 2 * int(sizeof(pageTurnMixedSizes) / sizeof(int)) + 1;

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
        int n = 0;
        int pageId = 1;
        for (int size : pageTurnSizes) {
            for (int twice = 0; twice < 2; ++twice, ++pageId) {
                for (int i = 0; i < size; ++i, ++n) {
                    item.addBindValue(pageId);
                    item.addBindValue(types.at(i % types.size()));
                    item.addBindValue(n * 37 % 960);
                    item.addBindValue(n * 53 % 700);
                    item.addBindValue(20 + n % 60);
                    item.addBindValue(15 + n % 45);
                    item.addBindValue(i % 50);
                    item.addBindValue(colours.at(n % colours.size()));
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
        for (int size : pageTurnMixedSizes) {
            for (int twice = 0; twice < 2; ++twice, ++pageId) {
                for (int i = 0; i < size; ++i, ++n) {
                    const int kind = i % mixedTypes.size();
                    mixed.addBindValue(pageId);
                    mixed.addBindValue(mixedTypes.at(kind));
                    mixed.addBindValue(kind == 0 ? QStringLiteral("images/p%1.png").arg(n % pageTurnPictures) :
                                       kind == 1 ? pageTurnText(n) : QString());
                    mixed.addBindValue(n * 37 % 960);
                    mixed.addBindValue(n * 53 % 700);
                    mixed.addBindValue(20 + n % 60);
                    mixed.addBindValue(15 + n % 45);
                    mixed.addBindValue(i % 50);
                    mixed.addBindValue(colours.at(n % colours.size()));
                    mixed.addBindValue(QStringLiteral("item%1").arg(n));
                    if (!mixed.exec())
                        return false;
                }
            }
        }
    }
    return benchCommitTitle(QStringLiteral("bench-turn"));
}

// The mixed page whose first item is number first as plain Qt items: the
// pictures decoded from their files at the drawn size, the texts as text
// items of the item's width, the shapes as pageTurnFillLikePage makes them.
void pageTurnFillMixed(QGraphicsScene &scene, const QString &folder, int first, int size)
{
    const QColor colours[] = {QColor(0xff, 0, 0), QColor(0, 0, 0xff), QColor(0, 0xc0, 0), QColor(0xff, 0xcc, 0, 0x80)};
    const QPen pen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 0; i < size; ++i) {
        const int n = first + i;
        const QRectF box(0, 0, 20 + n % 60, 15 + n % 45);
        QGraphicsItem *item = nullptr;
        switch (i % 5) {
        case 0: {
            QImageReader reader(folder + QStringLiteral("/images/p%1.png").arg(n % pageTurnPictures));
            reader.setScaledSize(box.size().toSize());
            item = new QGraphicsPixmapItem(QPixmap::fromImage(reader.read()));
            break;
        }
        case 1: {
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
        scene.addItem(item);
    }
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
    QGraphicsView rawView(&rawScene);
    QGraphicsScene rectScene(0, 0, 1024, 768);
    QGraphicsView rectView(&rectScene);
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
    out << "page turn through " << (viaAction ? "MainWindow::on_actionNextPage_triggered" :
                                                "VarnelFile::setActivePage + showActPage (no next-page command)")
        << ", then QWidget::repaint of the page view; median of " << pageTurnRounds << " rounds; frame "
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
            raw << pageTurnBaseline(rawScene, rawView, firstItem + size, size, &fill);
            rawFill << fill;
            QCoreApplication::processEvents();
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
    // pictures, texts and shapes.
    QGraphicsScene mixedScene(0, 0, 1024, 768);
    QGraphicsView mixedView(&mixedScene);
    mixedView.resize(view->size());
    mixedView.setTransform(view->transform());
    mixedView.setRenderHint(QPainter::Antialiasing, true);
    mixedView.show();
    QCoreApplication::processEvents();
    for (int size : pageTurnMixedSizes) {
        QList<double> turn;
        QList<double> command;
        QList<double> raw;
        QList<double> rawFill;
        for (int r = 0; r < pageTurnRounds; ++r) {
            showPage(firstPage);
            view->viewport()->repaint();
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            if (viaAction)
                QMetaObject::invokeMethod(window, "on_actionNextPage_triggered", Qt::DirectConnection);
            else {
                title->setActivePage(title->nextPageId(false));
                title->showActPage();
            }
            command << timer.nsecsElapsed() / 1e6;
            view->viewport()->repaint();
            turn << timer.nsecsElapsed() / 1e6;
            if (title->activePageId() != firstPage + 1 || scene->items().size() < size) {
                out << "the turn did not show mixed page " << firstPage + 1 << " (page " << title->activePageId()
                    << " with " << scene->items().size() << " objects shown)\n";
                return 1;
            }
            QCoreApplication::processEvents();
            timer.restart();
            mixedScene.clear();
            pageTurnFillMixed(mixedScene, dir.path(), firstItem + size, size);
            rawFill << timer.nsecsElapsed() / 1e6;
            mixedView.viewport()->repaint();
            raw << timer.nsecsElapsed() / 1e6;
            QCoreApplication::processEvents();
        }
        const double t = pageTurnMedian(turn);
        const double c = pageTurnMedian(command);
        const double b = pageTurnMedian(raw);
        const double bf = pageTurnMedian(rawFill);
        out << "turn to a mixed page of " << size << " items: " << pageTurnFigure(t) << " (command "
            << QString::number(c, 'f', 2) << " ms, paint " << QString::number(t - c, 'f', 2) << " ms, "
            << QString::number(1000 * t / size, 'f', 1) << " us per item); plain Qt items "
            << pageTurnFigure(b) << " (fill " << QString::number(bf, 'f', 2) << " ms, paint "
            << QString::number(b - bf, 'f', 2) << " ms, " << QString::number(1000 * b / size, 'f', 1)
            << " us per item), ratio " << QString::number(t / b, 'f', 2) << "\n";
        firstPage += 2;
        firstItem += 2 * size;
    }

    scene->clear();
    vq::openTitle = placeholder;
    delete title;
    return 0;
}
