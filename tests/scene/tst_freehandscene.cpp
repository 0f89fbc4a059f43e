// The base page scene: item lookup on a real title, free-hand scale and tile
// bounds, script shapes, the pinch release filter, clearing, instruments and
// drawing mode, render-hint suspension of web views and picking.
#include "SvgTextBytes.h"
#include "TempTitleDir.h"
#include "app/UserCredentials.h"
#include "items/FreeHandItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/RectItem.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"
#include "scene/OverstrikeFrameAround.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/Marker.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"
#include "../titledb/SqliteCli.h"

#include <QDateTime>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <QSqlQuery>
#include <QSvgRenderer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// A scene that shows its instruments and counts the releases it gets.
class ProbeScene : public vq::FreeHandScene
{
public:
    // The helpers below put instruments straight into the base class's own members, which lets a
    // test show a ruler or marker without going through the user interface.
    explicit ProbeScene(QGraphicsView *view = nullptr) : vq::FreeHandScene(view, false) {}

    // Makes the ruler on the first call and hands out the same one afterwards. It is added each
    // time because clear() takes it off the scene without deleting it.
    vq::Ruler *makeRuler()
    {
        if (!rulerItem)
            rulerItem = new vq::Ruler;
        addItem(rulerItem);
        return rulerItem;
    }
    vq::Marker *makeMarker()
    {
        if (!markerItem)
            markerItem = new vq::Marker;
        addItem(markerItem);
        return markerItem;
    }
    // The picture is used on the first call only; later calls return the existing ruler and ignore
    // the argument. The probe keeps the renderer, since the item merely shares it.
    vq::TrigRuler *makeTrigRuler(const QByteArray &svg)
    {
        if (!trigRulerItem) {
            trigRulerItem = new vq::TrigRuler;
            renderer.reset(new QSvgRenderer(svg));
            trigRulerItem->setSharedRenderer(renderer.get());
        }
        addItem(trigRulerItem);
        return trigRulerItem;
    }
    int releases = 0;

protected:
    // Reached only when the scene's event() passes the release on, so the counter tells a
    // delivered release from a swallowed one.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++releases;
        vq::FreeHandScene::mouseReleaseEvent(event);
    }

private:
    std::unique_ptr<QSvgRenderer> renderer;
};

// An item that carries an items row without being a page item.
class RowRect : public QGraphicsRectItem, public vq::FileItem
{
public:
    // It has a row id but is no GraphicsFileItem, which is what separates getItemById() from
    // getFileItemById() in the lookup test.
    explicit RowRect(int rowId) : QGraphicsRectItem(0, 0, 10, 10) { setId(rowId); }
};

} // namespace

class TestFreeHandScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lookups();
    void lookupsFollowChanges_data();
    void lookupsFollowChanges();
    void scale_data();
    void scale();
    void tileBounds_data();
    void tileBounds();
    void scriptRect_data();
    void scriptRect();
    void scriptLineAndEllipse();
    void pinchRelease_data();
    void pinchRelease();
    void clearKeepsInstruments();
    void spareLayerItemFitsTheNextPage_data();
    void spareLayerItemFitsTheNextPage();
    void drawingMode();
    void eraserAndHeldRuler();
    void renderHints();
    void picking();
    void svgText();

private:
    vq::RectItem *makeRect(int id, const QString &name, int z);

    // Each test gets its own folder, title, view and scene from init(). The raw pointers are owned
    // by the test and are released in cleanup() in a fixed order.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    ProbeScene *scene = nullptr;
};

void TestFreeHandScene::init()
{
    dir.reset(new vqtest::TempTitleDir);
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    // User, login and selected tool live in objects shared by the whole program, so they are set
    // back here; otherwise one test's choice would carry over to the next.
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    window->graphicsToolBarObj->selectTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Scéna");
    doc.width = 400;
    doc.height = 300;
    {
        // This object lives just for the block, so the new title is written and closed before the
        // command line tool changes the same file.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // makeRect() inserts its rows with pg_id 1, so the page has to carry that id. The title is
    // opened after this, and so reads the changed number.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    view = new QGraphicsView;
    scene = new ProbeScene(view);
    view->setScene(scene);
}

void TestFreeHandScene::cleanup()
{
    // The view goes before the scene it shows. The scene may already be null here, when a test has
    // deleted it itself, and deleting null does nothing.
    delete view;
    delete scene;
    view = nullptr;
    scene = nullptr;
    // Cleared before the title is deleted, so the global never points to a deleted object.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    // The folder goes after the title, whose database file lies in it.
    dir.reset();
    // This value is static and outlives the scene. Left as it is, a recent time would make the
    // next test's scene swallow mouse releases.
    vq::VarnelView::pinchEndMsecs = 0;
}

// Stores a row and builds the item from it, so id and name reach the item the way they do on a
// real page. Returns null when the insert fails, which the callers check.
vq::RectItem *TestFreeHandScene::makeRect(int id, const QString &name, int z)
{
    // Without arguments the query runs on the default database connection, so the title must be
    // open. Values are bound by position: id, layer, name.
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, name) "
                                 "values(?, 1, 'rect', 10, 20, 100, 50, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(z);
    query.addBindValue(name);
    if (!query.exec())
        return nullptr;
    auto *item = new vq::RectItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    // The lookups prefer the topmost item, so the tests rely on this height; it equals the layer
    // stored in the row.
    item->setZValue(z);
    return item;
}

void TestFreeHandScene::lookups()
{
    // The two names differ only in the case of the first letter, and both must stay separately
    // findable.
    vq::RectItem *lower = makeRect(1, QStringLiteral("Kruh"), 3);
    vq::RectItem *other = makeRect(2, QStringLiteral("kruh"), 4);
    QVERIFY(lower && other);
    // A copy not yet saved carries the same id, above the original.
    auto *copy = new vq::RectItem(view, vq::VarnelFile::getItem(1));
    scene->addItem(copy);
    copy->setZValue(10);
    auto *rowOnly = new RowRect(7);
    scene->addItem(rowOnly);

    // Two items have id 1, the original at height 3 and the copy at 10; the higher one is
    // returned. The same holds for the name "Kruh" below.
    QCOMPARE(scene->getItemById(1), static_cast<QGraphicsItem *>(copy));
    QCOMPARE(scene->getFileItemById(1), static_cast<vq::GraphicsFileItem *>(copy));
    // The plain rectangle is found by its row id, but the lookup for page items has to pass it by.
    QCOMPARE(scene->getItemById(7), static_cast<QGraphicsItem *>(rowOnly));
    QVERIFY(!scene->getFileItemById(7));
    QVERIFY(!scene->getItemById(99));
    QCOMPARE(scene->getFileItemByName(QStringLiteral("kruh")), static_cast<vq::GraphicsFileItem *>(other));
    QCOMPARE(scene->getFileItemByName(QStringLiteral("Kruh")), static_cast<vq::GraphicsFileItem *>(copy));
    QVERIFY(!scene->getFileItemByName(QStringLiteral("KRUH")));
    QCOMPARE(vq::FreeHandScene::getItemById(scene, 2), static_cast<QGraphicsItem *>(other));
    QVERIFY(!vq::FreeHandScene::getItemById(nullptr, 2));
}

// The lookups after the page changed under them, each change made once the
// scene was asked for every id. Expected: id, ":" and the item found ("a"
// and "b" the first two rectangles, "c" the one the case adds, "-" none);
// "o" before the id asks another scene.
void TestFreeHandScene::lookupsFollowChanges_data()
{
    // Steps are separated by ";" and start with a verb and the item's letter. "id a 5" gives a new
    // id, and "add c 1 10" adds item c with id 1 at height 10.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << "" << "1:a 2:b 5:-";
    QTest::newRow("deleted") << "delete a" << "1:- 2:b";
    QTest::newRow("taken off the scene") << "remove a" << "1:- 2:b";
    QTest::newRow("id changed") << "id a 5" << "1:- 5:a 2:b";
    QTest::newRow("added") << "add c 5 1" << "5:c 1:a";
    QTest::newRow("copy over the original") << "add c 1 10" << "1:c 2:b";
    // Item "a" lies at height 3, so a copy at height 1 does not hide it, while the copy at 10 in
    // the case above does.
    QTest::newRow("copy under the original") << "add c 1 1" << "1:a";
    QTest::newRow("copy deleted again") << "add c 1 10;delete c" << "1:a";
    QTest::newRow("original deleted under its copy") << "add c 1 10;delete a" << "1:c";
    // The item has to vanish from the old scene's lookups and appear in the new one's, while "b"
    // stays where it was.
    QTest::newRow("moved to another scene") << "move a" << "1:- o1:a 2:b o2:-";
    QTest::newRow("cleared") << "clear" << "1:- 2:- 5:-";
    QTest::newRow("deleted and made again") << "delete a;add c 1 3" << "1:c 2:b";
}

void TestFreeHandScene::lookupsFollowChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    // Letters of the case to live items. The map is also read backwards below to name whatever a
    // lookup returned, so deleted items have to leave it.
    QHash<QString, vq::RectItem *> made;
    made[QStringLiteral("a")] = makeRect(1, QStringLiteral("a"), 3);
    made[QStringLiteral("b")] = makeRect(2, QStringLiteral("b"), 4);
    QVERIFY(made.value(QStringLiteral("a")) && made.value(QStringLiteral("b")));
    QGraphicsView otherView;
    auto *otherScene = new ProbeScene(&otherView);
    otherView.setScene(otherScene);
    // Asking first gives the scene the chance to remember its answers, the failed one for id 5
    // included. An answer kept too long then shows up after the change.
    for (int id : {1, 2, 5})
        scene->getItemById(id);
    QList<QGraphicsItem *> loose;
    for (const QString &step : change.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = step.split(QLatin1Char(' '));
        // "clear" has no second word; value() then gives an empty string and the map a null item,
        // which that branch does not use.
        vq::RectItem *item = made.value(words.value(1));
        if (words.at(0) == QLatin1String("delete")) {
            // Deleting a graphics item also takes it off its scene, with no separate call the
            // lookups could react to.
            delete item;
            made.remove(words.at(1));
        } else if (words.at(0) == QLatin1String("remove")) {
            // removeItem() hands the item to the caller, so it is collected for deletion at the
            // end. It stays in the map, and would be reported by its letter if it were still
            // found.
            scene->removeItem(item);
            loose << item;
        } else if (words.at(0) == QLatin1String("id")) {
            item->setId(words.at(2).toInt());
        } else if (words.at(0) == QLatin1String("add")) {
            // Built from row 1 and then given the id of the case, so no second row is needed. The
            // height is set after adding, so the lookup also has to follow a change on an item
            // already in the scene.
            auto *added = new vq::RectItem(view, vq::VarnelFile::getItem(1));
            added->setId(words.at(2).toInt());
            scene->addItem(added);
            added->setZValue(words.at(3).toInt());
            made[words.at(1)] = added;
        } else if (words.at(0) == QLatin1String("move")) {
            // Qt takes the item off its present scene when it is added to another, so no removal
            // is needed first.
            otherScene->addItem(item);
        } else if (words.at(0) == QLatin1String("clear")) {
            // The scene deletes its items here, so the map drops its pointers too.
            scene->clear();
            made.clear();
        }
    }
    for (const QString &entry : expected.split(QLatin1Char(' '))) {
        const bool other = entry.startsWith(QLatin1Char('o'));
        // "o1:a" loses its "o", and the part before the colon gives id 1; the part after it, "a",
        // is the expected letter.
        const int id = entry.mid(other ? 1 : 0).section(QLatin1Char(':'), 0, 0).toInt();
        const QString want = entry.section(QLatin1Char(':'), 1);
        vq::FreeHandScene *asked = other ? otherScene : scene;
        vq::GraphicsFileItem *found = asked->getFileItemById(id);
        QGraphicsItem *foundRow = vq::FreeHandScene::getItemById(asked, id);
        // A found item that is not in the map becomes "?", which matches no expected letter and so
        // fails the check below.
        const QString name = found ? made.key(static_cast<vq::RectItem *>(found), QStringLiteral("?"))
                                   : QStringLiteral("-");
        QVERIFY2(name == want, qPrintable(QStringLiteral("%1: found %2").arg(entry, name)));
        // The lookup for any row and the one for page items have to agree, also when both find
        // nothing.
        QCOMPARE(foundRow, found ? found->graphicsItem() : nullptr);
    }
    qDeleteAll(loose);
    // Deleted while its view still exists; the view is a local object and goes at the end of the
    // function.
    delete otherScene;
}

void TestFreeHandScene::scale_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");
    // A positive factor goes up to the next power of two unless it is one already: 0.3 becomes
    // 0.5, 3 becomes 4, and 0.25 stays.
    QTest::newRow("0.3") << 0.3 << 0.5;
    QTest::newRow("0.25") << 0.25 << 0.25;
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("3") << 3.0 << 4.0;
    QTest::newRow("0.1") << 0.1 << 0.125;
    QTest::newRow("zero refused") << 0.0 << 2.0;
    QTest::newRow("negative refused") << -4.0 << 2.0;
}

void TestFreeHandScene::scale()
{
    QFETCH(double, factor);
    QFETCH(double, expected);
    QCOMPARE(scene->freeHandScale(), 1.0);
    // Set to 2 first, away from the initial 1, so a refused factor shows that the previous scale
    // was kept and not replaced by the default.
    scene->setFreeHandScale(2.0);
    scene->setFreeHandScale(factor);
    QCOMPARE(scene->freeHandScale(), expected);
}

void TestFreeHandScene::tileBounds_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRectF>("page");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("last");
    // The corner 1024, 768 lies at 4096, 3072 in layer pixels when the scale is 4; divided by 256
    // this gives tile 16, 12. The tile that begins right at the edge is included.
    QTest::newRow("scale 3 works at 4") << 3.0 << QRectF(0, 0, 1024, 768) << QPoint(0, 0) << QPoint(16, 12);
    QTest::newRow("scale 1") << 1.0 << QRectF(0, 0, 1024, 768) << QPoint(0, 0) << QPoint(4, 3);
    // Tiles are rounded down, not towards zero: -10 falls in column -1 and -300 in row -2. The
    // right edge at 290 is in column 1 and the bottom at 0 in row 0.
    QTest::newRow("negative corner") << 1.0 << QRectF(-10, -300, 300, 300) << QPoint(-1, -2) << QPoint(1, 0);
    QTest::newRow("half scale") << 0.5 << QRectF(0, 0, 1000, 500) << QPoint(0, 0) << QPoint(1, 0);
}

void TestFreeHandScene::tileBounds()
{
    QFETCH(double, factor);
    QFETCH(QRectF, page);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);
    // Until a page rectangle is set the bounds are as wide as they can be, so they exclude
    // practically nothing, and no layer item exists.
    QCOMPARE(scene->firstFreeHandTile(), QPoint(-2147483647, -2147483647));
    QCOMPARE(scene->lastFreeHandTile(), QPoint(2147483647, 2147483647));
    QVERIFY(!scene->freeHandItem());
    // The scale comes first, because the tile bounds and the item's size are worked out from it
    // together with the rectangle.
    scene->setFreeHandScale(factor);
    scene->setFreeHandPageRect(page);
    QCOMPARE(scene->firstFreeHandTile(), first);
    QCOMPARE(scene->lastFreeHandTile(), last);
    // The guarded pointer turns null when the item is deleted, which is how its replacement is
    // noticed further down.
    QPointer<vq::FreeHandItem> item = scene->freeHandItem();
    QVERIFY(item);
    QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(scene));
    QCOMPARE(item->zValue(), 907.1);
    // The scale actually in use, which may differ from the factor: for 3 it is 4, and the item is
    // shown at a quarter of its size.
    const double f = scene->freeHandScale();
    QCOMPARE(item->scale(), 1.0 / f);
    // Both end tiles count, hence the + 1. The first case has 17 by 13 tiles, which makes 4352 by
    // 3328 layer pixels.
    QCOMPARE(item->size().toSize(), QSize(256 * (last.x() - first.x() + 1), 256 * (last.y() - first.y() + 1)));
    QCOMPARE(item->scenePos(), QPointF(qRound(256.0 * first.x() / f), qRound(256.0 * first.y() / f)));
    // A new page rectangle replaces the item.
    scene->setFreeHandPageRect(page);
    // The old item is deleted because it was still on the scene. After clear() the item is kept
    // and used again instead.
    QVERIFY(!item);
    QVERIFY(scene->freeHandItem());
    // The drawing is empty: transparent everywhere for picking.
    QVERIFY(vq::FreeHandScene::isFreeHandTransparentAt(scene->freeHandItem(), page.center()));
}

void TestFreeHandScene::scriptRect_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QPoint>("bottomRight");
    QTest::addColumn<QSize>("size");
    // Both corners are part of the shape: 19 - 10 + 1 = 10 wide and 14 - 10 + 1 = 5 high.
    QTest::newRow("10x5") << QPoint(10, 10) << QPoint(19, 14) << QSize(10, 5);
    QTest::newRow("one pixel") << QPoint(0, 0) << QPoint(0, 0) << QSize(1, 1);
    // Here 10 - 20 + 1 is negative, and the result is an empty picture. An item is still made and
    // returned.
    QTest::newRow("reversed corners") << QPoint(20, 20) << QPoint(10, 10) << QSize(0, 0);
}

void TestFreeHandScene::scriptRect()
{
    QFETCH(QPoint, topLeft);
    QFETCH(QPoint, bottomRight);
    QFETCH(QSize, size);
    // The colours are given as #AARRGGBB, so the pen is opaque blue and the brush opaque red. The
    // pen is two pixels wide, and half of that lies inside the shape.
    QGraphicsPixmapItem *item = scene->drawRect(topLeft, bottomRight, QStringLiteral("#ff0000ff"), 2,
                                                QStringLiteral("#ffff0000"), 0);
    QVERIFY(item);
    QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(scene));
    QCOMPARE(item->pixmap().size(), size);
    QCOMPARE(item->pos(), QPointF(topLeft));
    QCOMPARE(item->zValue(), 907.0);
    // The smaller shapes have no inside to look at. In the 10 by 5 one, pixel 5, 2 is clear of the
    // border and pixel 0, 2 lies on it.
    if (size.width() >= 10) {
        const QImage image = item->pixmap().toImage();
        QCOMPARE(image.pixelColor(5, 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(0, 2), QColor(Qt::blue)); // inner half of the pen
    }
    // The shape belongs to the scene and is deleted here, so the pointer must not be used
    // afterwards.
    scene->clear();
    QVERIFY(scene->items().isEmpty());
}

void TestFreeHandScene::scriptLineAndEllipse()
{
    QGraphicsLineItem *line = scene->drawLine(QPoint(1, 2), QPoint(30, 40), QStringLiteral("#ff008000"), 3);
    QCOMPARE(line->line(), QLineF(1, 2, 30, 40));
    QCOMPARE(line->pen().color(), QColor(0, 128, 0));
    QCOMPARE(line->pen().width(), 3);
    QCOMPARE(line->zValue(), 907.0);
    // The corners count as part of the ellipse too, so 10 to 19 gives a width of 10. The leading
    // 80 in the pen colour is hexadecimal for alpha 128.
    QGraphicsEllipseItem *ellipse = scene->drawEllipse(QPoint(10, 10), QPoint(19, 14), QStringLiteral("#80000000"),
                                                       1, QStringLiteral("nonsense"));
    QCOMPARE(ellipse->rect(), QRectF(10, 10, 10, 5));
    QCOMPARE(ellipse->pen().color().alpha(), 128);
    // The colour name cannot be read. Either an invalid colour or black is accepted, as long as
    // the call still returns an ellipse.
    QVERIFY(!ellipse->brush().color().isValid() || ellipse->brush().color() == QColor(Qt::black));
    QCOMPARE(ellipse->zValue(), 907.0);
}

void TestFreeHandScene::pinchRelease_data()
{
    // Milliseconds between the end of the pinch and the release; -1 stands for no pinch at all.
    // The limit is 500, and a release at exactly 500 gets through.
    QTest::addColumn<qint64>("sincePinch");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("no pinch") << qint64(-1) << true;
    QTest::newRow("499 ms after") << qint64(499) << false;
    QTest::newRow("right after") << qint64(0) << false;
    QTest::newRow("500 ms after") << qint64(500) << true;
}

void TestFreeHandScene::pinchRelease()
{
    QFETCH(qint64, sincePinch);
    QFETCH(bool, delivered);
    // Leave some slack for a slow machine on the swallowed side.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Time passing while the test runs could push a swallowed release over the limit, so 50 ms are
    // taken off: the 499 case starts at 449. On the delivered side a delay does no harm.
    vq::VarnelView::pinchEndMsecs = sincePinch < 0 ? 0 : now - sincePinch + (delivered ? 0 : 50);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    // Accepted beforehand, so that finding it ignored later proves the scene did that.
    release.setAccepted(true);
    // event() reports the release as handled in both cases; only the counter and the accepted flag
    // tell them apart.
    QVERIFY(scene->event(&release));
    QCOMPARE(scene->releases, delivered ? 1 : 0);
    if (!delivered)
        QVERIFY(!release.isAccepted());
}

void TestFreeHandScene::clearKeepsInstruments()
{
    // Guarded pointers show whether clear() deleted an object or just took it off the scene.
    QPointer<vq::Ruler> ruler = scene->makeRuler();
    scene->updateDrawingMode();
    QCOMPARE(int(scene->drawingMode()), 1);
    scene->setFreeHandPageRect(QRectF(0, 0, 400, 300));
    QPointer<vq::FreeHandItem> freeHand = scene->freeHandItem();
    // Kept as a copy, because the same widget is resized later and has to be seen to differ from
    // this.
    const QRect smallPage = freeHand->widget()->geometry();
    auto *plain = scene->addRect(0, 0, 5, 5);
    Q_UNUSED(plain);
    scene->clear();
    QVERIFY(ruler);
    QVERIFY(!ruler->scene());
    // ruler() tells which ruler is shown, not which one exists, so it is null while the object
    // lives on.
    QVERIFY(!scene->ruler());
    // The layer item leaves the scene and waits for the next page.
    QVERIFY(freeHand);
    QVERIFY(!freeHand->scene());
    QVERIFY(!scene->freeHandItem());
    QVERIFY(scene->items().isEmpty());
    // clear() brings the mode back by itself; the test does not call updateDrawingMode() here.
    QCOMPARE(int(scene->drawingMode()), 0);
    // Shown again, the same ruler comes back.
    QCOMPARE(scene->makeRuler(), ruler.data());
    QCOMPARE(scene->ruler(), ruler.data());
    // The next page takes the same layer item up, fitted to its own tiles
    // and shown as a new one would be.
    freeHand->setVisible(false);
    scene->setFreeHandPageRect(QRectF(0, 0, 1200, 900));
    QCOMPARE(scene->freeHandItem(), freeHand.data());
    QCOMPARE(freeHand->scene(), static_cast<QGraphicsScene *>(scene));
    QVERIFY(freeHand->isVisible());
    // A newly built item for the same scene supplies the expected values, so the test needs no
    // tile arithmetic of its own.
    vq::FreeHandItem fresh(scene);
    QCOMPARE(freeHand->widget()->geometry(), fresh.widget()->geometry());
    QCOMPARE(freeHand->scale(), fresh.scale());
    QCOMPARE(freeHand->zValue(), fresh.zValue());
    QVERIFY(freeHand->widget()->geometry() != smallPage);
    // A scene deleted between pages deletes the waiting item with it.
    scene->clear();
    QVERIFY(freeHand);
    delete scene;
    // The scene was deleted by the test itself, and cleanup() would otherwise delete it a second
    // time.
    scene = nullptr;
    QVERIFY(!freeHand);
}

void TestFreeHandScene::spareLayerItemFitsTheNextPage_data()
{
    // The layer item kept between pages ends up as a new one made for the
    // next page would be, whatever changed on it or the page meanwhile.
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("next");
    QTest::addColumn<double>("nextScale");
    QTest::addColumn<bool>("altered");
    // At scale 1 this page runs from column -4 to 6 and from row -3 to 4, that is 11 by 8 tiles.
    const QRectF page(-800, -600, 2400, 1800);
    QTest::newRow("same page") << page << page << 1.0 << false;
    QTest::newRow("same page, item altered") << page << page << 1.0 << true;
    QTest::newRow("larger page") << page << QRectF(-1200, -900, 3600, 2700) << 1.0 << false;
    QTest::newRow("smaller page") << page << QRectF(-400, -300, 1200, 900) << 1.0 << false;
    // The move is by one tile across and two down, so the count stays 11 by 8 and only the
    // position changes. An item fitted by comparing sizes alone would end up in the wrong place.
    QTest::newRow("moved tiles, same size") << page << page.translated(256, 512) << 1.0 << false;
    QTest::newRow("another scale") << page << page << 2.0 << false;
    QTest::newRow("another scale, item altered") << page << page << 0.5 << true;
}

void TestFreeHandScene::spareLayerItemFitsTheNextPage()
{
    QFETCH(QRectF, first);
    QFETCH(QRectF, next);
    QFETCH(double, nextScale);
    QFETCH(bool, altered);
    scene->setFreeHandPageRect(first);
    QPointer<vq::FreeHandItem> freeHand = scene->freeHandItem();
    QVERIFY(freeHand);
    scene->clear();
    // Each of these differs from what a new item has, so a property that is not set again on reuse
    // shows up in the comparisons below.
    if (altered) {
        freeHand->setVisible(false);
        freeHand->setOpacity(0.25);
        freeHand->setZValue(3);
        freeHand->setScale(4);
        freeHand->widget()->move(17, 19);
        freeHand->widget()->resize(40, 30);
    }
    // Changed while the item is off the scene, so the item has to pick up the new scale when the
    // page rectangle brings it back.
    scene->setFreeHandScale(nextScale);
    scene->setFreeHandPageRect(next);
    // The kept object has to be the one in use. Otherwise the comparisons below would just compare
    // two new items.
    QCOMPARE(scene->freeHandItem(), freeHand.data());
    vq::FreeHandItem fresh(scene);
    QCOMPARE(freeHand->isVisible(), fresh.isVisible());
    QCOMPARE(freeHand->opacity(), fresh.opacity());
    QCOMPARE(freeHand->zValue(), fresh.zValue());
    QCOMPARE(freeHand->scale(), fresh.scale());
    QCOMPARE(freeHand->widget()->geometry(), fresh.widget()->geometry());
    QCOMPARE(freeHand->pos(), fresh.pos());
    QCOMPARE(freeHand->sceneBoundingRect(), fresh.sceneBoundingRect());
}

void TestFreeHandScene::drawingMode()
{
    // Two web views with equal snapshots, of which only this one is marked stale, so the flag
    // alone decides which snapshot is dropped.
    auto *web = new vq::GraphicsWebViewOpt;
    web->snapshot = std::make_unique<QImage>(10, 10, QImage::Format_ARGB32_Premultiplied);
    web->stale = true;
    auto *fresh = new vq::GraphicsWebViewOpt;
    fresh->snapshot = std::make_unique<QImage>(10, 10, QImage::Format_ARGB32_Premultiplied);
    scene->addItem(web);
    scene->addItem(fresh);
    QCOMPARE(int(scene->drawingMode()), 0);
    // Hiding what is not shown changes nothing.
    scene->hideRuler();
    QCOMPARE(int(scene->drawingMode()), 0);

    // 0 -> 1: the web views drop their stale snapshots; one made at device
    // resolution stays.
    scene->makeRuler();
    // Adding the ruler does not change the mode by itself; it is worked out in this call.
    scene->updateDrawingMode();
    QCOMPARE(int(scene->drawingMode()), 1);
    QVERIFY(!web->snapshot);
    QVERIFY(fresh->snapshot);
    QCOMPARE(scene->straightEdges(), QList<vq::AbstractSVG *>{scene->ruler()});

    // 1 -> 0 leaves a new snapshot alone.
    web->snapshot = std::make_unique<QImage>(10, 10, QImage::Format_ARGB32_Premultiplied);
    // Hiding goes the other way: the mode is already 0 on the next line, without a separate
    // update.
    scene->hideRuler();
    QCOMPARE(int(scene->drawingMode()), 0);
    QVERIFY(web->snapshot);
    QVERIFY(!scene->ruler());

    // The marker comes before the ruler among the straight edges.
    scene->makeRuler();
    scene->makeMarker();
    scene->updateDrawingMode();
    // The ruler was added to the scene first and still comes second, so the order does not follow
    // the order of adding.
    QCOMPARE(scene->straightEdges(),
             (QList<vq::AbstractSVG *>{scene->marker(), scene->ruler()}));
}

void TestFreeHandScene::eraserAndHeldRuler()
{
    auto *web = new vq::GraphicsWebViewOpt;
    scene->addItem(web);
    vq::Ruler *ruler = scene->makeRuler();
    scene->updateDrawingMode();
    // With tool 9 selected the mode turns negative although the ruler is still shown. Dragging the
    // ruler then takes it from -1 to -2, and letting go brings it back.
    vq::windowtoolbars::graphics()->selectTool(9);
    scene->updateDrawingMode();
    QCOMPARE(int(scene->drawingMode()), -1);
    // Set directly in place of a real mouse drag; the scene notices it at the next
    // updateDrawingMode().
    ruler->dragging = true;
    scene->updateDrawingMode();
    QCOMPARE(int(scene->drawingMode()), -2);
    ruler->dragging = false;
    scene->updateDrawingMode();
    QCOMPARE(int(scene->drawingMode()), -1);

    // From negative to 1: one queued notification per repainting web view.
    web->snapshot = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32_Premultiplied);
    web->stale = true;
    vq::windowtoolbars::graphics()->selectTool(3);
    scene->updateDrawingMode();
    QCOMPARE(int(scene->drawingMode()), 1);
    // Nothing ran yet: it is queued.
    web->zoomState = 1;
    // The view was marked as suspended after the mode changed but before this runs. A notification
    // sent at once would have left the 1 standing, while the queued one finds it and turns it into
    // -1.
    QCoreApplication::processEvents();
    // A suspended view notes the request instead of repainting.
    QCOMPARE(web->zoomState, -1);
    vq::windowtoolbars::graphics()->selectTool(0);
}

void TestFreeHandScene::renderHints()
{
    // The mask takes in the two antialiasing hints used below but not Qt4CompatiblePainting, which
    // suspending must leave set.
    const QPainter::RenderHints quality(0x0F);
    QList<vq::GraphicsWebViewOpt *> webs;
    for (int i = 0; i < 3; ++i) {
        auto *web = new vq::GraphicsWebViewOpt;
        web->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::Qt4CompatiblePainting);
        web->setZValue(i);
        scene->addItem(web);
        webs << web;
    }
    // A view with a snapshot is suspended like the others but keeps its hints, as the checks after
    // the first call show.
    auto *withSnapshot = new vq::GraphicsWebViewOpt;
    withSnapshot->setRenderHints(QPainter::Antialiasing);
    withSnapshot->snapshot = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32_Premultiplied);
    scene->addItem(withSnapshot);

    scene->suspendWebViewRenderHints();
    for (vq::GraphicsWebViewOpt *web : webs) {
        QCOMPARE(web->zoomState, 1);
        QCOMPARE(web->renderHints() & quality, QPainter::RenderHints());
        QVERIFY(web->renderHints() & QPainter::Qt4CompatiblePainting);
    }
    QCOMPARE(withSnapshot->zoomState, 1);
    QCOMPARE(withSnapshot->renderHints(), QPainter::RenderHints(QPainter::Antialiasing));
    // A second call changes nothing, even after a hint changed meanwhile.
    webs[0]->savedRenderHints = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::Qt4CompatiblePainting;
    // The views are suspended already. Saving their hints again would store the cleared ones, and
    // the originals could not be brought back.
    scene->suspendWebViewRenderHints();
    QCOMPARE(webs[0]->savedRenderHints,
             QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::Qt4CompatiblePainting);

    // Three views had their hints cleared, and the result says whether more are waiting. The first
    // two calls return true, and the third leaves nothing to restore and returns false.
    QVERIFY(scene->restoreWebViewRenderHints());
    QVERIFY(scene->restoreWebViewRenderHints());
    QVERIFY(!scene->restoreWebViewRenderHints());
    for (vq::GraphicsWebViewOpt *web : webs) {
        QCOMPARE(web->zoomState, 0);
        QVERIFY(web->renderHints() & QPainter::Antialiasing);
    }
    QCOMPARE(withSnapshot->zoomState, 0);
    QVERIFY(!scene->restoreWebViewRenderHints());
}

void TestFreeHandScene::picking()
{
    view->resize(300, 300);
    // The backdrop covers 0 to 200 at height 1 and the item 50 to 100 at height 5, so a point
    // outside the item still finds something below.
    auto *below = scene->addRect(0, 0, 200, 200, QPen(Qt::black), QBrush(Qt::gray));
    below->setZValue(1);
    auto *item = scene->addRect(50, 50, 50, 50, QPen(Qt::black), QBrush(Qt::green));
    item->setZValue(5);

    // A highlight frame stands for its item; the skipping variant looks past it.
    auto *frame = new vq::OverstrikeFrameAround(item, 5, false);
    frame->setRect(QRectF(40, 40, 70, 70));
    frame->setZValue(5);
    // Both lie at height 5, so their order decides. This puts the item under its frame, and the
    // frame is what a pick meets first.
    item->stackBefore(frame);
    QCOMPARE(scene->pickItem(QPointF(41, 41)), static_cast<QGraphicsItem *>(item));
    // The point 41, 41 is inside the frame, which starts at 40, but outside the item, which starts
    // at 50. Past the frame only the backdrop is left.
    QCOMPARE(scene->pickItemSkippingOverlays(QPointF(41, 41)), static_cast<QGraphicsItem *>(below));
    QCOMPARE(scene->pickItemSkippingOverlays(QPointF(60, 60)), static_cast<QGraphicsItem *>(item));
    delete frame;

    // A child of a web view means the web view.
    auto *web = new vq::GraphicsWebViewOpt;
    web->setGeometry(QRectF(120, 120, 60, 60));
    web->setZValue(6);
    scene->addItem(web);
    auto *child = new QGraphicsRectItem(0, 0, 20, 20, web);
    child->setBrush(Qt::red);
    // The point lies on both the view and its child. The child is on top, so the pick has to climb
    // to the parent to give the view.
    QCOMPARE(scene->pickItem(QPointF(125, 125)), static_cast<QGraphicsItem *>(web));

    // The transparent corner of the triangle ruler picks what lies below.
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<polygon points='0,0 100,0 0,100' fill='#ff0000'/></svg>";
    // The triangle fills the part of its square where x + y is below 100, so 10, 10 is on it,
    // while 90, 90 and 95, 30 are in the transparent half.
    vq::TrigRuler *trig = scene->makeTrigRuler(svg);
    trig->setZValue(50);
    QCOMPARE(scene->pickItem(QPointF(10, 10)), static_cast<QGraphicsItem *>(trig));
    QVERIFY(vq::FreeHandScene::isSvgTransparentAt(trig, QPointF(90, 90)));
    QVERIFY(!vq::FreeHandScene::isSvgTransparentAt(trig, QPointF(10, 10)));
    // The ruler is topmost at height 50 but transparent here, so the pick goes on to the item,
    // which reaches to 100. At 95, 30 the item is missed too and the backdrop is found.
    QCOMPARE(scene->pickItem(QPointF(90, 90)), static_cast<QGraphicsItem *>(item));
    QCOMPARE(scene->pickItem(QPointF(95, 30)), static_cast<QGraphicsItem *>(below));
    QCOMPARE(scene->pickItemSkippingOverlays(QPointF(95, 30)), static_cast<QGraphicsItem *>(below));
    QVERIFY(!scene->pickItem(QPointF(250, 250)));
    // Null and items that are not SVG instruments count as not transparent, so a pick does not
    // look through them.
    QVERIFY(!vq::FreeHandScene::isSvgTransparentAt(nullptr, QPointF()));
    QVERIFY(!vq::FreeHandScene::isSvgTransparentAt(item, QPointF(60, 60)));
}

void TestFreeHandScene::svgText()
{
    QCOMPARE(scene->collectSvgText(), QString());
    struct Placed
    {
        int id;
        QPointF pos;
        QString text;
    };
    // Ordered by y, then x, then id; unselected items are left out.
    const QList<Placed> placed{{5, QPointF(200, 50), QStringLiteral("třetí")},
                               {3, QPointF(10, 50), QStringLiteral("druhý")},
                               {9, QPointF(300, 10), QStringLiteral("první\nřádek")},
                               {4, QPointF(10, 50), QStringLiteral("druhý b")},
                               {6, QPointF(0, 0), QString()}};
    // The items are added in a different order from the expected text, so the order has to come
    // from the sorting and not from the scene.
    for (const Placed &p : placed) {
        vq::FileItem row;
        row.setId(p.id);
        // Each item draws its text; all of it is selected.
        auto *item = new vq::SvgTextItem(view, row, vqtest::svgTextOfLines(p.text.split('\n')), 0);
        scene->addItem(item);
        item->setPos(p.pos);
        // Item 6 gets no selection. At 0, 0 it would come first, so any trace of it would show at
        // the start of the result.
        if (!p.text.isEmpty())
            vqtest::selectAllSvgText(item);
        QCOMPARE(item->selectedText(), p.text);
    }
    // Item 9 is highest on the page. Items 3 and 4 share one position and are ordered by id, and
    // item 5 follows further right. A blank line parts the items, while the line break within an
    // item stays single.
    QCOMPARE(scene->collectSvgText(),
             QStringLiteral("první\nřádek\n\ndruhý\n\ndruhý b\n\ntřetí"));
}

QTEST_MAIN(TestFreeHandScene)
#include "tst_freehandscene.moc"
