// The page editor scene on its own and on a real title file: laying out the
// paper (lines, colours, sub-page tint, neighbouring pages in touch mode),
// the preview of the page being left (written only when needed, read back
// with sqlite3 and from the title), rendering and what clearing keeps.

#include "../titledb/SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/FreeHandItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/PaperItem.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QHash>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>
#include <typeinfo>

using vqtest::sqliteCli;

namespace {

// The list comes in by value, so sorting touches a copy. The line tests need it because
// scene.items() gives the items in stacking order, which says nothing about their place on the
// page.
QList<double> sorted(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// The white rectangles without outline beside the page: neighbour edges.
QList<QRectF> neighbourRects(vq::VarnelScene *scene)
{
    // Three tests keep other rectangles out: the page's own rectangle is known by its pointer,
    // page items by their class, and the rest by needing no outline and opaque white fill. The
    // result follows the stacking order, so a caller that compares places has to sort it first.
    QList<QRectF> found;
    for (QGraphicsItem *item : scene->items()) {
        auto *rect = dynamic_cast<QGraphicsRectItem *>(item);
        if (!rect || rect == scene->pageRect || dynamic_cast<vq::RectItem *>(item))
            continue;
        if (rect->pen().style() == Qt::NoPen && rect->brush().color() == QColor(255, 255, 255, 255))
            found << rect->rect();
    }
    return found;
}

// A page rectangle that notes its name in a log as its deletion begins.
class NotedPageRect : public vq::RectItem
{
public:
    NotedPageRect(QGraphicsView *view, const vq::FileItem &row, QStringList *log_, const QString &name_)
        : vq::RectItem(view, row), log(log_), name(name_)
    {
    }
    // A destructor body runs before those of its base classes, and QGraphicsItem deletes its
    // children in its own destructor. A parent therefore logs its name before the children that go
    // down with it, while a child deleted by itself beforehand is logged ahead of its parent.
    ~NotedPageRect() override { log->append(name); }

private:
    QStringList *log;
    QString name;
};

// The scene as its items stack, topmost first: kind, height, place, whether
// shown, opacity and, for shapes, fill and outline. Stacking among items
// of the same height is part of the order.
QStringList stackOf(const QGraphicsScene &scene)
{
    // Two scenes give equal lists only if their items agree in order and in the properties written
    // here. No pointers or ids go into the text, since the scenes compared hold different objects.
    // The class name comes from typeid on the dereferenced item, so it is the real class and not
    // QGraphicsItem; its spelling depends on the compiler and is good only for comparing within
    // one run.
    QStringList lines;
    for (const QGraphicsItem *item : scene.items(Qt::DescendingOrder)) {
        // The scene bounding box takes in position, rotation and parents, so an item moved by
        // setPos or turned by setRotation shows up as another box even when its own rectangle is
        // unchanged.
        const QRectF box = item->sceneBoundingRect();
        QString line = QStringLiteral("%1 z %2 at %3,%4 %5x%6 %7 opacity %8")
                           .arg(QString::fromLatin1(typeid(*item).name()))
                           .arg(item->zValue())
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(item->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                           .arg(item->opacity());
        if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(item))
            line += QStringLiteral(" fill %1 outline %2")
                        .arg(shape->brush().color().name(QColor::HexArgb))
                        .arg(int(shape->pen().style()));
        lines << line;
    }
    return lines;
}

// The scene rendered around the page onto transparent pixels.
QImage renderedAround(QGraphicsScene &scene, const QRectF &area)
{
    // Source and target have the same size, so the scene is drawn one to one: with an area
    // starting at (-100, -100), scene point (0, 0) lands on pixel (100, 100). The fill is needed
    // because a new QImage holds undefined pixels, which would make comparing two such pictures
    // meaningless.
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

// A rectangle item of a class of its own that is no page item.
class OddRect : public QGraphicsRectItem
{
public:
    OddRect() : QGraphicsRectItem(5, 5, 30, 30) {}
};

// The same for a plain Qt rectangle, which is no page item.
class NotedPlainRect : public QGraphicsRectItem
{
public:
    NotedPlainRect(QStringList *log_, const QString &name_) : QGraphicsRectItem(0, 0, 20, 20), log(log_), name(name_) {}
    ~NotedPlainRect() override { log->append(name); }

private:
    QStringList *log;
    QString name;
};

} // namespace

// Qt Test runs the private slots as tests, taking the rows of a test from the slot of the same
// name with _data. init() and cleanup() run around each row, so a row starts without an open
// title. Tests that need one call openTitle() themselves; the others work on a scene alone.
class TstVarnelScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paperLines_data();
    void paperLines();
    void paperColours_data();
    void paperColours();
    void paperPaintsAsARectangle_data();
    void paperPaintsAsARectangle();
    void subPageOwnerTint_data();
    void subPageOwnerTint();
    void neighboursInTouchMode_data();
    void neighboursInTouchMode();
    void leftPagePreview_data();
    void leftPagePreview();
    void categoryPagePreview();
    void unsettledPageStaysOutdated();
    void previewHasThePageProportions();
    void destructorDeletesInsertMenus();
    void renderRegion_data();
    void renderRegion();
    void renderToPixmap();
    void clearKeepsInstruments();
    void instrumentShownOnVisiblePage_data();
    void instrumentShownOnVisiblePage();
    void clearDeletesPageItemsOnce_data();
    void clearDeletesPageItemsOnce();
    void nextPageSceneIsAsNew_data();
    void nextPageSceneIsAsNew();
    void dragIsAcceptedAnywhere_data();
    void dragIsAcceptedAnywhere();
    void activePageAndBlocking();

private:
    // A title of pages 1 to 3 (800 x 600) with the sub-page 10 ("a" of page
    // 1) owned by subOwner; opened as the open title.
    void openTitle(const QString &subOwner = QString());
    QString previewRows(int pageId) const;
    // Page rectangles of the active page, one for each layer given, 60 x 40
    // and 30 apart from (40, 30), ids from firstId.
    void addPageRects(QGraphicsView *view, QGraphicsScene *scene, const QList<int> &layers, int firstId);

    // Holds the folder that the title file lies in, so it has to outlast the title below.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by the test and deleted in cleanup(). The global vq::openTitle points to the same
    // object, which is how a scene made without arguments comes to know the title.
    vq::VarnelFile *title = nullptr;
};

// Preferences, user, login and the writable flag are shared by the whole process, and several
// tests change them. Setting them here keeps a row from depending on what ran before it, even when
// the earlier test stopped at a failed check.
void TstVarnelScene::init()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    vq::titlecontext::setTitleWritable(true);
}

void TstVarnelScene::cleanup()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    // The order matters: the global pointer is cleared first so that it does not point to a
    // deleted title, then the title closes its file, and only then does the folder with that file
    // go.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Builds the title in three steps: the file is created and committed, its pages are replaced
// through the sqlite3 program, and it is opened anew. The rows must be in place before the last
// step, so that the title opened for the test is read from them.
void TstVarnelScene::openTitle(const QString &subOwner)
{
    dir.reset(new vqtest::TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Stránky");
    doc.width = 800;
    doc.height = 600;
    {
        // The inner block ends the life of this first object, and with it its hold on the file,
        // before sqlite3 writes to the same file.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // A null string and an empty one differ here: null becomes the SQL word null without quotes,
    // anything else a quoted text. The owner is put into the statement as it stands, so the names
    // used in the rows must hold no apostrophe.
    const QString owner = subOwner.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(subOwner);
    QVERIFY(sqliteCli(dir->titlePath(),
                      QStringLiteral("delete from pages;"
                                     "insert into pages(id, doc_id, ord, grid_type, hidden) values(1, 1, 1, 0, 0), "
                                     "(2, 1, 2, 0, 0), (3, 1, 3, 0, 0);"
                                     "insert into pages(id, doc_id, ord, master_id, sub, created_by) "
                                     "values(10, 1, 4, 1, 'a', %1);")
                          .arg(owner))
                .ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    QVERIFY(title->hasConnection());
    // Tests that do not choose a page rely on this start: page 1 is the active one after opening.
    QCOMPARE(title->activePageId(), 1);
}

// Counts through a separate sqlite3 process, which sees only what has been committed to the file.
// A preview still held by the open title therefore counts as 0. The answer is the program's text,
// hence the comparison with strings.
QString TstVarnelScene::previewRows(int pageId) const
{
    return sqliteCli(dir->titlePath(),
                     QStringLiteral("select count(*) from page_previews where page_id = %1;").arg(pageId))
        .out;
}

void TstVarnelScene::paperLines_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<double>>("across");
    QTest::addColumn<QList<double>>("down");
    // The low byte of the grid type is the kind of paper and the byte above it the step: 0x2801 is
    // kind 1 with step 0x28 = 40. Lines start at 0 and the far edge counts, so a height of 80
    // gives 0, 40 and 80. Without step bits, ruled paper uses 40 as well.
    QTest::newRow("ruled, step 40 given") << 0x2801 << 100 << 80 << QList<double>{0, 40, 80} << QList<double>{};
    QTest::newRow("ruled, default step") << 1 << 100 << 80 << QList<double>{0, 40, 80} << QList<double>{};
    QTest::newRow("ruled, step 3") << 0x0301 << 50 << 7 << QList<double>{0, 3, 6} << QList<double>{};
    // Squared paper without step bits uses 10 instead of the 40 of ruled paper, and has lines both
    // ways.
    QTest::newRow("squared, default step") << 2 << 20 << 20 << QList<double>{0, 10, 20}
                                           << QList<double>{0, 10, 20};
    // The two directions end on their own: with step 7 a height of 10 has room for 0 and 7, a
    // width of 15 also for 14.
    QTest::newRow("squared, step 7") << 0x0702 << 15 << 10 << QList<double>{0, 7} << QList<double>{0, 7, 14};
    QTest::newRow("plain") << 0 << 100 << 80 << QList<double>{} << QList<double>{};
    // Kind 3 is coloured paper, so the step of 40 in its upper byte must not bring out any lines.
    QTest::newRow("colour, step bits") << 0x2803 << 100 << 80 << QList<double>{} << QList<double>{};
    // As bits, -255 is 0xFFFFFF01, whose low byte reads as ruled paper. The row makes sure that a
    // negative type counts as plain paper and is not simply masked.
    QTest::newRow("negative") << -255 << 100 << 80 << QList<double>{} << QList<double>{};
}

void TstVarnelScene::paperLines()
{
    QFETCH(int, gridType);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<double>, across);
    QFETCH(QList<double>, down);
    // No view and no title are involved: the constructor alone has to lay out the paper from the
    // size and the grid type.
    vq::VarnelScene scene(nullptr, width, height, nullptr, nullptr, gridType, QString(), 50);
    QList<double> ys, xs;
    for (QGraphicsItem *item : scene.items()) {
        auto *line = dynamic_cast<QGraphicsLineItem *>(item);
        if (!line)
            continue;
        QCOMPARE(line->pen().color(), QColor(127, 127, 255, 255));
        // A cosmetic pen keeps its width on the screen at any zoom, so the grid does not grow
        // thick when the page is enlarged.
        QVERIFY(line->pen().isCosmetic());
        QCOMPARE(line->zValue(), 0.0);
        const QLineF l = line->line();
        // Equal heights at both ends make it a line across, which must span the full width;
        // otherwise it has to be a line down of full height. A slanted line would fail the
        // comparison of its two x values.
        if (l.y1() == l.y2()) {
            QCOMPARE(l.x1(), 0.0);
            QCOMPARE(l.x2(), double(width));
            ys << l.y1();
        } else {
            QCOMPARE(l.x1(), l.x2());
            QCOMPARE(l.y1(), 0.0);
            QCOMPARE(l.y2(), double(height));
            xs << l.x1();
        }
    }
    QCOMPARE(sorted(ys), across);
    QCOMPARE(sorted(xs), down);
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, width, height));
    QVERIFY(scene.pageRect);
    QCOMPARE(scene.pageRect->rect(), QRectF(0, 0, width, height));
    QCOMPARE(scene.pageRect->pen().style(), Qt::NoPen);
    QCOMPARE(scene.pageWidth, width);
    QCOMPARE(scene.pageHeight, height);
}

void TstVarnelScene::paperColours_data()
{
    // The colour text is a run of fields of nine characters, "#" and eight hex digits, with kind 3
    // taking the first, kind 4 the second and so on. For kind 6 the field starts at 3 * 9 = 27 and
    // the text must have 36 characters; this one has 18, and the paper falls back to white.
    const QString redGreen = QStringLiteral("#ffff0000#ff00ff00");
    const QString four = QStringLiteral("#ffff0000#ff00ff00#ff0000ff#80102030");
    QTest::addColumn<int>("gridType");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("kind 3") << 3 << redGreen << QColor(255, 0, 0);
    QTest::newRow("kind 4") << 4 << redGreen << QColor(0, 255, 0);
    // 0x1204 is kind 4 with a step of 0x12. The step has no say in the choice of the colour.
    QTest::newRow("kind 4 with a step") << 0x1204 << redGreen << QColor(0, 255, 0);
    QTest::newRow("kind 6, text too short") << 6 << redGreen << QColor(Qt::white);
    // The text puts alpha first, QColor takes it last: #80102030 is red 0x10, green 0x20, blue
    // 0x30 with alpha 0x80.
    QTest::newRow("kind 6, alpha first") << 6 << four << QColor(0x10, 0x20, 0x30, 0x80);
    QTest::newRow("kind 5") << 5 << four << QColor(0, 0, 255);
    QTest::newRow("unreadable colour") << 3 << QStringLiteral("#ffgg0000") << QColor(Qt::white);
    QTest::newRow("ruled paper stays white") << 1 << four << QColor(Qt::white);
    // Kind 7 is past the four coloured kinds. Its field would start at 36, just where the text of
    // 36 characters ends, so white is expected.
    QTest::newRow("kind 7") << 7 << four << QColor(Qt::white);
}

void TstVarnelScene::paperColours()
{
    QFETCH(int, gridType);
    QFETCH(QString, colours);
    QFETCH(QColor, expected);
    vq::VarnelScene scene(nullptr, 200, 100, nullptr, nullptr, gridType, colours, 50);
    QCOMPARE(scene.backgroundBrush().color(), expected);
    QCOMPARE(scene.backgroundBrush().style(), Qt::SolidPattern);
    QCOMPARE(scene.pageRect->brush().color(), expected);
    // The page as shown: the paper colour at its middle.
    const QImage page = scene.renderToPixmap().toImage();
    QCOMPARE(page.size(), QSize(200, 100));
    // Only opaque paper is compared by pixel. QColor made from a pixel value drops the alpha, and
    // what a see-through colour looks like depends on what lies beneath it.
    if (expected.alpha() == 255)
        QCOMPARE(QColor(page.pixel(100, 50)), expected);
}

void TstVarnelScene::paperPaintsAsARectangle_data()
{
    QTest::addColumn<QRectF>("sheet");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<QImage::Format>("format");

    // The rows put the edges of the sheet where rounding to pixels is delicate, or leave the
    // simple case altogether by antialiasing, a see-through colour, a turn or another picture
    // format. Whatever way PaperItem paints, a plain Qt rectangle is the measure in each of them.
    const QRectF page(0, 0, 600, 400);
    const QColor white(Qt::white);
    const QImage::Format argb = QImage::Format_ARGB32_Premultiplied;
    const QImage::Format rgb = QImage::Format_RGB32;
    QTest::newRow("at its size") << page << QTransform() << white << false << argb;
    // With a shift of 20.5 and 10.5 the edges run exactly through pixel centres, where the
    // rounding rule alone decides whether a pixel belongs to the sheet.
    QTest::newRow("edges on half pixels") << page << QTransform(1, 0, 0, 1, 20.5, 10.5) << white << false << argb;
    QTest::newRow("fitted to a view") << page << QTransform(1.0937, 0, 0, 1.0937, 40.3, 20.7) << white << false
                                      << rgb;
    QTest::newRow("shrunk") << page << QTransform(0.613, 0, 0, 0.613, 7.25, 3.75) << QColor(255, 240, 200) << false
                            << argb;
    QTest::newRow("halved onto quarter pixels") << page << QTransform(0.5, 0, 0, 0.5, 0.25, 0.75) << white << false
                                                << rgb;
    // The sheet begins left of and above the picture and ends at 600 * 2.31 - 117.6 = 1268.4, far
    // beyond the 900 pixels of width, so it has to be clipped on all four sides.
    QTest::newRow("enlarged past the picture") << page << QTransform(2.31, 0, 0, 2.31, -117.6, -33.1) << white
                                               << false << argb;
    QTest::newRow("odd rectangle") << QRectF(0.3, 0.7, 300.4, 200.2) << QTransform(1.7, 0, 0, 1.3, 5.5, 2.5)
                                   << white << false << argb;
    QTest::newRow("antialiased") << page << QTransform(1.0937, 0, 0, 1.0937, 40.3, 20.7) << white << true << argb;
    QTest::newRow("see-through") << page << QTransform(1.0937, 0, 0, 1.0937, 40.3, 20.7)
                                 << QColor(255, 255, 255, 120) << false << argb;
    QTest::newRow("turned") << page << QTransform().rotate(7).scale(0.8, 0.8) << white << false << argb;
    QTest::newRow("16-bit picture") << page << QTransform(1.0937, 0, 0, 1.0937, 40.3, 20.7)
                                    << QColor(255, 240, 200) << false << QImage::Format_RGB16;
}

void TstVarnelScene::paperPaintsAsARectangle()
{
    QFETCH(QRectF, sheet);
    QFETCH(QTransform, transform);
    QFETCH(QColor, colour);
    QFETCH(bool, antialiased);
    QFETCH(QImage::Format, format);

    vq::PaperItem paper(sheet);
    QGraphicsRectItem plain(sheet);
    // The cast gives both entries of the braced list one type; with a PaperItem pointer beside a
    // QGraphicsRectItem pointer the compiler could not deduce the list.
    for (QGraphicsRectItem *item : {static_cast<QGraphicsRectItem *>(&paper), &plain}) {
        item->setPen(Qt::NoPen);
        item->setBrush(colour);
    }
    // Paints one item by calling paint() directly, without a scene or view. Both items go through
    // the same picture size, background, hints and transform, so a difference can come only from
    // their own painting.
    const auto painted = [&](QGraphicsRectItem *item) {
        QImage picture(900, 700, format);
        picture.fill(QColor(220, 220, 220));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setTransform(transform);
        QStyleOptionGraphicsItem option;
        // A view would fill in the exposed part. Here it has to be set by hand, as it is empty by
        // default and an item that paints only what is exposed would paint nothing.
        option.exposedRect = item->boundingRect();
        item->paint(&painter, &option, nullptr);
        // Painting must be over before the picture is handed out, because a painter may not stay
        // active on an image that is being returned.
        painter.end();
        return picture;
    };
    const QImage shown = painted(&paper);
    const QImage expected = painted(&plain);
    int differing = 0;
    QString first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The counter goes up only for a pixel that differs, as && stops before it otherwise.
            // Its old value is 0 just once, so the text describes the first difference in reading
            // order and the count still covers the rest.
            if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QStringLiteral("(%1, %2): %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(shown.pixel(x, y)).name(QColor::HexArgb),
                                 QColor(expected.pixel(x, y)).name(QColor::HexArgb));
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2").arg(differing).arg(first)));
    // The picture shows the paper at all (the comparison is of something).
    const QPointF middle = transform.map(sheet.center());
    QCOMPARE(QColor(shown.pixel(middle.toPoint())).rgb() == QColor(220, 220, 220).rgb(), false);
}

void TstVarnelScene::subPageOwnerTint_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("activePage");
    QTest::addColumn<QColor>("pageColour");
    // The test logs in as "ucitel". Green marks a sub-page of that user, red one of somebody else,
    // and blue one without an owner, where the name "Anonymous" counts as no owner.
    QTest::newRow("own sub-page") << QStringLiteral("ucitel") << 10 << QColor(212, 255, 212);
    QTest::newRow("another user's") << QStringLiteral("zak") << 10 << QColor(255, 212, 212);
    QTest::newRow("nobody's") << QString() << 10 << QColor(212, 212, 255);
    QTest::newRow("anonymous") << QStringLiteral("Anonymous") << 10 << QColor(212, 212, 255);
    // Page 1 is no sub-page, so it gets no tint even though its sub-page has a foreign owner. What
    // remains is the paper colour, the second field of the text for kind 4.
    QTest::newRow("main page") << QStringLiteral("zak") << 1 << QColor(0, 255, 0);
}

void TstVarnelScene::subPageOwnerTint()
{
    QFETCH(QString, owner);
    QFETCH(int, activePage);
    QFETCH(QColor, pageColour);
    openTitle(owner);
    // The login has to be set before the scene is set up, since the tint is chosen there by
    // comparing it with the owner.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(title->setActivePage(activePage) >= 0);
    QCOMPARE(title->activePageId(), activePage);
    vq::VarnelScene scene;
    // No page number is passed, so the active page decides: between the rows "another user's" and
    // "main page" nothing else changes, and only the first is tinted.
    scene.setupPage(800, 600, 4, QStringLiteral("#ffff0000#ff00ff00"));
    // The paper keeps its colour under the tinted page rectangle.
    QCOMPARE(scene.backgroundBrush().color(), QColor(0, 255, 0));
    QCOMPARE(scene.pageRect->brush().color(), pageColour);
    const QImage page = scene.renderToPixmap().toImage();
    QCOMPARE(QColor(page.pixel(400, 300)), pageColour);
}

void TstVarnelScene::neighboursInTouchMode_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("activePage");
    QTest::addColumn<QList<QRectF>>("expected");
    // A neighbour stands one page width and a sixth of it away. The division is one of integers,
    // so 800 / 6 is 133.
    const int gap = 800 + 800 / 6; // 933
    QTest::newRow("first page") << true << 1 << QList<QRectF>{QRectF(gap, 0, 800, 600)};
    QTest::newRow("middle page") << true << 2
                                 << QList<QRectF>{QRectF(-gap, 0, 800, 600), QRectF(gap, 0, 800, 600)};
    // The sub-page 10 comes after page 3 in the file's order, yet it is not taken for its
    // right-hand neighbour.
    QTest::newRow("last page") << true << 3 << QList<QRectF>{QRectF(-gap, 0, 800, 600)};
    QTest::newRow("desktop") << false << 2 << QList<QRectF>{};
}

void TstVarnelScene::neighboursInTouchMode()
{
    QFETCH(bool, touch);
    QFETCH(int, activePage);
    QFETCH(QList<QRectF>, expected);
    openTitle();
    QVERIFY(title->setActivePage(activePage) >= 0);
    QCOMPARE(title->activePageId(), activePage);
    // Touch mode is read while the page is laid out, so it must be switched on before setupPage().
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    vq::VarnelScene scene;
    scene.setupPage(800, 600, 0, QString());
    QList<QRectF> found = neighbourRects(&scene);
    std::sort(found.begin(), found.end(), [](const QRectF &a, const QRectF &b) { return a.x() < b.x(); });
    QCOMPARE(found, expected);
}

void TstVarnelScene::leftPagePreview_data()
{
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<bool>("drawnOn");
    QTest::addColumn<bool>("rendered");
    QTest::addColumn<int>("stateAfter");
    // The state tells how the stored preview stands: above 0 it is outdated, 0 is up to date and
    // saved, -1 is up to date with nothing left to render. Leaving the page renders it only in the
    // first case or when it was drawn on, and a render ends at -1 until the title is committed.
    QTest::newRow("outdated") << 2 << 1 << false << true << -1;
    QTest::newRow("outdated twice over") << 2 << 5 << false << true << -1;
    QTest::newRow("current") << 2 << 0 << false << false << 0;
    QTest::newRow("final") << 2 << -1 << false << false << -1;
    // Drawing on the page overrides a state of 0, as the strokes are not yet in the stored
    // picture.
    QTest::newRow("current, drawn on") << 2 << 0 << true << true << -1;
    QTest::newRow("no page shown") << 0 << 1 << false << false << 1;
    // Even an outdated state together with drawing renders nothing when the page number is not
    // above 0.
    QTest::newRow("negative page") << -2 << 1 << true << false << 1;
}

void TstVarnelScene::leftPagePreview()
{
    QFETCH(int, shownPage);
    QFETCH(int, stateBefore);
    QFETCH(bool, drawnOn);
    QFETCH(bool, rendered);
    QFETCH(int, stateAfter);
    openTitle();
    // The state watched is that of page 2 in each row, including those where the scene shows no
    // page.
    vq::FilePage *page = title->pagesCache().value(2, nullptr);
    QVERIFY(page);
    vq::VarnelScene scene;
    scene.setupPage(800, 600, 0, QString());
    // A plain item stands for what the page shows.
    auto *mark = new QGraphicsRectItem(0, 0, 400, 300);
    mark->setBrush(Qt::red);
    mark->setPen(Qt::NoPen);
    scene.addItem(mark);
    // The page number must come before the drawn-on flag, because setPageId() resets that flag and
    // a value set earlier would be lost.
    scene.setPageId(shownPage);
    page->previewState = stateBefore;
    scene.setFreeHandChanged(drawnOn);

    scene.clear();
    QCOMPARE(scene.pageId(), 0);
    QCOMPARE(page->previewState, stateAfter);
    QCOMPARE(previewRows(2), QStringLiteral("0")); // nothing committed yet
    // The new picture is already handed out by the open title while the file has no row for it, so
    // it waits in memory for the commit.
    const QPixmap stored = title->getPagePreview(2);
    QCOMPARE(!stored.isNull(), rendered);
    if (rendered) {
        QVERIFY(!scene.freeHandChanged());
        // The preview is 212 wide and keeps the proportions: 212 * 600 / 800 = 159. At this scale
        // of 0.265 the red mark of 400 x 300 covers about 106 x 80 pixels, so (50, 40) lies in it
        // and (160, 120) on bare paper.
        QCOMPARE(stored.size(), QSize(212, 159));
        const QImage picture = stored.toImage();
        QCOMPARE(QColor(picture.pixel(50, 40)), QColor(Qt::red));
        QCOMPARE(QColor(picture.pixel(160, 120)), QColor(Qt::white));
        // Saved with the title, it is one row of the page.
        QVERIFY(title->commitChanges());
        QCOMPARE(previewRows(2), QStringLiteral("1"));
        QCOMPARE(page->previewState, 0);
    }
    // Cleared again without a page shown: nothing more happens.
    page->previewState = 1;
    scene.setFreeHandChanged(true);
    scene.clear();
    QCOMPARE(page->previewState, 1);
    QVERIFY(scene.freeHandChanged());
}

void TstVarnelScene::categoryPagePreview()
{
    openTitle();
    // Category 3 is the case under test: an outdated preview would normally be rendered, but here
    // the state goes straight from 1 to -1 without a picture.
    title->pagesCache().value(3)->catId = 3;
    title->pagesCache().value(3)->previewState = 1;
    vq::VarnelScene scene;
    scene.setupPage(800, 600, 0, QString());
    scene.setPageId(3);
    scene.clear();
    // The video picture stands for the page: nothing is rendered or stored.
    QCOMPARE(title->pagesCache().value(3)->previewState, -1);
    QVERIFY(title->getPagePreview(3).isNull());

    // A page missing from the cache gets no preview.
    scene.setPageId(99);
    // The flag asks for a preview in any case, so only the missing cache entry can be the reason
    // for none being stored.
    scene.setFreeHandChanged(true);
    scene.clear();
    QVERIFY(title->getPagePreview(99).isNull());
}

void TstVarnelScene::unsettledPageStaysOutdated()
{
    openTitle();
    vq::VarnelScene scene;
    scene.setupPage(800, 600, 0, QString());
    auto *web = new vq::GraphicsWebViewOpt;
    scene.addItem(web);
    QVERIFY(scene.isPageSettled());
    // A web item that is still loading would be pictured half done. It makes the page unsettled,
    // and that is read when clear() renders the preview.
    web->isLoading = true;
    QVERIFY(!scene.isPageSettled());
    scene.setPageId(2);
    title->pagesCache().value(2)->previewState = 1;
    scene.clear();
    // Rendered, but rendered again the next time the page is left.
    QVERIFY(!title->getPagePreview(2).isNull());
    QCOMPARE(title->pagesCache().value(2)->previewState, 1);
}

void TstVarnelScene::previewHasThePageProportions()
{
    openTitle();
    vq::FilePage *page = title->pagesCache().value(2);
    page->width = 400;
    page->height = 900;
    page->previewState = 1;
    vq::VarnelScene scene;
    scene.setupPage(400, 900, 0, QString());
    scene.setPageId(2);
    scene.clear();
    // The width stays 212 and the height follows the page: 212 * 900 / 400 = 477, so a tall page
    // is not squeezed into the height of a wide one.
    QCOMPARE(title->getPagePreview(2).size(), QSize(212, 477));
}

void TstVarnelScene::destructorDeletesInsertMenus()
{
    // Made on the heap because the destructor itself is under test and has to run before the
    // checks.
    auto *scene = new vq::VarnelScene(nullptr, 200, 100, nullptr, nullptr, 0, QString(), 50);
    // A QPointer turns null when its object is deleted, which lets the menus be checked after the
    // scene is gone without touching freed memory.
    QList<QPointer<QMenu>> menus;
    for (QMenu **member : {&scene->insertMenu, &scene->menuExercises, &scene->menuGames, &scene->menuImages,
                           &scene->menuGenerate, &scene->menuInsert, &scene->menuDelete}) {
        *member = new QMenu;
        menus << *member;
    }
    // Sub-menus inside the menu go first, then the menu: nothing twice.
    scene->menuInsert->setParent(scene->insertMenu);
    delete scene;
    for (const QPointer<QMenu> &menu : qAsConst(menus))
        QVERIFY(!menu);
}

void TstVarnelScene::renderRegion_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    // Sizes that end in a half go up: 101 * 1.5 = 151.5 gives 152 and 51 * 1.5 = 76.5 gives 77, so
    // the last part of the region is not cut off.
    QTest::newRow("1.5") << 101 << 51 << 1.5 << QSize(152, 77);
    QTest::newRow("1:1") << 40 << 30 << 1.0 << QSize(40, 30);
    QTest::newRow("half") << 21 << 11 << 0.5 << QSize(11, 6);
    // An invalid size stands for a null pixmap. It is expected when the scale is zero or a side of
    // the region is empty, as there is no picture to make.
    QTest::newRow("no scale") << 10 << 10 << 0.0 << QSize();
    QTest::newRow("empty") << 0 << 10 << 1.0 << QSize();
}

void TstVarnelScene::renderRegion()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, scale);
    QFETCH(QSize, size);
    vq::VarnelScene scene(nullptr, 200, 100, nullptr, nullptr, 0, QString(), 50);
    // Nothing painted outside the page: no background, no page rectangle.
    scene.setBackgroundBrush(Qt::NoBrush);
    delete scene.pageRect;
    // Deleting the item takes it off the scene but leaves the member as it was, so it is cleared
    // by hand; later use or the scene's destructor would otherwise meet a dangling pointer.
    scene.pageRect = nullptr;
    auto *mark = new QGraphicsRectItem(0, 0, 2, 2);
    mark->setBrush(Qt::blue);
    mark->setPen(Qt::NoPen);
    scene.addItem(mark);
    // The region starts one unit left of and above the page, so the mark begins at pixel 1 * scale
    // and ends at 3 * scale. At 1.5 that is 1.5 to 4.5, and the pixel looked at is int(2 * 1.5) =
    // 3.
    const QPixmap region = scene.renderRegion(-1, -1, w, h, scale);
    if (!size.isValid()) {
        QVERIFY(region.isNull());
        return;
    }
    QCOMPARE(region.size(), size);
    const QImage picture = region.toImage();
    // With background and page removed, white here can come only from the picture's own fill. The
    // comparison includes alpha, so transparent pixels would fail.
    QCOMPARE(picture.pixel(size.width() - 1, size.height() - 1), qRgb(255, 255, 255));
    QCOMPARE(QColor(picture.pixel(int(2 * scale), int(2 * scale))), QColor(Qt::blue));
}

void TstVarnelScene::renderToPixmap()
{
    vq::VarnelScene scene(nullptr, 300, 120, nullptr, nullptr, 0, QString(), 0);
    // The mark fills the bottom right corner up to the page's edge. Black at (299, 119) and white
    // at (249, 99), one pixel before its corner, show that the picture is neither shifted nor
    // scaled.
    auto *mark = new QGraphicsRectItem(250, 100, 50, 20);
    mark->setBrush(Qt::black);
    mark->setPen(Qt::NoPen);
    scene.addItem(mark);
    // Something beyond the page is not in the picture.
    auto *outside = new QGraphicsRectItem(300, 0, 100, 120);
    outside->setBrush(Qt::black);
    scene.addItem(outside);
    const QImage page = scene.renderToPixmap().toImage();
    QCOMPARE(page.size(), QSize(300, 120));
    QCOMPARE(QColor(page.pixel(299, 119)), QColor(Qt::black));
    QCOMPARE(QColor(page.pixel(249, 99)), QColor(Qt::white));
    QCOMPARE(QColor(page.pixel(299, 50)), QColor(Qt::white));
}

void TstVarnelScene::clearKeepsInstruments()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    QAction *marker = window->formAction("actionShowMarker");
    QAction *ruler = window->formAction("actionShowRuler");
    QAction *protractor = window->formAction("actionShowProtractor");
    QVERIFY(marker && ruler && protractor);
    // The checked state of the action decides whether an instrument appears: showRuler() is called
    // below as well, but with its action off the scene gets no ruler.
    marker->setChecked(true);
    ruler->setChecked(false);
    protractor->setChecked(true);
    vq::VarnelScene scene(nullptr, 1600, 900, nullptr, nullptr, 0, QString(), 50);
    scene.showMarker();
    scene.showRuler();
    scene.showProtractor();
    QPointer<vq::Marker> shownMarker = scene.marker();
    QPointer<vq::Protractor> shownProtractor = scene.protractor();
    QVERIFY(shownMarker);
    QVERIFY(shownProtractor);
    QVERIFY(!scene.ruler());
    // The instruments are shown at double size on a page 1600 wide. The next set-up uses 1599 to
    // fall just below that limit, where the scale is 1.
    QCOMPARE(shownMarker->transform().m11(), 2.0);
    QCOMPARE(shownProtractor->transform().m11(), 2.0);

    // A page change takes them off the page and keeps them.
    shownMarker->dragging = true;
    scene.setupPage(1599, 900, 0, QString());
    QVERIFY(!scene.marker());
    QVERIFY(!scene.protractor());
    QVERIFY(shownMarker);
    QVERIFY(shownProtractor);
    scene.showMarker();
    scene.showProtractor();
    // The same objects come back, not new ones, and are scaled anew for the page they now lie on.
    QCOMPARE(scene.marker(), shownMarker.data());
    QCOMPARE(scene.protractor(), shownProtractor.data());
    QVERIFY(!shownMarker->dragging);
    QCOMPARE(shownMarker->transform().m11(), 1.0);
    QCOMPARE(shownProtractor->transform().m11(), 1.0);

    // The working items of the page do not survive it; the shade wish does.
    scene.shadeWanted = true;
    scene.shadeOpacity = 100;
    scene.showShadePhysically();
    QVERIFY(scene.shadeRect);
    QCOMPARE(scene.shadeRect->brush().color(), QColor(127, 127, 127, 100));
    QCOMPARE(scene.shadeRect->zValue(), 999.0);
    scene.setGuideLinesShown(true);
    QVERIFY(scene.guideLines);
    scene.clear();
    QVERIFY(!scene.shadeRect);
    QVERIFY(!scene.guideLines);
    QVERIFY(scene.shadeWanted);
    QCOMPARE(scene.scrollBottomExpected, 2147483647);
    // The actions belong to the shared main window and would otherwise stay checked for the tests
    // that follow.
    marker->setChecked(false);
    protractor->setChecked(false);
}

// Each instrument shown from its action lies wholly on the part of the page
// that the view shows, however the view is zoomed and scrolled; shown again
// where it already lies, it stays.
void TstVarnelScene::instrumentShownOnVisiblePage_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("centre");
    // Says whether the page's top left corner is in sight. It guards the test itself: an
    // instrument put at a fixed place near that corner would pass unless the view had really been
    // scrolled away.
    QTest::addColumn<bool>("cornerShown");
    struct ViewState {
        const char *name;
        QSize page;
        QSize viewSize;
        double zoom;
        QPointF centre;
        bool cornerShown;
    };
    const ViewState states[] = {
        {"whole page, zoomed out", QSize(800, 600), QSize(700, 600), 0.5, QPointF(400, 300), true},
        {"zoomed in, scrolled to the bottom right", QSize(800, 600), QSize(1100, 700), 1.5, QPointF(800, 600), false},
        {"scrolled down", QSize(800, 600), QSize(900, 400), 1.0, QPointF(400, 600), false},
        {"wide page, zoomed out, scrolled down", QSize(1600, 1200), QSize(1000, 500), 0.6, QPointF(800, 1200), false},
    };
    for (const char *instrument : {"actionShowRuler", "actionShowTrigRuler", "actionShowProtractor", "compass"}) {
        for (const ViewState &state : states) {
            QTest::addRow("%s, %s", instrument, state.name) << QString::fromLatin1(instrument) << state.page
                                                           << state.viewSize << state.zoom << state.centre
                                                           << state.cornerShown;
        }
    }
}

void TstVarnelScene::instrumentShownOnVisiblePage()
{
    QFETCH(QString, instrument);
    QFETCH(QSize, page);
    QFETCH(QSize, viewSize);
    QFETCH(double, zoom);
    QFETCH(QPointF, centre);
    QFETCH(bool, cornerShown);
    vq::MainWindow *window = vq::MainWindow::instance();
    // The compass has no form action to look up by name; its action is made on demand, and
    // "compass" is only the word the rows use for it.
    QAction *action = instrument == QLatin1String("compass") ? window->ensureCompassAction(window)
                                                               : window->formAction(qPrintable(instrument));
    QVERIFY(action);
    {
        // Checked without its signals: the window's own scene stays out of it.
        const QSignalBlocker quiet(action);
        action->setChecked(true);
    }
    QGraphicsView view;
    auto *scene = new vq::VarnelScene(&view, page.width(), page.height(), nullptr, nullptr, 0, QString(), 50);
    view.setScene(scene);
    view.resize(viewSize);
    view.setTransform(QTransform::fromScale(zoom, zoom));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Centring depends on the size of the viewport, so it waits until the window is exposed and
    // laid out.
    view.centerOn(centre);
    // A view can show space beyond the page, for example 1400 x 1200 at zoom 0.5. Cutting it with
    // the page leaves the area where an instrument may be put.
    const QRectF visiblePage =
        view.mapToScene(view.viewport()->rect()).boundingRect().intersected(QRectF(QPointF(0, 0), page));
    QCOMPARE(visiblePage.contains(QPointF(1, 1)), cornerShown);

    // Calls the method for the row's instrument and returns what the scene then holds, which is
    // null if nothing was shown.
    const auto show = [&]() -> QGraphicsItem * {
        if (instrument == QLatin1String("actionShowRuler")) {
            scene->showRuler();
            return scene->ruler();
        }
        if (instrument == QLatin1String("actionShowTrigRuler")) {
            scene->showTrigRuler();
            return scene->trigRuler();
        }
        if (instrument == QLatin1String("actionShowProtractor")) {
            scene->showProtractor();
            return scene->protractor();
        }
        scene->showCompass();
        return scene->compass();
    };
    QGraphicsItem *shown = show();
    {
        const QSignalBlocker quiet(action);
        // Switched off before the checks below, since a failed check leaves the test at once and
        // the shared action would stay on.
        action->setChecked(false);
    }
    QVERIFY(shown);
    const QRectF box = shown->sceneBoundingRect();
    const QString seen = QStringLiteral("the instrument at (%1, %2) %3 x %4, the visible page (%5, %6) %7 x %8")
                             .arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height())
                             .arg(visiblePage.left()).arg(visiblePage.top())
                             .arg(visiblePage.width()).arg(visiblePage.height());
    QVERIFY2(!box.isEmpty() && visiblePage.contains(box), qPrintable(seen));

    // Taken off the page and shown again where it lies, it keeps its place.
    shown->moveBy(qMin(10.0, visiblePage.right() - box.right()), qMin(10.0, visiblePage.bottom() - box.bottom()));
    const QPointF kept = shown->pos();
    // removeItem() takes the instrument off without deleting it, so the pointer stays good and the
    // next showing must bring back the same object.
    scene->removeItem(shown);
    {
        const QSignalBlocker quiet(action);
        action->setChecked(true);
    }
    QCOMPARE(show(), shown);
    {
        const QSignalBlocker quiet(action);
        action->setChecked(false);
    }
    QCOMPARE(shown->pos(), kept);
}

// The page's items as a row spells them, one "name kind layer [parent]
// [behind]" each: kind "page" is a page rectangle, "plain" a Qt rectangle;
// "behind" stacks the item behind its parent. Each notes its name in the
// log as its deletion begins, so that an item deleted with its parent comes
// after it.
void TstVarnelScene::clearDeletesPageItemsOnce_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("deleted");
    // The log is the deletion order, read from left to right. Page items go from the top of the
    // stack downwards, and at equal height the one added later lies on top.
    QTest::newRow("topmost layer first") << QStringList{"low page 1", "high page 3", "middle page 2"}
                                         << "high middle low";
    QTest::newRow("one layer, the later first") << QStringList{"first page 0", "second page 0"}
                                                << "second first";
    QTest::newRow("a child above its parent before it")
        << QStringList{"parent page 0", "child page 0 parent"} << "child parent";
    // Stacked behind its parent it comes after it in stacking order, and
    // goes with it.
    QTest::newRow("a child behind its parent with it")
        << QStringList{"parent page 0", "child page 0 parent behind", "alone page 0"} << "alone parent child";
    // The plain item lies between the two page items in height but is deleted last: page items are
    // dealt with first, whatever their layer.
    QTest::newRow("plain items after the page items")
        << QStringList{"low page 1", "plain plain 2", "high page 3"} << "high low plain";
    // The inner page item is on top and goes first, then the outer one, which takes the plain item
    // between them along. Each name appears once, so nothing is deleted again after going with its
    // parent.
    QTest::newRow("a page item under a plain item under a page item")
        << QStringList{"outer page 0", "middle plain 0 outer", "inner page 0 middle"} << "inner outer middle";
}

void TstVarnelScene::clearDeletesPageItemsOnce()
{
    QFETCH(QStringList, items);
    QFETCH(QString, deleted);
    openTitle();
    QGraphicsView view;
    vq::VarnelScene scene(&view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    QStringList log;
    QHash<QString, QGraphicsItem *> byName;
    vq::FileItem row;
    row.pgId = 1;
    row.type = QStringLiteral("rect");
    row.width = 50;
    row.height = 40;
    for (const QString &described : qAsConst(items)) {
        const QStringList parts = described.split(QLatin1Char(' '));
        QGraphicsItem *item = nullptr;
        if (parts.at(1) == QLatin1String("page")) {
            ++row.id;
            row.layer = parts.at(2).toInt();
            item = new NotedPageRect(&view, row, &log, parts.at(0));
        } else {
            item = new NotedPlainRect(&log, parts.at(0));
            item->setZValue(parts.at(2).toInt());
        }
        // The number of words tells the form: four name a parent, five also put the item behind
        // it. The parent is looked up among the items made so far, so a row must list it before
        // its children.
        if (parts.size() > 3) {
            // A child joins the scene through its parent and is not added itself; the loop after
            // this one checks that it got there.
            item->setParentItem(byName.value(parts.at(3)));
            QVERIFY(item->parentItem());
            item->setFlag(QGraphicsItem::ItemStacksBehindParent, parts.size() > 4);
        } else {
            scene.addItem(item);
        }
        byName.insert(parts.at(0), item);
    }
    for (QGraphicsItem *item : qAsConst(byName))
        QCOMPARE(item->scene(), &scene);
    // The list keeps a bare pointer to an item about to be deleted. clear() has to empty it, or a
    // later selection would use freed memory.
    scene.itemsToBeSelectedAgain << byName.value(items.first().section(QLatin1Char(' '), 0, 0));
    scene.clear();
    QCOMPARE(log.join(QLatin1Char(' ')), deleted);
    QVERIFY(scene.items().isEmpty());
    QVERIFY(scene.itemsToBeSelectedAgain.isEmpty());
    QVERIFY(!scene.pageRect);
}

void TstVarnelScene::addPageRects(QGraphicsView *view, QGraphicsScene *scene, const QList<int> &layers, int firstId)
{
    vq::FileItem row;
    // The items belong to the page active at this moment, so the title must be on the right page
    // before the call.
    row.pgId = title->activePageId();
    row.type = QStringLiteral("rect");
    row.width = 60;
    row.height = 40;
    row.brushColor = QStringLiteral("#ff3080c0");
    row.penColor = QStringLiteral("#ff000000");
    row.penWidth = 2;
    for (int i = 0; i < layers.size(); ++i) {
        row.id = firstId + i;
        row.layer = layers.at(i);
        // A step of 30 with a size of 60 x 40 makes neighbours overlap by 30 x 10. Stacking then
        // shows in the pixels and in the hits, and equal layers are told apart by the order of
        // adding.
        row.left = 40 + 30 * i;
        row.top = 30 + 30 * i;
        scene->addItem(new vq::RectItem(view, row));
    }
}

// A page shown after another is the scene a page shown first would be: the
// same items in the same stacking (ties of height too), the same pixels
// and the same hits, whatever the page before left on the scene and however
// it was left: by the next page's set-up, by the emptying that waits for it
// or by a plain emptying.
void TstVarnelScene::nextPageSceneIsAsNew_data()
{
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<int>("beforeGrid");
    QTest::addColumn<QSize>("beforeSize");
    QTest::addColumn<QString>("beforeExtra");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<int>("nextGrid");
    QTest::addColumn<QSize>("nextSize");
    QTest::addColumn<QString>("nextExtra");
    QTest::addColumn<bool>("touch");
    // One pair of pages. The two texts are key words that the test compares literally; one it does
    // not know changes nothing, so a new word needs its branch there too.
    struct Change
    {
        const char *name;
        int beforeGrid;
        QSize beforeSize;
        const char *beforeExtra;
        int nextPage;
        int nextGrid;
        QSize nextSize;
        const char *nextExtra;
        bool touch;
    };
    const QSize page(800, 600);
    const Change changes[] = {
        {"plain paper to plain paper", 0, page, "", 2, 0, page, "", false},
        {"a page of another size", 0, page, "", 2, 0, QSize(400, 300), "", false},
        {"coloured paper to white", 3, page, "", 2, 0, page, "", false},
        {"white paper to coloured", 0, page, "", 2, 4, page, "", false},
        {"to ruled paper", 0, page, "", 2, 0x2801, page, "", false},
        {"squared paper to plain", 2, page, "", 2, 0, page, "", false},
        {"to a sub-page", 0, page, "", 10, 0, page, "", false},
        {"from a sub-page", 0, page, "sub-page", 2, 0, page, "", false},
        {"neighbours in touch mode", 0, page, "", 2, 0, QSize(600, 500), "", true},
        {"paper lifted on the page left", 0, page, "lifted paper", 2, 0, page, "", false},
        {"paper hidden on the page left", 0, page, "hidden paper", 2, 0, page, "", false},
        {"paper faded on the page left", 0, page, "faded paper", 2, 0, page, "", false},
        {"paper moved on the page left", 0, page, "moved paper", 2, 0, page, "", false},
        {"paper turned on the page left", 0, page, "turned paper", 2, 0, page, "", false},
        {"paper outlined on the page left", 0, page, "outlined paper", 2, 0, page, "", false},
        {"a script's drawing left", 0, page, "script drawing", 2, 0, page, "", false},
        {"an item of another kind left", 0, page, "odd item", 2, 0, page, "", false},
        {"layer item changed on the page left", 0, page, "faded layer item", 2, 0, page, "", false},
        {"ink on the page left only", 0, page, "ink", 2, 0, page, "", false},
        {"ink on the next page only", 0, page, "", 2, 0, page, "ink", false},
        {"ink on both pages", 0, page, "ink", 2, 0, QSize(400, 300), "ink", false},
    };
    // The 21 changes run once for each of the three ways of leaving, which makes 63 rows.
    for (const char *leaving : {"by the set-up", "waiting for the set-up", "emptied"}) {
        for (const Change &c : changes) {
            QTest::addRow("%s, %s", c.name, leaving)
                << QString::fromLatin1(leaving) << c.beforeGrid << c.beforeSize << QString::fromLatin1(c.beforeExtra)
                << c.nextPage << c.nextGrid << c.nextSize << QString::fromLatin1(c.nextExtra) << c.touch;
        }
    }
}

void TstVarnelScene::nextPageSceneIsAsNew()
{
    QFETCH(QString, leaving);
    QFETCH(int, beforeGrid);
    QFETCH(QSize, beforeSize);
    QFETCH(QString, beforeExtra);
    QFETCH(int, nextPage);
    QFETCH(int, nextGrid);
    QFETCH(QSize, nextSize);
    QFETCH(QString, nextExtra);
    QFETCH(bool, touch);
    const QString colours = QStringLiteral("#ffff0000#ff00ff00#ff0000ff#ff102030");
    openTitle(QStringLiteral("zak"));
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    // The sub-page 10 belongs to "zak" while "ucitel" is logged in, so its page rectangle has the
    // tint for another user's page, and that must not stay on the next one.
    const int beforePage = beforeExtra == QLatin1String("sub-page") ? 10 : 1;
    QVERIFY(title->setActivePage(beforePage) >= 0);

    QGraphicsView usedView;
    vq::VarnelScene used;
    usedView.setScene(&used);
    used.setupPage(beforeSize.width(), beforeSize.height(), beforeGrid, colours, beforePage);
    addPageRects(&usedView, &used, {0, 2, -1}, 100);
    // These branches change the paper itself through the public pointer. A scene that keeps its
    // paper for the next page has to notice them, or the change would carry over.
    if (beforeExtra == QLatin1String("lifted paper"))
        used.pageRect->setZValue(5);
    else if (beforeExtra == QLatin1String("hidden paper"))
        used.pageRect->hide();
    else if (beforeExtra == QLatin1String("faded paper"))
        used.pageRect->setOpacity(0.5);
    else if (beforeExtra == QLatin1String("moved paper"))
        used.pageRect->setPos(15, 10);
    else if (beforeExtra == QLatin1String("turned paper"))
        used.pageRect->setRotation(3);
    else if (beforeExtra == QLatin1String("outlined paper"))
        used.pageRect->setPen(QPen(Qt::red, 3));
    else if (beforeExtra == QLatin1String("script drawing"))
        used.drawRect(QPoint(10, 10), QPoint(60, 40), QStringLiteral("#ff0000ff"), 2, QStringLiteral("#ffff0000"), 0);
    else if (beforeExtra == QLatin1String("odd item"))
        used.addItem(new OddRect);
    else if (beforeExtra == QLatin1String("faded layer item"))
        used.freeHandItem()->setOpacity(0.3);
    if (beforeExtra == QLatin1String("ink")) {
        used.scriptDraw(100, 100, 300, 200, Qt::red, 12);
        // Ends the stroke for the page it was drawn on, so that it is finished ink when the page
        // is left.
        used.finishStroke(beforePage);
    }

    // The title moves on first, and the scene is emptied or set up afterwards. When the row says
    // "by the set-up", neither branch below runs and setupPage() meets the old page's items still
    // in place.
    QVERIFY(title->setActivePage(nextPage) >= 0);
    if (leaving == QLatin1String("waiting for the set-up")) {
        // Read before the emptying, as it is the colour of the page left that must stay until the
        // next set-up.
        const QColor paper = used.backgroundBrush().color();
        used.clearForNextPage();
        // Meanwhile the scene shows and hits nothing but its paper colour.
        QVERIFY(!used.pageRect);
        QVERIFY(!used.freeHandItem());
        const QRectF around(-100, -100, beforeSize.width() + 200, beforeSize.height() + 200);
        QVERIFY(used.items(around).isEmpty());
        // The point lies in the first rectangle of the page left, which covers (40, 30) to (100,
        // 70), so a hit would mean that an old item can still be picked.
        QCOMPARE(used.pickItem(QPointF(70, 50)), static_cast<QGraphicsItem *>(nullptr));
        QImage blank(around.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        blank.fill(paper);
        QCOMPARE(renderedAround(used, around), blank);
    } else if (leaving == QLatin1String("emptied")) {
        used.clear();
        QVERIFY(used.items().isEmpty());
    }
    used.setupPage(nextSize.width(), nextSize.height(), nextGrid, colours, nextPage);
    // The paper is one the scene holds: kept, or made anew where the kept
    // one differed.
    QVERIFY(used.pageRect && used.items().contains(used.pageRect));
    // Two rectangles share layer 0, which puts a tie in the stack, and the ids start at 200 to
    // keep them apart from those of the page left.
    addPageRects(&usedView, &used, {0, 3, -2, 0}, 200);

    // The measure for the comparison: a scene that has shown nothing before and goes through the
    // same set-up and the same items.
    QGraphicsView freshView;
    vq::VarnelScene fresh;
    freshView.setScene(&fresh);
    fresh.setupPage(nextSize.width(), nextSize.height(), nextGrid, colours, nextPage);
    addPageRects(&freshView, &fresh, {0, 3, -2, 0}, 200);
    if (nextExtra == QLatin1String("ink")) {
        for (vq::VarnelScene *scene : {&used, &fresh}) {
            scene->scriptDraw(50, 250, 250, -150, Qt::blue, 8);
            scene->finishStroke(nextPage);
        }
    }

    // The lists come before the pixels because a differing line names the item at fault, while
    // differing pictures only say that something is wrong.
    QCOMPARE(stackOf(used), stackOf(fresh));
    QCOMPARE(used.sceneRect(), fresh.sceneRect());
    QCOMPARE(used.backgroundBrush(), fresh.backgroundBrush());
    QVERIFY(used.pageRect && used.freeHandItem());
    QCOMPARE(used.freeHandItem()->widget()->geometry(), fresh.freeHandItem()->widget()->geometry());
    // The ids must lead to items in the used scene, and to other objects than in the fresh one,
    // since each scene has its own. The id 100 of the page left must lead nowhere.
    for (int id = 200; id < 204; ++id)
        QVERIFY(used.getItemById(id) && used.getItemById(id) != fresh.getItemById(id));
    QVERIFY(!used.getItemById(100));
    // Hits where the page's rectangles overlap, on the bare paper and beside it.
    for (const QPointF &at : {QPointF(45, 35), QPointF(75, 65), QPointF(101, 61), QPointF(300, 250),
                              QPointF(-20, 20)}) {
        QStringList usedHits, freshHits;
        for (const QGraphicsItem *item : used.items(at))
            usedHits << QString::fromLatin1(typeid(*item).name()) + QString::number(item->zValue());
        for (const QGraphicsItem *item : fresh.items(at))
            freshHits << QString::fromLatin1(typeid(*item).name()) + QString::number(item->zValue());
        QCOMPARE(usedHits, freshHits);
    }
    const QRectF around(-100, -100, nextSize.width() + 200, nextSize.height() + 200);
    QCOMPARE(renderedAround(used, around), renderedAround(fresh, around));
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
}

void TstVarnelScene::dragIsAcceptedAnywhere_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("enter") << int(QEvent::GraphicsSceneDragEnter);
    QTest::newRow("move") << int(QEvent::GraphicsSceneDragMove);
    QTest::newRow("leave") << int(QEvent::GraphicsSceneDragLeave);
}

void TstVarnelScene::dragIsAcceptedAnywhere()
{
    QFETCH(int, type);
    vq::VarnelScene scene(nullptr, 200, 100, nullptr, nullptr, 0, QString(), 50);
    QMimeData mime;
    mime.setText(QStringLiteral("i1"));
    // The braces are needed: with round ones the line would declare a function with a parameter
    // named type.
    QGraphicsSceneDragDropEvent event{QEvent::Type(type)};
    event.setMimeData(&mime);
    event.setScenePos(QPointF(50, 50));
    event.setPossibleActions(Qt::CopyAction);
    event.setProposedAction(Qt::CopyAction);
    // The event starts as accepted, so the test is whether anything turns it down on the way. Qt's
    // own scene ignores a move that no item beneath accepts, and there is nothing at this point
    // but the paper.
    event.setAccepted(true);
    QCoreApplication::sendEvent(&scene, &event);
    QVERIFY(event.isAccepted());
}

void TstVarnelScene::activePageAndBlocking()
{
    vq::VarnelScene scene;
    // Without an open title there is no active page, and -1 says so. The later values show that
    // the scene asks the title at the time of the call: it is told neither of the opening nor of
    // the page change.
    QCOMPARE(scene.activePageId(), -1);
    openTitle();
    QCOMPARE(scene.activePageId(), 1);
    QVERIFY(title->setActivePage(3) >= 0);
    QCOMPARE(scene.activePageId(), 3);

    // The zoom animation blocks the pen by name.
    QVERIFY(QMetaObject::invokeMethod(&scene, "blockFreeHand", Q_ARG(bool, true)));
    QVERIFY(scene.freeHandBlocked);
    QVERIFY(QMetaObject::invokeMethod(&scene, "blockFreeHand", Q_ARG(bool, false)));
    QVERIFY(!scene.freeHandBlocked);

    // Taking up a page starts it as not drawn on, even if its number is set after the flag.
    // Without this, strokes from one page would force a new preview of the next.
    scene.setFreeHandChanged(true);
    scene.setPageId(3);
    QVERIFY(!scene.freeHandChanged());
    QCOMPARE(scene.pageId(), 3);
}

// Starts the test with a QApplication, which the views, menus and pixmaps need. The moc file
// follows because a class with Q_OBJECT defined in a source file needs its generated code in the
// same unit.
QTEST_MAIN(TstVarnelScene)
#include "tst_varnelscene.moc"
