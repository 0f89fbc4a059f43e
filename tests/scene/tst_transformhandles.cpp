// The handles of a selected item: their size on screen at every zoom, their
// places and cursors, resizing by a drag through a real view, the decision to
// put them inside a box, following the item, geometry mode, and their removal
// on deselection and with the scene.
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/UserCredentials.h"
#include "items/PolyItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/Rack.h"
#include "scene/ResizeFrame.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// Filters the scene's items with a dynamic_cast, so it finds handles that any holder put there,
// also those a holder no longer lists. The result follows the scene's stacking order and not the
// frame's order, so the tests use it just for counting and for emptiness.
QList<vq::Rack *> racksInScene(QGraphicsScene *scene)
{
    QList<vq::Rack *> list;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        if (auto *rack = dynamic_cast<vq::Rack *>(item))
            list.append(rack);
    }
    return list;
}

// Keeps the order of the frame's own list, so a comparison with an expected list checks which
// handles exist and also their sequence.
QList<int> rackCodes(const vq::ResizeFrame *frame)
{
    QList<int> codes;
    const QList<vq::Rack *> racks = frame->racks();
    for (const vq::Rack *rack : racks)
        codes.append(rack->code());
    return codes;
}

// The centre of a handle's picture in the view's viewport.
QPoint rackCentre(QGraphicsView *view, const vq::Rack *rack)
{
    return view->mapFromScene(rack->sceneBoundingRect().center());
}

// Mirrors Qt's convention for mouse events: `buttons` is the state after the event, so a press
// includes the new button and a release passes Qt::NoButton, while `button` names the cause. For a
// move the cause is forced to Qt::NoButton, whatever the caller gave.
void sendMouse(QGraphicsView *view, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *viewport = view->viewport();
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    // The viewport gets the event, not the view, because QGraphicsView takes its mouse input
    // through the viewport. sendEvent delivers synchronously, so the effects can be checked as
    // soon as this returns, and the event may live on the stack.
    QApplication::sendEvent(viewport, &event);
}

// Looks the action up by object name among the main window's children; the result is null when no
// child has that name.
QAction *geomModeAction()
{
    return vq::MainWindow::instance()->findChild<QAction *>(QStringLiteral("actionGeomMode"));
}

} // namespace

// QtTest calls init() before and cleanup() after each test function, and for a test with a _data
// slot once per row, so every row starts with a fresh title, view and scene. The main window is
// the exception: it is one instance shared by all tests, so its state has to be reset or restored
// by hand. Most tests build a holder directly around a plain rectangle; those with a RectItem let
// selection create the holder.
class TestTransformHandles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void screenSize_data();
    void screenSize();
    void twoViews();
    void textViewHasSixHandles();
    void polygonVertices();
    void cursors_data();
    void cursors();
    void geometryMode();
    void geometryActionOnPageScene();
    void dragResizesItem();
    void holderRemovedDuringDrag();
    void otherButtonsDoNotDrag();
    void handlesInside_data();
    void handlesInside();
    void insideDecisionKeptDuringDrag();
    void followsItem();
    void removedOnDeselection();
    void sceneClearedWithSelection();
    void itemRectWithoutFrame_data();
    void itemRectWithoutFrame();

private:
    vq::RectItem *makeRect(int id, int left, int top, int width, int height);
    QGraphicsRectItem *plainRect(const QRectF &rect, const QPointF &pos);
    void showView();

    // The fixture owns all four objects. The view does not own its scene, so both are deleted
    // separately, and the title must be gone before the directory that holds its file.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;
};

void TestTransformHandles::init()
{
    dir.reset(new vqtest::TempTitleDir);
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    // User, login, tool and geometry mode belong to the shared window or to the program as a
    // whole, so they would otherwise carry over from the previous test.
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    window->graphicsToolBarObj->selectTool(0);
    // A mode left on would give the handles other places and another order than the box tests
    // expect.
    if (QAction *action = geomModeAction())
        action->setChecked(false);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Úchyty");
    doc.width = 400;
    doc.height = 300;
    {
        // The inner block ends the life of this first VarnelFile before the command-line tool
        // changes the file and before it is opened again below.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // Gives the page the fixed id 1, which makeRect() writes as pg_id into its rows.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    view = new QGraphicsView;
    scene = new QGraphicsScene(0, 0, 400, 300);
    view->setScene(scene);
    // The view is larger than the 400 by 300 scene and aligned to the top left, so at zoom 1 the
    // scene is neither scrolled nor centred, and a distance in viewport pixels equals the same
    // distance in scene units.
    view->setFixedSize(500, 400);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TestTransformHandles::cleanup()
{
    // The action outlives the test, so a test that stopped half way with the mode on must not pass
    // it on to the next one.
    if (QAction *action = geomModeAction())
        action->setChecked(false);
    delete view;
    view = nullptr;
    // The pointer may already be null here, because sceneClearedWithSelection() deletes the scene
    // itself; deleting null does nothing.
    delete scene;
    scene = nullptr;
    // The global pointer is cleared before the title is deleted, so that it never refers to a
    // destroyed object.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Inserts a real row on page 1, reads it back and builds the item from it, so a later resize has a
// row to be stored in. Returns null when the insert fails, which callers check with QVERIFY. The
// scene owns the returned item.
vq::RectItem *TestTransformHandles::makeRect(int id, int left, int top, int width, int height)
{
    QSqlQuery query;
    // The values are bound by position: id, left, top, width, height must be added in the order of
    // the question marks. The query names no database, so it runs on Qt's default connection.
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                 "values(?, 1, 'rect', ?, ?, ?, ?, 5)"));
    query.addBindValue(id);
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(height);
    if (!query.exec())
        return nullptr;
    auto *item = new vq::RectItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    return item;
}

// Makes an item that has no row in the title, for tests of the handles alone. The scene owns it.
QGraphicsRectItem *TestTransformHandles::plainRect(const QRectF &rect, const QPointF &pos)
{
    auto *item = new QGraphicsRectItem(rect);
    // With a pen the bounding rectangle would grow by half the pen's width on each side; without
    // one it equals `rect`, and the expected places come out as whole numbers.
    item->setPen(Qt::NoPen);
    item->setPos(pos);
    scene->addItem(item);
    return item;
}

// Needed by the tests that send mouse events: it waits until the window is really exposed before
// they compute positions and press.
void TestTransformHandles::showView()
{
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
}

void TestTransformHandles::screenSize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

// Handles are 7 pixels wide on screen, so their size in the scene has to shrink as the view grows.
void TestTransformHandles::screenSize()
{
    QFETCH(double, zoom);
    QGraphicsRectItem *item = plainRect(QRectF(0, 0, 100, 50), QPointF(10, 10));
    vq::TransformHandles holder(item, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    vq::ResizeFrame *frame = holder.resizeFrame();
    QVERIFY(frame);
    const QList<vq::Rack *> first = frame->racks();
    QCOMPARE(first.size(), 8);
    QCOMPARE(racksInScene(scene).size(), 8);
    // A handle's place in the list is not its code. The codes run round the box from the top left:
    // 0 top left, 1 left, 2 bottom left, 3 bottom, 4 bottom right, 5 right, 6 top right, 7 top. So
    // at(5) is the bottom right with code 4, and at(6) is the top with code 7.
    QCOMPARE(rackCodes(frame), QList<int>({0, 1, 2, 6, 5, 4, 7, 3}));

    // Zooming the view and updating re-places the same handles.
    view->setTransform(QTransform::fromScale(zoom, zoom));
    holder.update(false);
    // This compares pointers: an update has to move the existing handles, not replace them, or
    // pointers held by a caller would dangle.
    QCOMPARE(frame->racks(), first);
    // The handle's side in scene units: 14 at zoom 0.5, 7 at zoom 1 and 3.5 at zoom 2. At zoom 2
    // the top-left handle is therefore at 10 - 3.5 = 6.5, and the top one at x = 10 + (100 - 3.5)
    // / 2 = 58.25.
    const double f = 7 / zoom;
    for (vq::Rack *rack : first) {
        QCOMPARE(rack->zValue(), 909.0);
        QCOMPARE(rack->pixmap().size(), QSize(7, 7));
        const QRectF onScreen = view->transform().mapRect(rack->sceneBoundingRect());
        QCOMPARE(onScreen.width(), 7.0);
        QCOMPARE(onScreen.height(), 7.0);
    }
    QCOMPARE(first.at(0)->pos(), QPointF(10 - f, 10 - f));
    QCOMPARE(first.at(5)->pos(), QPointF(110, 60));
    QCOMPARE(first.at(6)->pos(), QPointF(10 + (100 - f) / 2, 10 - f));
    QCOMPARE(first.at(7)->pos(), QPointF(10 + (100 - f) / 2, 60));
    QCOMPARE(first.at(1)->pos(), QPointF(10 - f, 10 + (50 - f) / 2));
    // Outside handles touch the box: the top-left picture ends at its corner.
    QCOMPARE(first.at(0)->sceneBoundingRect().bottomRight(), QPointF(10, 10));
    // The handle picture: two coloured rings and a white middle.
    const QImage picture = first.at(0)->pixmap().toImage();
    // In the 7 by 7 picture the rings take rows and columns 0, 1, 5 and 6, which leaves a white
    // square of 3 by 3. The samples hit the outer ring, the inner ring and the middle.
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(picture.pixel(1, 5)), QColor(Qt::black));
    QCOMPARE(QColor(picture.pixel(6, 3)), QColor(Qt::black));
    QCOMPARE(QColor(picture.pixel(3, 3)), QColor(Qt::white));
    QCOMPARE(QColor(picture.pixel(2, 4)), QColor(Qt::white));
}

// One handle is shared by all views of the scene, so it cannot be 7 pixels in each. The size
// follows the mean of the zooms, (1 + 2) / 2 = 1.5, which gives 7 / 1.5, about 4.67 scene units.
// The mean of the two sizes, 5.25, would be wrong.
void TestTransformHandles::twoViews()
{
    QGraphicsView second(scene);
    view->setTransform(QTransform::fromScale(1, 1));
    second.setTransform(QTransform::fromScale(2, 2));
    QGraphicsRectItem *item = plainRect(QRectF(0, 0, 100, 50), QPointF(10, 10));
    vq::TransformHandles holder(item, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    const vq::Rack *rack = holder.resizeFrame()->racks().first();
    QCOMPARE(rack->sceneBoundingRect().width(), 7 / 1.5);
    QCOMPARE(rack->pos(), QPointF(10 - 7 / 1.5, 10 - 7 / 1.5));

    // Without any view the handles stay where they are.
    second.setScene(nullptr);
    view->setScene(nullptr);
    item->setPos(50, 50);
    // With no view there is no zoom to compute a size from, so the update leaves the handle at its
    // old place although the item has moved to 50, 50.
    holder.update(false);
    QCOMPARE(rack->pos(), QPointF(10 - 7 / 1.5, 10 - 7 / 1.5));
}

void TestTransformHandles::textViewHasSixHandles()
{
    auto *web = new QGraphicsWebView;
    web->resize(120, 40);
    web->setPos(20, 30);
    scene->addItem(web);
    vq::TransformHandles holder(web, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    // Compared with a box, codes 7 and 3 are missing: a text view has no handle in the middle of
    // its top and bottom edges.
    QCOMPARE(rackCodes(holder.resizeFrame()), QList<int>({0, 1, 2, 6, 5, 4}));
}

// A polygon has one handle per vertex instead of handles round its box, and the code is the index
// of the vertex. The row exists only in memory, since nothing here is stored.
void TestTransformHandles::polygonVertices()
{
    vq::FileItem row;
    row.type = QStringLiteral("poly");
    row.region = QStringLiteral("10,10;110,10;130,60;60,100;0,60");
    auto *polygon = new vq::PolyItem(view, row);
    scene->addItem(polygon);
    vq::TransformHandles holder(polygon, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    vq::ResizeFrame *frame = holder.resizeFrame();
    QCOMPARE(rackCodes(frame), QList<int>({0, 1, 2, 3, 4}));
    const QPolygonF points = polygon->polygon();
    QCOMPARE(points.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(frame->racks().at(i)->pos(), polygon->mapToScene(points.at(i)));
        // Vertex handles are centred on their point.
        QCOMPARE(frame->racks().at(i)->sceneBoundingRect().center(), polygon->mapToScene(points.at(i)));
        QCOMPARE(frame->racks().at(i)->cursor().shape(), Qt::SizeAllCursor);
    }
    // The comparisons above would also hold if all points were shifted alike; this one ties the
    // third vertex to the coordinates given in the region text.
    QCOMPARE(polygon->mapToScene(points.at(2)), QPointF(130, 60));

    // One vertex fewer: the last handle goes at the next update.
    const QList<vq::Rack *> before = frame->racks();
    polygon->setPoints(points.mid(0, 4));
    holder.update(false);
    QCOMPARE(rackCodes(frame), QList<int>({0, 1, 2, 3}));
    // Only the surplus handle is removed; the first four must remain the same objects.
    QCOMPARE(frame->racks(), before.mid(0, 4));
    QCOMPARE(racksInScene(scene).size(), 4);
}

// `index` is the place in the frame's list, not the code: 1 is the left handle, 6 the top one.
void TestTransformHandles::cursors_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shape");
    QTest::newRow("left, unturned") << 0.0 << 1 << int(Qt::SizeHorCursor);
    QTest::newRow("top, unturned") << 0.0 << 6 << int(Qt::SizeVerCursor);
    QTest::newRow("top-left, unturned") << 0.0 << 0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left, unturned") << 0.0 << 2 << int(Qt::SizeBDiagCursor);
    // Positive angles turn clockwise on screen. At 30 degrees the left handle's horizontal axis is
    // nearer to the falling diagonal than to the horizontal, so its cursor is the one from top
    // left to bottom right; the top handle's axis leans the other way.
    QTest::newRow("left, 30") << 30.0 << 1 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top, 30") << 30.0 << 6 << int(Qt::SizeBDiagCursor);
    QTest::newRow("left, 90") << 90.0 << 1 << int(Qt::SizeVerCursor);
    // A resize cursor shows an axis without a direction, so -90 and 90 degrees give the same
    // shape.
    QTest::newRow("left, -90") << -90.0 << 1 << int(Qt::SizeVerCursor);
}

void TestTransformHandles::cursors()
{
    QFETCH(double, rotation);
    QFETCH(int, index);
    QFETCH(int, shape);
    QGraphicsRectItem *item = plainRect(QRectF(0, 0, 100, 50), QPointF(100, 100));
    // The centre of the 100 by 50 box, so the item turns in place.
    item->setTransformOriginPoint(50, 25);
    item->setRotation(rotation);
    vq::TransformHandles holder(item, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    vq::Rack *rack = holder.resizeFrame()->racks().at(index);
    QCOMPARE(rack->rotation(), rotation);
    QCOMPARE(int(rack->cursor().shape()), shape);
    // The handles turn about the item's centre: the top-left handle's
    // picture keeps touching the turned corner of the box.
    const QPointF corner = item->mapToScene(QPointF(0, 0));
    const vq::Rack *topLeft = holder.resizeFrame()->racks().at(0);
    // At zoom 1 the picture is 7 units wide, so (7, 7) is its bottom-right corner in the handle's
    // own coordinates. An unturned outside handle touches the box with that corner, and turning
    // must not open a gap. The small tolerance allows for rounding in the rotation.
    const QPointF pictureCorner = topLeft->mapToScene(QPointF(7, 7));
    QVERIFY2(QLineF(corner, pictureCorner).length() < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(pictureCorner.x()).arg(pictureCorner.y())));
}

void TestTransformHandles::geometryMode()
{
    QAction *action = geomModeAction();
    QVERIFY(action);
    QGraphicsRectItem *rect = plainRect(QRectF(0, 0, 100, 50), QPointF(10, 10));
    auto *ellipse = new QGraphicsEllipseItem(0, 0, 60, 40);
    ellipse->setPos(200, 100);
    scene->addItem(ellipse);
    vq::TransformHandles rectHolder(rect, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    vq::TransformHandles ellipseHolder(ellipse, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    QVERIFY(!rectHolder.resizeFrame()->isGeometryMode());

    // setChecked() does not emit triggered(), so this test calls update() itself. The menu path
    // through trigger() is covered by geometryActionOnPageScene().
    action->setChecked(true);
    rectHolder.update(false);
    ellipseHolder.update(false);
    // The box handles are gone; the new ones are centred on the outline.
    QCOMPARE(racksInScene(scene).size(), 8 + 5);
    vq::ResizeFrame *frame = rectHolder.resizeFrame();
    QVERIFY(frame->isGeometryMode());
    // The codes name the same sides and corners as in box mode, but the order differs: the four
    // middles come first, then the corners. Here at(4) is the top-left handle, not at(0).
    QCOMPARE(rackCodes(frame), QList<int>({1, 5, 7, 3, 0, 2, 6, 4}));
    const QList<QPointF> rectPlaces = {QPointF(10, 35), QPointF(110, 35), QPointF(60, 10), QPointF(60, 60),
                                       QPointF(10, 10), QPointF(10, 60), QPointF(110, 10), QPointF(110, 60)};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(frame->racks().at(i)->pos(), rectPlaces.at(i));
        QCOMPARE(frame->racks().at(i)->sceneBoundingRect().center(), rectPlaces.at(i));
    }
    // An ellipse has no corner handles. Its fifth handle has code -1 and marks the centre, 200 +
    // 30 and 100 + 20, and it shows no resize cursor.
    QCOMPARE(rackCodes(ellipseHolder.resizeFrame()), QList<int>({1, 5, 7, 3, -1}));
    vq::Rack *centre = ellipseHolder.resizeFrame()->racks().last();
    QCOMPARE(centre->pos(), QPointF(230, 120));
    QVERIFY(!centre->hasCursor());

    // Turned with the item about their own centres.
    rect->setTransformOriginPoint(50, 25);
    rect->setRotation(30);
    rectHolder.update(false);
    QCOMPARE(frame->racks().at(4)->pos(), rect->mapToScene(QPointF(0, 0)));
    QCOMPARE(frame->racks().at(4)->rotation(), 30.0);
    QCOMPARE(frame->racks().at(4)->sceneBoundingRect().center(), rect->mapToScene(QPointF(0, 0)));

    // Switching back gives box handles again.
    action->setChecked(false);
    rectHolder.update(false);
    QVERIFY(!frame->isGeometryMode());
    QCOMPARE(rackCodes(frame), QList<int>({0, 1, 2, 6, 5, 4, 7, 3}));
    // Geometry handles have their picture centred on their position, box handles start at it. The
    // shift has to be taken back when the mode changes, or the reused layout would be off by half
    // a handle.
    QCOMPARE(frame->racks().first()->offset(), QPointF(0, 0));
    // Only the rectangle's holder was updated after the switch, so the ellipse still has its five
    // geometry handles.
    QCOMPARE(racksInScene(scene).size(), 8 + 5);
}

void TestTransformHandles::geometryActionOnPageScene()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    // A QPointer becomes null if the scene is destroyed in the meantime, so restoring it later
    // cannot hand the window a dangling pointer.
    QPointer<vq::FreeHandScene> previousPageScene = window->pageScene();
    vq::VarnelScene page;
    view->setScene(&page);
    window->setPageScene(&page);
    vq::RectItem *item = makeRect(18, 10, 10, 100, 50);
    QVERIFY(item);
    // makeRect() put the item into the fixture's scene. Adding it to another scene removes it from
    // the first, so `page` owns it from here on.
    page.addItem(item);
    item->setSelected(true);
    QVERIFY(item->racks());
    const vq::ResizeFrame *frame = item->racks()->resizeFrame();
    QCOMPARE(rackCodes(frame), QList<int>({0, 1, 2, 6, 5, 4, 7, 3}));
    // The menu command switches the mode and re-places the handles at once.
    geomModeAction()->trigger();
    QVERIFY(vq::MainWindow::isGeomMode());
    QCOMPARE(rackCodes(frame), QList<int>({1, 5, 7, 3, 0, 2, 6, 4}));
    QCOMPARE(racksInScene(&page).size(), 8);
    geomModeAction()->trigger();
    QVERIFY(!vq::MainWindow::isGeomMode());
    QCOMPARE(rackCodes(frame), QList<int>({0, 1, 2, 6, 5, 4, 7, 3}));
    // Deleting a selected item has to take its handles out of the scene as well.
    delete item;
    QVERIFY(racksInScene(&page).isEmpty());
    // `page` is a local object, so the window and the view have to let go of it before the
    // function ends.
    window->setPageScene(previousPageScene.data());
    view->setScene(scene);
}

void TestTransformHandles::dragResizesItem()
{
    vq::RectItem *item = makeRect(11, 10, 10, 100, 50);
    QVERIFY(item);
    showView();
    item->setSelected(true);
    vq::TransformHandles *holder = item->racks();
    QVERIFY(holder);
    QVERIFY(holder->hasResizeFrame());
    vq::Rack *bottomRight = holder->resizeFrame()->racks().at(5);
    QCOMPARE(bottomRight->code(), 4);
    QCOMPARE(bottomRight->pos(), QPointF(110, 60));
    QCOMPARE(bottomRight->fileItem(), static_cast<vq::GraphicsFileItem *>(item));
    // The size goes to the status bar through the main window's page scene.
    vq::MainWindow *window = vq::MainWindow::instance();
    QPointer<vq::FreeHandScene> previousPageScene = window->pageScene();
    vq::VarnelScene pageScene;
    window->setPageScene(&pageScene);
    // Starts from an empty status bar, so the text checked later can only come from this drag.
    window->statusBar()->clearMessage();

    const QPoint from = rackCentre(view, bottomRight);
    // Makes sure that the press will hit the handle and not the item or empty scene.
    QCOMPARE(view->itemAt(from), static_cast<QGraphicsItem *>(bottomRight));
    sendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QVERIFY(holder->isDragging());
    QVERIFY(item->isHandleDragging());
    // The frame's state is -1 while this handle is held and 0 again after the release.
    QCOMPARE(holder->resizeFrame()->state(), -1);
    // The moves are offsets from the press: with integer division they are (5, 2), (10, 5), (15,
    // 7) and (20, 10). The last one counts: 100 + 20 and 50 + 10 give 120 by 60. Adding the
    // offsets up instead would give a larger box.
    for (int i = 1; i <= 4; ++i)
        sendMouse(view, QEvent::MouseMove, from + QPoint(5 * i, 5 * i / 2), Qt::LeftButton);
    // While the button is held the item already has its new size and the
    // handle follows the corner.
    QCOMPARE(item->pos(), QPointF(10, 10));
    QCOMPARE(item->rect().size(), QSizeF(120, 60));
    QCOMPARE(bottomRight->pos(), QPointF(130, 70));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("120, 60"));
    sendMouse(view, QEvent::MouseButtonRelease, from + QPoint(20, 10), Qt::NoButton);
    QVERIFY(!holder->isDragging());
    QVERIFY(!item->isHandleDragging());
    QCOMPARE(holder->resizeFrame()->state(), 0);
    QCOMPARE(holder->itemRect(), QRect(10, 10, 120, 60));

    // The row of the open title holds the new size.
    const vq::FileItem row = vq::VarnelFile::getItem(11);
    QCOMPARE(row.left, 10);
    QCOMPARE(row.top, 10);
    QCOMPARE(row.width, 120);
    QCOMPARE(row.height, 60);
    window->setPageScene(previousPageScene.data());
}

void TestTransformHandles::holderRemovedDuringDrag()
{
    // Something the status text sets off deselects the item in the middle of
    // a drag: the handles go and the item is no longer marked as dragged.
    vq::RectItem *item = makeRect(19, 10, 10, 100, 50);
    QVERIFY(item);
    showView();
    item->setSelected(true);
    vq::MainWindow *window = vq::MainWindow::instance();
    QPointer<vq::FreeHandScene> previousPageScene = window->pageScene();
    vq::VarnelScene pageScene;
    window->setPageScene(&pageScene);
    window->statusBar()->clearMessage();
    // The lambda runs inside the handling of the mouse move that sets the text, so the handle is
    // removed while its own drag is still being processed. Empty texts are skipped because
    // clearing the bar emits the signal too.
    QMetaObject::Connection connection = connect(window->statusBar(), &QStatusBar::messageChanged, this,
                                                 [item](const QString &text) {
                                                     if (!text.isEmpty())
                                                         item->setSelected(false);
                                                 });
    const QPoint from = rackCentre(view, item->racks()->resizeFrame()->racks().at(5));
    sendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QVERIFY(item->isHandleDragging());
    sendMouse(view, QEvent::MouseMove, from + QPoint(10, 10), Qt::LeftButton);
    // The lambda holds a raw pointer to the item, so it must not stay connected to the shared
    // status bar beyond this test.
    disconnect(connection);
    QVERIFY(!item->racks());
    QVERIFY(racksInScene(scene).isEmpty());
    QVERIFY(!item->isHandleDragging());
    // The move that led to the deselection still counts: 100 + 10 by 50 + 10. The later move and
    // the release find no handle to drag, so the size stays.
    QCOMPARE(item->rect().size(), QSizeF(110, 60));
    sendMouse(view, QEvent::MouseMove, from + QPoint(20, 20), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, from + QPoint(20, 20), Qt::NoButton);
    QCOMPARE(item->rect().size(), QSizeF(110, 60));
    window->setPageScene(previousPageScene.data());
}

void TestTransformHandles::otherButtonsDoNotDrag()
{
    // Only the left button drags a handle; a right press belongs to the
    // context menu and would otherwise leave a drag without its release.
    QGraphicsRectItem *item = plainRect(QRectF(0, 0, 100, 50), QPointF(10, 10));
    showView();
    vq::TransformHandles holder(item, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    const vq::Rack *bottomRight = holder.resizeFrame()->racks().at(5);
    const QPoint from = rackCentre(view, bottomRight);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        sendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
        // The tested button is passed twice, as the held state and as the cause of the press.
        sendMouse(view, QEvent::MouseButtonPress, from, button, button);
        QVERIFY(!holder.isDragging());
        sendMouse(view, QEvent::MouseMove, from + QPoint(20, 10), button);
        sendMouse(view, QEvent::MouseButtonRelease, from + QPoint(20, 10), Qt::NoButton, button);
        QCOMPARE(item->rect(), QRectF(0, 0, 100, 50));
        QCOMPARE(holder.resizeFrame()->state(), 0);
    }
}

// The box must be wider on screen than a handle: 7 pixels are not enough, 8 are. The width is
// measured after zooming, so 6 units at zoom 2 are 12 pixels and the handles go inside.
void TestTransformHandles::handlesInside_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("inside");
    QTest::newRow("large box") << 100.0 << 1.0 << true;
    QTest::newRow("6 wide") << 6.0 << 1.0 << false;
    QTest::newRow("7 wide") << 7.0 << 1.0 << false;
    QTest::newRow("8 wide") << 8.0 << 1.0 << true;
    QTest::newRow("6 wide at zoom 2") << 6.0 << 2.0 << true;
}

void TestTransformHandles::handlesInside()
{
    QFETCH(double, width);
    QFETCH(double, zoom);
    QFETCH(bool, inside);
    view->setTransform(QTransform::fromScale(zoom, zoom));
    QGraphicsRectItem *item = plainRect(QRectF(0, 0, width, 50), QPointF(10, 10));
    vq::TransformHandles holder(item, true, false, false, Qt::red, true, QColor(0, 0, 0, 0), nullptr);
    vq::ResizeFrame *frame = holder.resizeFrame();
    QCOMPARE(frame->handlesInsideDecision(), inside);
    // For the row with 6 units at zoom 2 this is 3.5, so the bottom-right handle starts at 10 + 6
    // - 3.5 = 12.5 and ends exactly at the box's edge.
    const double f = 7 / zoom;
    const vq::Rack *topLeft = frame->racks().at(0);
    const vq::Rack *bottomRight = frame->racks().at(5);
    if (inside) {
        QCOMPARE(topLeft->pos(), QPointF(10, 10));
        QCOMPARE(bottomRight->pos(), QPointF(10 + width - f, 60 - f));
    } else {
        QCOMPARE(topLeft->pos(), QPointF(10 - f, 10 - f));
        QCOMPARE(bottomRight->pos(), QPointF(10 + width, 60));
    }
    QCOMPARE(QColor(topLeft->pixmap().toImage().pixel(0, 0)), QColor(Qt::red));

    // Without the option the handles are always outside.
    vq::TransformHandles plain(item, true, false, false, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
    QVERIFY(!plain.resizeFrame()->handlesInsideDecision());
    QCOMPARE(plain.resizeFrame()->racks().at(0)->pos(), QPointF(10 - f, 10 - f));
}

void TestTransformHandles::insideDecisionKeptDuringDrag()
{
    QGraphicsRectItem *item = plainRect(QRectF(0, 0, 100, 50), QPointF(10, 10));
    showView();
    vq::TransformHandles holder(item, true, false, false, Qt::black, true, QColor(0, 0, 0, 0), nullptr);
    vq::ResizeFrame *frame = holder.resizeFrame();
    QVERIFY(frame->handlesInsideDecision());
    vq::Rack *topLeft = frame->racks().at(0);
    QCOMPARE(topLeft->pos(), QPointF(10, 10));

    // Drag the top-left handle far past the opposite corner: the box stops
    // at its minimum size and the handles stay inside while the button is held.
    const QPoint from = rackCentre(view, topLeft);
    sendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        sendMouse(view, QEvent::MouseMove, from + QPoint(50 * i, 25 * i), Qt::LeftButton);
    // The moves reach 200 by 100, twice the size of the box. It neither flips over nor vanishes
    // but stops at 4 by 4, and the corner opposite the handle stays at 110, 60.
    QCOMPARE(item->rect().size(), QSizeF(4, 4));
    QCOMPARE(item->mapToScene(item->rect().bottomRight()), QPointF(110, 60));
    QVERIFY(frame->handlesInsideDecision());
    // Inside handles start at the box's own corner, 110 - 4 and 60 - 4. A box 4 wide would not get
    // them inside if the choice were made anew now.
    QCOMPARE(topLeft->pos(), QPointF(106, 56));
    sendMouse(view, QEvent::MouseButtonRelease, from + QPoint(200, 100), Qt::NoButton);
    // The idle update after the release decides again: outside.
    QVERIFY(!frame->handlesInsideDecision());
    // Outside again, the handle lies 7 further up and left: 106 - 7 and 56 - 7.
    QCOMPARE(topLeft->pos(), QPointF(99, 49));
}

void TestTransformHandles::followsItem()
{
    vq::RectItem *item = makeRect(12, 10, 10, 100, 50);
    QVERIFY(item);
    item->setSelected(true);
    vq::TransformHandles *holder = item->racks();
    QVERIFY(holder);
    vq::Rack *topLeft = holder->resizeFrame()->racks().at(0);
    QCOMPARE(topLeft->pos(), QPointF(3, 3));
    item->setPos(50, 40);
    // No update() is called here: the selected item moves its handles itself when its position
    // changes. The handle stays 7 units up and left of the corner.
    QCOMPARE(topLeft->pos(), QPointF(43, 33));

    // While a handle is held only forced updates move the handles.
    holder->setDragging(true);
    QVERIFY(item->isHandleDragging());
    item->setPos(60, 40);
    QCOMPARE(topLeft->pos(), QPointF(43, 33));
    holder->update(true);
    QCOMPARE(topLeft->pos(), QPointF(53, 33));
    holder->setDragging(false);
    QVERIFY(!item->isHandleDragging());
    item->setPos(70, 40);
    QCOMPARE(topLeft->pos(), QPointF(63, 33));
}

void TestTransformHandles::removedOnDeselection()
{
    vq::RectItem *item = makeRect(13, 10, 10, 100, 50);
    QVERIFY(item);
    QVERIFY(!item->racks());
    item->setSelected(true);
    QVERIFY(item->racks());
    QCOMPARE(racksInScene(scene).size(), 8);
    item->setSelected(false);
    QVERIFY(!item->racks());
    QVERIFY(racksInScene(scene).isEmpty());

    // A locked item gets no handles.
    vq::RectItem *locked = makeRect(14, 200, 10, 50, 50);
    QVERIFY(locked);
    // Set before the selection, because handles are created at the moment the item is selected.
    locked->locked = true;
    locked->setSelected(true);
    QVERIFY(!locked->racks());
    QVERIFY(racksInScene(scene).isEmpty());
}

void TestTransformHandles::sceneClearedWithSelection()
{
    // The scene deletes the handles and the items in its own order; neither
    // may be deleted twice.
    vq::RectItem *first = makeRect(15, 10, 10, 100, 50);
    vq::RectItem *second = makeRect(16, 200, 10, 50, 50);
    QVERIFY(first && second);
    first->setSelected(true);
    second->setSelected(true);
    QCOMPARE(racksInScene(scene).size(), 16);
    // Taken into a group and out again, the first item comes after its
    // handles in the scene's list, so the scene deletes the handles first.
    QGraphicsRectItem *holderOfFirst = plainRect(QRectF(0, 0, 1, 1), QPointF(0, 0));
    // The item stays selected while its parent changes, so it must still have its handles
    // afterwards.
    first->setParentItem(holderOfFirst);
    first->setParentItem(nullptr);
    QVERIFY(first->racks());
    scene->clear();
    QVERIFY(scene->items().isEmpty());

    vq::RectItem *third = makeRect(17, 10, 10, 100, 50);
    QVERIFY(third);
    third->setSelected(true);
    // The second way for a scene to go: its destructor also deletes a selected item and the
    // handles, without a clear() before it. The pointer is then set to null so that cleanup() does
    // not delete the scene again.
    delete scene;
    scene = nullptr;
}

void TestTransformHandles::itemRectWithoutFrame_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRect>("expected");
    // Halves round upwards, also below zero: 10.5 becomes 11 and -2.5 becomes -2. Position and
    // size are rounded separately, so the right edge is 11 + 100 = 111 although the exact one is
    // 110.
    QTest::newRow("halves") << QPointF(10.5, -2.5) << QSizeF(99.5, 20.4) << QRect(11, -2, 100, 20);
    QTest::newRow("whole") << QPointF(3, 4) << QSizeF(10, 20) << QRect(3, 4, 10, 20);
    // A width of 0.4 rounds down to 0, so the result can be an empty rectangle.
    QTest::newRow("below half") << QPointF(-0.4, 0.49) << QSizeF(0.4, 1.6) << QRect(0, 0, 0, 2);
}

void TestTransformHandles::itemRectWithoutFrame()
{
    QFETCH(QPointF, pos);
    QFETCH(QSizeF, size);
    QFETCH(QRect, expected);
    QGraphicsRectItem *item = plainRect(QRectF(QPointF(0, 0), size), pos);
    // With the second argument false the holder creates no resize frame and puts nothing into the
    // scene, yet itemRect() still works, as it takes its numbers from the item.
    vq::TransformHandles holder(item, false, false, false, QColor(), false, QColor(), nullptr);
    QVERIFY(!holder.hasResizeFrame());
    QVERIFY(!holder.rotator());
    QCOMPARE(holder.itemRect(), expected);
    QVERIFY(racksInScene(scene).isEmpty());
    // A holder of an item that is no page item keeps the flag to itself.
    holder.setDragging(true);
    QVERIFY(holder.isDragging());
}

// Supplies main() and creates the application object before any slot runs. Widgets such as the
// main window need that object, so they are touched in the slots and not in static initialisers.
QTEST_MAIN(TestTransformHandles)
#include "tst_transformhandles.moc"
