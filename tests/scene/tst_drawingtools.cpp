// The drawing tools on the page: rectangle, line, ellipse, curve and point
// drawn with one drag, polygons click by click, the text, OCR and text field
// tools, and the arrow keys on the selection. Every event goes to the view's
// viewport as a user's; the rows are read back from the title.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "items/EditableTextItem.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/ShowPixmapDetail.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/PolygonDrawer.h"
#include "scene/SnapshotSize.h"
#include "scene/VarnelScene.h"
#include "scene/WheelConsumed.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// One stored items row, as far as the drawing tools fill it.
struct StoredRow
{
    int id = -1;
    QString type;
    QRect geometry;
    QString src;
    QString prevImg;
    QString brush;
    QString pen;
    int penWidth = -1;
    QString script;
    QString region;
};

// Reads the rows in id order, so the first row is the one with the lowest id. The argument is put
// into the statement as it is and has to bring its own "where" keyword.
QList<StoredRow> storedRows(const QString &where = QString())
{
    QList<StoredRow> rows;
    QSqlQuery query;
    // The columns are read back by position below, so a change of this list must be repeated in
    // the value() indexes.
    query.exec(QStringLiteral("select id, type, left, top, width, height, src, prev_img, brush_color, pen_color, "
                              "pen_width, script, region from items ")
               + where + QStringLiteral(" order by id"));
    while (query.next()) {
        StoredRow row;
        row.id = query.value(0).toInt();
        row.type = query.value(1).toString();
        row.geometry = QRect(query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt(),
                             query.value(5).toInt());
        row.src = query.value(6).toString();
        row.prevImg = query.value(7).toString();
        row.brush = query.value(8).toString();
        row.pen = query.value(9).toString();
        row.penWidth = query.value(10).toInt();
        row.script = query.value(11).toString();
        row.region = query.value(12).toString();
        rows.append(row);
    }
    return rows;
}

// Picks the title's items out of everything in the scene. Drawing aids such as the marks and lines
// of an open polygon are no GraphicsFileItem and are left out, so the tests can count real items
// while aids are shown.
QList<vq::GraphicsFileItem *> pageItems(QGraphicsScene *scene)
{
    QList<vq::GraphicsFileItem *> list;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (auto *pageItem = dynamic_cast<vq::GraphicsFileItem *>(item))
            list.append(pageItem);
    }
    return list;
}

// A focusable item that counts the keys it is given, as a text being edited
// takes them.
class KeyTaker : public QGraphicsRectItem
{
public:
    KeyTaker() : QGraphicsRectItem(0, 0, 30, 30)
    {
        // setFocusItem() works only on a focusable item and setSelected() only on a selectable
        // one. keyModes() needs both.
        setFlags(ItemIsFocusable | ItemIsSelectable);
    }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keys;
        event->accept();
    }
};

// An item that uses the wheel itself, as a time line scrolling its strip.
class WheelTaker : public QGraphicsRectItem
{
public:
    WheelTaker() : QGraphicsRectItem(0, 0, 100, 100) {}

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override
    {
        // The global flag tells the scene that an item has used the wheel, so the page is not
        // turned as well. ctrlWheelZooms() reads the same flag to prove that this handler was not
        // reached.
        vq::wheelTakenByItem = true;
        event->accept();
    }
};

} // namespace

// The main window with its tool bars is one instance shared by all tests, while the title folder,
// title, view and scene are made anew for each. A test that changes the window, such as its tool,
// pen width or zoom, therefore has to leave it as it was.
class TestDrawingTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void line_data();
    void line();
    void lineThatEndsWhereItStarted();
    void rectangle_data();
    void rectangle();
    void ellipse_data();
    void ellipse();
    void curve();
    void point();
    void polygonClosed();
    void polygonNearFirstWithTwoVertices();
    void polylineBySelectTool();
    void polygonAbandonedByOtherTool();
    void closingDistance_data();
    void closingDistance();
    void markDiameter_data();
    void markDiameter();
    void failedInsertLeavesNoItem_data();
    void failedInsertLeavesNoItem();
    void textBox();
    void ocrArea();
    void textField();
    void arrowKeys_data();
    void arrowKeys();
    void keyStatusText();
    void otherKeyMovesNothing();
    void ignoreMoveNotSaved();
    void groupArrowKeys_data();
    void groupArrowKeys();
    void keyModes_data();
    void keyModes();
    void wheel_data();
    void wheel();
    void ctrlWheelZooms_data();
    void ctrlWheelZooms();
    void snapshotSize_data();
    void snapshotSize();
    void snapshots();
    void zoomByRect_data();
    void zoomByRect();
    void zoomWindow();

private:
    int insertRow(const QString &type, int left, int top, int width, int height);
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sends press, a move to the halfway point, a move to the end and the release. The tool acts
    // on real moves, and the release reports no button held any more, as Qt does for a user's
    // mouse.
    void drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // A click still includes two moves, both at the pressed point, so a tool sees a drag of length
    // zero.
    void click(const QPointF &at) { drag(at, at); }
    // Keys go straight to the scene, past the view, so the view's own key handling plays no part.
    // A QKeyEvent starts out accepted, so lastKeyAccepted turns false only when a handler ignores
    // the key.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(scene, &press);
        lastKeyAccepted = press.isAccepted();
    }
    QString status() const { return window->statusBar()->currentMessage(); }
    // Changes the tool in the main window's tool bar. The scene under test is not the window's
    // page scene, so a test that depends on the scene hearing of the change calls toolSelected()
    // itself.
    void setTool(int tool) { window->graphicsToolBarObj->selectTool(tool); }
    int tool() const { return window->graphicsToolBarObj->tool(); }

    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::MainWindow *window = nullptr;
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    vq::VarnelScene *scene = nullptr;
    bool lastKeyAccepted = false;
    // The id insertRow() gives to its next row. It is set back for each test, so ids do not run on
    // from test to test.
    int nextId = 11;
};

void TestDrawingTools::init()
{
    dir.reset(new vqtest::TempTitleDir);
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // The tool belongs to the shared window, so it is set to 0 both here and in cleanup(),
    // whichever way the previous test ended.
    setTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Kreslení");
    doc.width = 400;
    doc.height = 300;
    {
        // The block destroys this object, and with it its hold on the new title, before the
        // command line tool changes the same database.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // insertRow() writes page id 1 and the wheel tests copy page 1, so the title's single page has
    // to have that id. The check of activePageId() below confirms it.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    QCOMPARE(title->activePageId(), 1);

    view = new QGraphicsView;
    // With the page at the top left and a view larger than the 400 x 300 page, a scene point is
    // the same viewport pixel. Centring would shift the page and scroll bars could move it. The
    // mapFromScene() check below guards this.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    // As the page view: moves without a button reach the scene.
    view->setMouseTracking(true);
    view->resize(520, 420);
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QCOMPARE(view->mapFromScene(QPointF(40, 30)), QPoint(40, 30));
    // The status bar is the shared window's, so a text left by an earlier test is removed first.
    window->showStatusMessage(QString());
    nextId = 11;
}

// The order matters: the view and its scene go while the title is still open, then the global
// pointer is cleared before its title is deleted, and the folder is removed last, when the title
// no longer uses its database.
void TestDrawingTools::cleanup()
{
    setTool(0);
    delete view;
    view = nullptr;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Writes the row with plain SQL, without making a scene item, so a test can still change other
// columns before createSceneItem() loads it. Returns the row's id, or -1 when the insert fails.
int TestDrawingTools::insertRow(const QString &type, int left, int top, int width, int height)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                 "values(?, 1, ?, ?, ?, ?, ?, 3)"));
    // The id is taken before the insert runs, so a failed insert uses one up too.
    const int id = nextId++;
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(height);
    return query.exec() ? id : -1;
}

void TestDrawingTools::mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
                             Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    // Tests give scene positions and this turns them into viewport pixels at the current scale.
    // The result is rounded to whole pixels: at scale 1, (60.6, 80.4) arrives as (61, 80).
    const QPoint at = view->mapFromScene(scenePos);
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(view->viewport(), &event);
}

// --- one-drag shapes

void TestDrawingTools::line_data()
{
    // The shift rows cover three directions by the ratio of height to width: 30 : 100 and 20 : 100
    // become horizontal, 60 : 100 diagonal and 130 : 100 vertical. The expected value is the
    // signed way from start to end.
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("stored");
    QTest::newRow("free") << QPoint(100, 30) << false << QPoint(100, 30);
    QTest::newRow("shift, flat: horizontal") << QPoint(100, 30) << true << QPoint(100, 0);
    // On the diagonal the height takes the length of the width, so 60 becomes 100. The next row
    // shows that its sign is kept: -60 becomes -100.
    QTest::newRow("shift, steeper: diagonal") << QPoint(100, 60) << true << QPoint(100, 100);
    QTest::newRow("shift, up: diagonal up") << QPoint(100, -60) << true << QPoint(100, -100);
    QTest::newRow("shift, steep: vertical") << QPoint(100, 130) << true << QPoint(0, 130);
    QTest::newRow("shift, leftwards flat") << QPoint(-100, 20) << true << QPoint(-100, 0);
}

void TestDrawingTools::line()
{
    QFETCH(QPoint, by);
    QFETCH(bool, shift);
    QFETCH(QPoint, stored);
    setTool(5);
    // The start lies far enough inside for every row: the ends reach from 50 to 250 across and
    // from 90 to 280 down, all within the 400 x 300 page.
    const QPointF start(150, 150);
    drag(start, start + by, shift ? Qt::ShiftModifier : Qt::NoModifier);
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("line"));
    // A line's width and height hold the vector from its start, so they may be negative or 0.
    // Turning them into a normal rectangle would lose the line's direction.
    QCOMPARE(rows.first().geometry, QRect(150, 150, stored.x(), stored.y()));
    // The pen width comes from the shared palette tool bar, so it is compared with the current
    // setting and not with a fixed number.
    QCOMPARE(rows.first().penWidth, window->colPalToolBarObj->penWidth());
    // The line tool stays for the next line.
    QCOMPARE(tool(), 5);
    const QList<vq::GraphicsFileItem *> items = pageItems(scene);
    QCOMPARE(items.size(), 1);
    // The new item must carry the id of its row, since later changes to the item are saved under
    // it.
    QCOMPARE(items.first()->id, rows.first().id);
}

void TestDrawingTools::lineThatEndsWhereItStarted()
{
    setTool(5);
    // Both ends round to the pixel (100, 100), so the line has length 0 and nothing may be stored.
    drag(QPointF(100, 100), QPointF(100.2, 99.8));
    QVERIFY(storedRows().isEmpty());
    QVERIFY(pageItems(scene).isEmpty());
}

void TestDrawingTools::rectangle_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QRect>("stored");
    QTest::newRow("down right") << QPoint(50, 60) << QPoint(150, 100) << false << QRect(50, 60, 100, 40);
    // Shift makes the height equal to the width, 40 becoming 100, but only for a drag down and
    // right. The next row drags up and left with shift and keeps 100 x 40.
    QTest::newRow("down right, shift: square") << QPoint(50, 60) << QPoint(150, 100) << true << QRect(50, 60, 100, 100);
    QTest::newRow("up left, shift: not square") << QPoint(150, 100) << QPoint(50, 60) << true << QRect(50, 60, 100, 40);
    QTest::newRow("up left") << QPoint(150, 100) << QPoint(50, 60) << false << QRect(50, 60, 100, 40);
    // Unlike the line tool, a click with the rectangle tool does store a row, with width and
    // height 0.
    QTest::newRow("click: size 0") << QPoint(70, 80) << QPoint(70, 80) << false << QRect(70, 80, 0, 0);
}

void TestDrawingTools::rectangle()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, shift);
    QFETCH(QRect, stored);
    setTool(1);
    drag(from, to, shift ? Qt::ShiftModifier : Qt::NoModifier);
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("rect"));
    QCOMPARE(rows.first().geometry, stored);
    // The rectangle tool works once and goes back to tool 0, where the line tool stays chosen.
    QCOMPARE(tool(), 0);
}

void TestDrawingTools::ellipse_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QRect>("stored");
    // The press is the centre and the drag gives the radii: 30 and 10 from (100, 100) make a box
    // from (70, 90) of 60 x 20. With shift both radii are 30, hence (70, 70) and 60 x 60.
    QTest::newRow("centred on the press") << false << QRect(70, 90, 60, 20);
    QTest::newRow("shift: circle") << true << QRect(70, 70, 60, 60);
}

void TestDrawingTools::ellipse()
{
    QFETCH(bool, shift);
    QFETCH(QRect, stored);
    setTool(4);
    drag(QPointF(100, 100), QPointF(130, 110), shift ? Qt::ShiftModifier : Qt::NoModifier);
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("ellipse"));
    QCOMPARE(rows.first().geometry, stored);
    // QRect::center() counts the last pixel inside, so an even size gives one less: a box from 70
    // of width 60 ends at 129 and its centre is 99. Adding 1 gives the pressed point for both
    // rows.
    QCOMPARE(rows.first().geometry.center() + QPoint(1, 1), QPoint(100, 100));
    QCOMPARE(tool(), 0);
}

void TestDrawingTools::curve()
{
    setTool(17);
    drag(QPointF(40, 50), QPointF(70, 110));
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("polyline"));
    QCOMPARE(rows.first().geometry, QRect(40, 50, 0, 0));
    // The row keeps the pressed point as its position, and the script holds points relative to it.
    // The drag of (30, 60) gives inner points at a third, (10, 20), and at 0.6666 of the way,
    // (19.998, 39.996), then the end. The halfway move leaves no point of its own.
    QCOMPARE(rows.first().script, QStringLiteral("##PATH##10,20#19.998,39.996#30,60#"));
    QCOMPARE(tool(), 0);
}

void TestDrawingTools::point()
{
    setTool(14);
    drag(QPointF(30, 30), QPointF(60.6, 80.4));
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("point"));
    // The point is put where the button is released, not where it was pressed, and at the rounded
    // pixel. The tool then stays for further points.
    QCOMPARE(rows.first().geometry.topLeft(), QPoint(61, 80));
    QVERIFY(rows.first().brush.isEmpty());
    QCOMPARE(tool(), 14);
}

// --- polygons

void TestDrawingTools::polygonClosed()
{
    setTool(13);
    click(QPointF(50, 50));
    click(QPointF(150, 50));
    click(QPointF(150, 120));
    QVERIFY(storedRows().isEmpty());
    QVERIFY(scene->polygonDrawer);
    // Each vertex has one mark, and each vertex after the first adds a line from the one before
    // it, so three clicks make three marks and two lines.
    QCOMPARE(scene->polygonDrawer->marks.size(), 3);
    QCOMPARE(scene->polygonDrawer->lines.size(), 2);
    // The closing click near the first vertex adds none.
    click(QPointF(53, 52));
    // The click lies about 3.6 pixels from the first vertex. It ends the drawing, and only then is
    // the row written, with the three vertices in scene coordinates and without the closing click.
    QVERIFY(!scene->polygonDrawer);
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("poly"));
    QCOMPARE(rows.first().region, QStringLiteral("50,50;150,50;150,120"));
    QVERIFY(!rows.first().brush.isEmpty());
    QCOMPARE(tool(), 0);
    QCOMPARE(pageItems(scene).size(), 1);
}

// Two vertices do not make an area, so a click beside the first one, about 2.2 pixels away, must
// not close anything. It becomes the third vertex and the drawing goes on.
void TestDrawingTools::polygonNearFirstWithTwoVertices()
{
    setTool(13);
    click(QPointF(50, 50));
    click(QPointF(150, 50));
    click(QPointF(52, 51));
    QVERIFY(scene->polygonDrawer);
    QCOMPARE(scene->polygonDrawer->marks.size(), 3);
    QVERIFY(storedRows().isEmpty());
}

// Choosing tool 0 while a polygon is open finishes it as an open polyline without a brush. Any
// vertices clicked so far are kept in the region.
void TestDrawingTools::polylineBySelectTool()
{
    setTool(13);
    click(QPointF(20, 30));
    click(QPointF(120, 80));
    // What the tool bar tells the main window's page scene.
    setTool(0);
    scene->toolSelected(0);
    QVERIFY(!scene->polygonDrawer);
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("polyline"));
    QCOMPARE(rows.first().region, QStringLiteral("20,30;120,80"));
    QVERIFY(rows.first().brush.isEmpty());
}

void TestDrawingTools::polygonAbandonedByOtherTool()
{
    setTool(13);
    click(QPointF(20, 30));
    click(QPointF(120, 80));
    const int before = scene->items().size();
    setTool(3);
    scene->toolSelected(3);
    QVERIFY(!scene->polygonDrawer);
    QVERIFY(storedRows().isEmpty());
    // The three items that disappear are the marks of the two vertices and the line between them.
    // Leaving for tool 3 stores nothing, unlike leaving for tool 0.
    QCOMPARE(scene->items().size(), before - 3);
}

void TestDrawingTools::closingDistance_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("closes");
    // The limit is 20 pixels on the screen, which is 20 / zoom in the scene: 20 at zoom 1, 10 at
    // zoom 2 and 40 at zoom 0.5. Each pair of rows lies half a unit on either side of it.
    QTest::newRow("zoom 1, inside") << 1.0 << 19.5 << true;
    QTest::newRow("zoom 1, outside") << 1.0 << 20.5 << false;
    QTest::newRow("zoom 2, inside") << 2.0 << 9.5 << true;
    QTest::newRow("zoom 2, outside") << 2.0 << 10.5 << false;
    QTest::newRow("zoom 0.5, inside") << 0.5 << 39.5 << true;
    QTest::newRow("zoom 0.5, outside") << 0.5 << 40.5 << false;
}

void TestDrawingTools::closingDistance()
{
    QFETCH(double, zoom);
    QFETCH(double, distance);
    QFETCH(bool, closes);
    view->setTransform(QTransform::fromScale(zoom, zoom));
    // The drawer is used directly because mouse events carry whole pixels, which would round away
    // the half unit these rows depend on.
    vq::PolygonDrawer drawer(view, scene);
    QVERIFY(!drawer.addPoint(QPointF(100, 100)));
    QVERIFY(!drawer.addPoint(QPointF(200, 100)));
    QVERIFY(!drawer.addPoint(QPointF(200, 200)));
    // addPoint() returns true when the point closes the polygon. Such a point gets no mark, so
    // three marks remain instead of four.
    QCOMPARE(drawer.addPoint(QPointF(100, 100 + distance)), closes);
    QCOMPARE(drawer.marks.size(), closes ? 3 : 4);
    // Hovering there shows the attention rings just when a click would close.
    drawer.hoverAt(QPointF(100 + distance, 100));
    QCOMPARE(drawer.attractor != nullptr, closes);
}

void TestDrawingTools::markDiameter_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<double>("diameter");
    // The mark grows with the pen but not in proportion: a pen ten times as wide gives a mark five
    // times as wide.
    QTest::newRow("2") << 2 << 7.0;
    QTest::newRow("20") << 20 << 35.0;
}

void TestDrawingTools::markDiameter()
{
    QFETCH(int, penWidth);
    QFETCH(double, diameter);
    QSlider *slider = window->colPalToolBarObj->penWidthSlider();
    const int kept = slider->value();
    slider->setValue(penWidth);
    vq::PolygonDrawer drawer(view, scene);
    drawer.addPoint(QPointF(10, 10));
    // The slider belongs to the shared window and is put back before the comparison, because a
    // failing QCOMPARE leaves the function at once. The mark took its size in addPoint(), so this
    // no longer affects it.
    slider->setValue(kept);
    QCOMPARE(drawer.marks.first()->rect().width(), diameter);
}

// --- failures

void TestDrawingTools::failedInsertLeavesNoItem_data()
{
    QTest::addColumn<int>("drawingTool");
    QTest::newRow("line") << 5;
    QTest::newRow("rectangle") << 1;
    QTest::newRow("ellipse") << 4;
    QTest::newRow("curve") << 17;
    QTest::newRow("point") << 14;
    QTest::newRow("text") << 2;
    QTest::newRow("polygon") << 13;
}

// Each tool must leave the scene as it was when the database refuses the row, and must report the
// database's own message. An item without a row could not be saved or found again.
void TestDrawingTools::failedInsertLeavesNoItem()
{
    QFETCH(int, drawingTool);
    QSqlQuery query;
    // A temporary trigger lives in this database connection and not in the title file. Its abort
    // text, "refused", is what the message box is expected to quote.
    QVERIFY(query.exec(QStringLiteral("create temp trigger refuse before insert on items "
                                      "begin select raise(abort, 'refused'); end")));
    // Made before the drawing starts, because the message box is modal and would otherwise wait
    // for a user.
    vqtest::ModalAnswerer answerer;
    setTool(drawingTool);
    if (drawingTool == 13) {
        // The polygon tool writes its row only on the closing click, so the last point repeats the
        // first one.
        for (const QPointF &at : {QPointF(50, 50), QPointF(150, 50), QPointF(150, 120), QPointF(50, 50)})
            click(at);
    } else {
        drag(QPointF(60, 60), QPointF(120, 100));
    }
    QVERIFY(query.exec(QStringLiteral("drop trigger refuse")));
    QVERIFY(answerer.sawText(QStringLiteral("Položku se nepodařilo uložit do titulu, protože databáze titulu hlásí „refused“.")));
    QVERIFY(storedRows().isEmpty());
    QVERIFY(pageItems(scene).isEmpty());
}

// --- text, OCR and text field tools

void TestDrawingTools::textBox()
{
    setTool(2);
    // Dragged from the lower right to the upper left. The stored box is normalised to its top left
    // corner, (50, 100), with the size 150 x 50.
    drag(QPointF(200, 150), QPointF(50, 100));
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("note"));
    QCOMPARE(rows.first().geometry, QRect(50, 100, 150, 50));
    QCOMPARE(rows.first().src, QStringLiteral("<div style='font-size:30px'>___</div>"));
    QCOMPARE(rows.first().prevImg, QStringLiteral("N"));
    QCOMPARE(tool(), 0);
    const QList<vq::GraphicsFileItem *> items = pageItems(scene);
    QCOMPARE(items.size(), 1);
    auto *note = dynamic_cast<vq::EditableTextItem *>(items.first());
    QVERIFY(note);
    // The new text must be ready for typing at once: in editing mode and holding the scene's
    // focus, so that the next keys go to it.
    QVERIFY(note->isEditing());
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(scene->focusItem(), static_cast<QGraphicsItem *>(note));
    // The items are movable again after the box.
    QVERIFY(note->flags() & QGraphicsItem::ItemIsSelectable || note->isLocked());
}

void TestDrawingTools::ocrArea()
{
    setTool(12);
    drag(QPointF(10, 20), QPointF(110, 70));
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("ocr"));
    QCOMPARE(rows.first().geometry, QRect(10, 20, 100, 50));
    // The OCR area has its own pen width and no colours, so the palette's settings do not show in
    // its row.
    QCOMPARE(rows.first().penWidth, 4);
    QVERIFY(rows.first().brush.isEmpty());
    QVERIFY(rows.first().pen.isEmpty());
    QCOMPARE(tool(), 0);
}

void TestDrawingTools::textField()
{
    setTool(15);
    QCOMPARE(tool(), 15);
    // The field follows the pointer with no button held.
    mouse(QEvent::MouseMove, QPointF(80, 90), Qt::NoButton, Qt::NoButton);
    QVERIFY2(scene->pendingTextField, qPrintable(status()));
    QCOMPARE(scene->pendingTextField->pos(), QPointF(80, 90));
    QCOMPARE(status(), QStringLiteral("80, 90"));
    // Kept as a plain pointer, because pendingTextField is cleared on the click. With it the test
    // shows that the second move reuses the field and that the same item becomes the stored one
    // and gets the row's id.
    vq::TextFieldItem *field = scene->pendingTextField;
    mouse(QEvent::MouseMove, QPointF(100, 110), Qt::NoButton, Qt::NoButton);
    QCOMPARE(scene->pendingTextField.data(), field);
    // While the field follows the pointer it has no row. Only the click stores it, at the clicked
    // position.
    QVERIFY(storedRows().isEmpty());
    click(QPointF(120, 130));
    QVERIFY(!scene->pendingTextField);
    const QList<StoredRow> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("textfield"));
    QCOMPARE(rows.first().geometry, QRect(120, 130, 113, 22));
    QCOMPARE(field->id, rows.first().id);
    QCOMPARE(tool(), 0);
}

// --- keys

void TestDrawingTools::arrowKeys_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("moved");
    // An arrow key moves the selection by 1, or by 10 with shift.
    QTest::newRow("shift right") << int(Qt::Key_Right) << true << QPoint(10, 0);
    QTest::newRow("left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
    QTest::newRow("shift up") << int(Qt::Key_Up) << true << QPoint(0, -10);
    QTest::newRow("down") << int(Qt::Key_Down) << false << QPoint(0, 1);
}

void TestDrawingTools::arrowKeys()
{
    QFETCH(int, keyCode);
    QFETCH(bool, shift);
    QFETCH(QPoint, moved);
    const int first = insertRow(QStringLiteral("rect"), 20, 30, 40, 40);
    const int second = insertRow(QStringLiteral("ellipse"), 120, 30, 40, 40);
    const int locked = insertRow(QStringLiteral("rect"), 220, 30, 40, 40);
    QSqlQuery query;
    // The lock is written before the items are made, because createSceneItem() gets the row as it
    // is read at that moment.
    QVERIFY(query.exec(QStringLiteral("update items set locked_by = 'anonymous' where id = %1").arg(locked)));
    for (int id : {first, second, locked}) {
        QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
        QVERIFY(item);
        // A locked item is not selectable by a click; a script may still
        // select it together with others.
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setSelected(true);
    }
    QCOMPARE(scene->selectedItems().size(), 3);
    key(keyCode, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(lastKeyAccepted);
    QCOMPARE(vq::VarnelFile::getItem(first).left, 20 + moved.x());
    QCOMPARE(vq::VarnelFile::getItem(first).top, 30 + moved.y());
    QCOMPARE(vq::VarnelFile::getItem(second).left, 120 + moved.x());
    QCOMPARE(vq::VarnelFile::getItem(second).top, 30 + moved.y());
    // A locked item in the selection keeps its stored place while the others move, so one lock
    // does not stop the whole selection.
    QCOMPARE(vq::VarnelFile::getItem(locked).left, 220);
    QCOMPARE(vq::VarnelFile::getItem(locked).top, 30);
}

void TestDrawingTools::keyStatusText()
{
    const int id = insertRow(QStringLiteral("rect"), 0, 0, 40, 40);
    QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
    QVERIFY(item);
    // Moving the item directly leaves its row at 0, 0 and gives it a position with fractions.
    // After the key it is at (120.7, -4.2) and the status shows 120, -4: the fractions are cut
    // towards zero, where rounding would give 121 and rounding down would give -5.
    item->setPos(119.7, -4.2);
    item->setSelected(true);
    key(Qt::Key_Right);
    QCOMPARE(status(), QStringLiteral("120, -4"));
    item->setSelected(false);
    // With nothing selected the key clears the old position from the status bar.
    key(Qt::Key_Right);
    QCOMPARE(status(), QString());
}

void TestDrawingTools::otherKeyMovesNothing()
{
    const int id = insertRow(QStringLiteral("rect"), 20, 30, 40, 40);
    QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
    QVERIFY(item);
    item->setSelected(true);
    key(Qt::Key_A);
    // The scene accepts the key although it does nothing with it.
    QVERIFY(lastKeyAccepted);
    QCOMPARE(item->pos(), QPointF(20, 30));
    QCOMPARE(vq::VarnelFile::getItem(id).left, 20);
}

void TestDrawingTools::ignoreMoveNotSaved()
{
    const int id = insertRow(QStringLiteral("rect"), 20, 30, 40, 40);
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("update items set ignore_move = 1 where id = %1").arg(id)));
    QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
    QVERIFY(item);
    item->setSelected(true);
    key(Qt::Key_Right);
    // With ignore_move the item still moves on the page, from 20 to 21, but the row keeps 20, so
    // the move lasts only as long as the item does.
    QCOMPARE(item->pos(), QPointF(21, 30));
    QCOMPARE(vq::VarnelFile::getItem(id).left, 20);
}

// One step down adds 1 to every y. Polygons and polylines with a region have all their vertices
// rewritten, while the path keeps its script, whose points are relative, and only its top changes
// from 20 to 21.
void TestDrawingTools::groupArrowKeys_data()
{
    QTest::addColumn<bool>("ignoreMove");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("members saved in scene coordinates")
        << false << QStringList{"20,21;60,21;60,51", "100,21;140,51", "200,21"};
    QTest::newRow("a group that ignores moves saves nothing")
        << true << QStringList{"20,20;60,20;60,50", "100,20;140,50", "200,20"};
}

void TestDrawingTools::groupArrowKeys()
{
    QFETCH(bool, ignoreMove);
    QFETCH(QStringList, stored);
    QSqlQuery query;
    // The flag is set on the group and not on its members, so the second data row shows that the
    // group's flag alone keeps the members from being saved.
    QVERIFY(query.exec(QStringLiteral("insert into item_groups(id, name, layer, ignore_move) values(5, 'g', 3, %1)")
                           .arg(ignoreMove ? 1 : 0)));
    const int polygon = insertRow(QStringLiteral("poly"), 20, 20, 40, 30);
    const int polyline = insertRow(QStringLiteral("polyline"), 100, 20, 40, 30);
    const int path = insertRow(QStringLiteral("polyline"), 200, 20, 0, 0);
    // Without a condition this reaches every row, which is right here because the title holds just
    // the three members.
    QVERIFY(query.exec(QStringLiteral("update items set group_id = 5")));
    QVERIFY(query.exec(QStringLiteral("update items set region = '20,20;60,20;60,50' where id = %1").arg(polygon)));
    QVERIFY(query.exec(QStringLiteral("update items set region = '100,20;140,50' where id = %1").arg(polyline)));
    QVERIFY(query.exec(QStringLiteral("update items set script = '##PATH##10,20#30,60#' where id = %1").arg(path)));
    for (int id : {polygon, polyline, path})
        QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
    // The group is not made by the test. It exists in the scene once its members have been created
    // from rows that name it.
    vq::ItemGroup *group = scene->getGroupById(5);
    QVERIFY(group);
    QCOMPARE(group->childItems().size(), 3);
    group->setFlag(QGraphicsItem::ItemIsSelectable);
    group->setSelected(true);
    const QPointF before = group->pos();
    key(Qt::Key_Down);
    QVERIFY(lastKeyAccepted);
    QCOMPARE(group->pos(), before + QPointF(0, 1));
    const vq::FileItem pathRow = vq::VarnelFile::getItem(path);
    // The outer parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro.
    QCOMPARE((QStringList{vq::VarnelFile::getItem(polygon).region, vq::VarnelFile::getItem(polyline).region,
                          QStringLiteral("%1,%2").arg(pathRow.left).arg(pathRow.top)}),
             stored);
}

void TestDrawingTools::keyModes_data()
{
    QTest::addColumn<bool>("focusSelected");
    QTest::addColumn<bool>("otherSelected");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("focusKeys");
    // The item with the focus gets the key when it is selected or when nothing is. Only when the
    // selection consists of other items does the arrow move that selection: left by 1, from 20 to
    // 19, on the page and in the row.
    QTest::newRow("a selected focus item takes the keys") << true << true << 0 << 1;
    QTest::newRow("focus item and nothing selected") << false << false << 0 << 1;
    QTest::newRow("another item selected: the selection moves") << false << true << -1 << 0;
}

void TestDrawingTools::keyModes()
{
    QFETCH(bool, focusSelected);
    QFETCH(bool, otherSelected);
    QFETCH(int, moved);
    QFETCH(int, focusKeys);
    const int id = insertRow(QStringLiteral("rect"), 20, 30, 40, 40);
    QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
    QVERIFY(item);
    auto *taker = new KeyTaker;
    taker->setPos(200, 200);
    scene->addItem(taker);
    scene->setFocusItem(taker);
    QCOMPARE(scene->focusItem(), static_cast<QGraphicsItem *>(taker));
    taker->setSelected(focusSelected);
    item->setSelected(otherSelected);

    // The window's shortcuts leave the keys to an item being worked on.
    QKeyEvent overrideAsk(QEvent::ShortcutOverride, Qt::Key_Left, Qt::NoModifier);
    // The event starts out accepted. It is ignored first, so an accepted event afterwards proves
    // that the scene claimed the key from the shortcuts.
    overrideAsk.ignore();
    QApplication::sendEvent(scene, &overrideAsk);
    QCOMPARE(overrideAsk.isAccepted(), focusKeys == 1);

    key(Qt::Key_Left);
    QVERIFY(lastKeyAccepted);
    QCOMPARE(taker->keys, focusKeys);
    QCOMPARE(item->pos(), QPointF(20 + moved, 30));
    QCOMPARE(vq::VarnelFile::getItem(id).left, 20 + moved);
    QCOMPARE(taker->pos(), QPointF(200, 200));
}

void TestDrawingTools::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("down on a fitting page: next") << -120 << "fits" << 3;
    QTest::newRow("up on a fitting page: previous") << 120 << "fits" << 1;
    QTest::newRow("no delta") << 0 << "fits" << 2;
    QTest::newRow("scroll bars shown") << -120 << "scrolls" << 2;
    QTest::newRow("an item used it") << -120 << "item" << 2;
}

void TestDrawingTools::wheel()
{
    QFETCH(int, delta);
    QFETCH(QString, situation);
    QFETCH(int, expectedPage);
    QSqlQuery query;
    // Pages 2 and 3 are copies of page 1 with their id as order. Starting from page 2 leaves one
    // page on either side, so a turn in either direction shows.
    for (int page : {2, 3})
        QVERIFY(query.exec(QStringLiteral("insert into pages(id, doc_id, ord, width, height) select %1, doc_id, %1, "
                                          "width, height from pages where id = 1")
                               .arg(page)));
    // The pages were added by SQL behind the title's back, so its cached list has to be read again
    // before setActivePage() can use them.
    title->reloadPageCache();
    QVERIFY(title->setActivePage(2) > 0);
    if (situation == QLatin1String("scrolls")) {
        // At scale 3 the page takes 1200 x 900 pixels and no longer fits the 520 x 420 view. The
        // wheel then belongs to scrolling and must not turn the page.
        view->setTransform(QTransform::fromScale(3, 3));
        QCoreApplication::processEvents();
        QVERIFY(view->verticalScrollBar()->isVisible());
    }
    if (situation == QLatin1String("item")) {
        auto *taker = new WheelTaker;
        // The 100 x 100 item covers (150, 150), where the wheel event is sent.
        taker->setPos(100, 100);
        scene->addItem(taker);
    }
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setScenePos(QPointF(150, 150));
    event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(QPointF(150, 150))));
    event.setDelta(delta);
    event.setOrientation(Qt::Vertical);
    QApplication::sendEvent(scene, &event);
    // The page turns through a queued call.
    QCoreApplication::processEvents();
    QCOMPARE(title->activePageId(), expectedPage);
}

void TestDrawingTools::ctrlWheelZooms_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("scale");
    QTest::newRow("up zooms in") << 120 << 1.2;
    QTest::newRow("down zooms out") << -120 << 1 / 1.2;
    // Only the sign of the delta counts: every event changes the scale by the factor 1.2, a step
    // of 15 as much as one of 120, and 0 is treated like a step down.
    QTest::newRow("no delta zooms out") << 0 << 1 / 1.2;
    QTest::newRow("a small step up zooms in") << 15 << 1.2;
}

void TestDrawingTools::ctrlWheelZooms()
{
    QFETCH(int, delta);
    QFETCH(double, scale);
    QSqlQuery query;
    for (int page : {2, 3})
        QVERIFY(query.exec(QStringLiteral("insert into pages(id, doc_id, ord, width, height) select %1, doc_id, %1, "
                                          "width, height from pages where id = 1")
                               .arg(page)));
    title->reloadPageCache();
    QVERIFY(title->setActivePage(2) > 0);
    // The main window zooms its page view.
    QGraphicsView *zoomed = window->zoomView();
    QVERIFY(zoomed);
    zoomed->setTransform(QTransform());
    // An item that would take the wheel gets nothing with Ctrl held.
    auto *taker = new WheelTaker;
    taker->setPos(100, 100);
    scene->addItem(taker);
    // The flag is global and an earlier wheel test may have left it set, so it is cleared to make
    // the check below meaningful.
    vq::wheelTakenByItem = false;
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setScenePos(QPointF(150, 150));
    event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(QPointF(150, 150))));
    event.setDelta(delta);
    event.setOrientation(Qt::Vertical);
    event.setModifiers(Qt::ControlModifier);
    // Cleared so that isAccepted() afterwards shows the scene's own decision, since events start
    // out accepted.
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
    QVERIFY(event.isAccepted());
    // Runs queued calls, so that a page turn, if one had been asked for by mistake, would show in
    // the active page below.
    QCoreApplication::processEvents();
    QVERIFY(!vq::wheelTakenByItem);
    QVERIFY2(qAbs(zoomed->transform().m11() - scale) < 1e-9, qPrintable(QString::number(zoomed->transform().m11())));
    QVERIFY2(qAbs(zoomed->transform().m22() - scale) < 1e-9, qPrintable(QString::number(zoomed->transform().m22())));
    // The page stays.
    QCOMPARE(title->activePageId(), 2);
    zoomed->setTransform(QTransform());
}

// --- region snapshots

void TestDrawingTools::snapshotSize_data()
{
    // The factor is the largest that fits the region into the page, held between 2 and 50. For 10
    // x 10 it would be 76.8 and becomes 50, for 200 x 100 it is 1024 / 200 = 5.12, for 1000 x 500
    // it would be 1.024 and becomes 2, and for 100 x 200 it is 768 / 200 = 3.84.
    QTest::addColumn<QSizeF>("region");
    QTest::addColumn<QSize>("expected");
    // On a page 1024 x 768.
    QTest::newRow("small: 50 times") << QSizeF(10, 10) << QSize(500, 500);
    QTest::newRow("middle: the page's width") << QSizeF(200, 100) << QSize(1024, 512);
    QTest::newRow("large: twice") << QSizeF(1000, 500) << QSize(2000, 1000);
    QTest::newRow("tall: the page's height") << QSizeF(100, 200) << QSize(384, 768);
}

void TestDrawingTools::snapshotSize()
{
    QFETCH(QSizeF, region);
    QFETCH(QSize, expected);
    QCOMPARE(vq::snapshotSize(1024, 768, region), expected);
}

void TestDrawingTools::snapshots()
{
    vqtest::ModalAnswerer answerer;
    // The same region is taken twice to show that the second file gets the next number and does
    // not overwrite the first.
    for (const QString &name : {QStringLiteral("snap_image-0000.png"), QStringLiteral("snap_image-0001.png")}) {
        setTool(16);
        drag(QPointF(20, 20), QPointF(60, 40));
        QCOMPARE(tool(), 0);
        const QString path = dir->path() + QStringLiteral("/images/user_images/") + name;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // The region of 40 x 20 on the 400 x 300 page allows min(400 / 40, 300 / 20) = 10, hence
        // 400 x 200.
        QCOMPARE(QImage(path).size(), QSize(400, 200));
        QSqlQuery query;
        // Exactly one item may refer to each picture, so the snapshot is also placed in the title
        // once and not only written to disk.
        QVERIFY(query.exec(QStringLiteral("select count(*) from items where src = "
                                          "'images/user_images/%1'").arg(name)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }
}

// --- zoom by rectangle and the zoom window

void TestDrawingTools::zoomByRect_data()
{
    QTest::addColumn<double>("scaleBefore");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("scaleAfter");
    QTest::addColumn<QPointF>("centre");
    // A region 20 x 10 of the page: the factor stops at 4, half of it is taken.
    QTest::newRow("small region at 1:1") << 1.0 << QPointF(190, 140) << QPointF(210, 150) << 2.0 << QPointF(200, 145);
    QTest::newRow("dragged up and left") << 1.0 << QPointF(210, 150) << QPointF(190, 140) << 2.0 << QPointF(200, 145);
    // Twice the natural scale or more: only centred.
    QTest::newRow("already at 2") << 2.0 << QPointF(150, 120) << QPointF(170, 130) << 2.0 << QPointF(160, 125);
}

void TestDrawingTools::zoomByRect()
{
    QFETCH(double, scaleBefore);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, scaleAfter);
    QFETCH(QPointF, centre);
    vq::NavigPanel *panel = window->navigPanelObj;
    QVERIFY(panel);
    // The switch makes the next drag a zoom instead of an action on the items, and it has to be
    // set for each use.
    panel->setZoomByRectChecked(true);
    QVERIFY(panel->isZoomByRectChecked());
    view->setTransform(QTransform::fromScale(scaleBefore, scaleBefore));
    drag(from, to);
    QCOMPARE(view->transform().m11(), scaleAfter);
    QCOMPARE(view->transform().m22(), scaleAfter);
    const QPointF shown = view->mapToScene(view->viewport()->rect().center());
    // The view scrolls by whole pixels, so the centre is allowed to be off by one scene unit in
    // each direction. The chosen centres lie far enough from the page's edges for the scroll bars
    // to reach them at scale 2.
    QVERIFY2(qAbs(shown.x() - centre.x()) <= 1 && qAbs(shown.y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("%1, %2").arg(shown.x()).arg(shown.y())));
    // One use only; the items and their actions are back.
    QVERIFY(!panel->isZoomByRectChecked());
    QVERIFY(!window->graphicsToolBarObj->isActionOnClickOff());
}

void TestDrawingTools::zoomWindow()
{
    vq::NavigPanel *panel = window->navigPanelObj;
    QVERIFY(panel);
    panel->setZoom2WinChecked(true);
    QVERIFY(panel->isZoom2WinChecked());
    vqtest::ModalAnswerer answerer;
    QString shownClass;
    QString shownTitle;
    QSize pictureSize;
    bool listed = false;
    // The callback runs while the dialog is open and copies out what is needed, because the dialog
    // may be gone once the drag returns. Its return value is the result the dialog is closed with.
    answerer.pushDialog([&](QWidget *dialog) {
        shownClass = QString::fromLatin1(dialog->metaObject()->className());
        shownTitle = dialog->windowTitle();
        // The window must be in the list while it is shown and out of it afterwards. The two
        // checks below the drag cover both halves.
        listed = vq::prompts::pictureWindows.contains(dialog);
        if (auto *detail = qobject_cast<vq::ShowPixmapDetail *>(dialog))
            pictureSize = detail->picture().size();
        return int(QDialog::Accepted);
    });
    drag(QPointF(20, 20), QPointF(60, 40));
    QCOMPARE(shownClass, QStringLiteral("vq::ShowPixmapDetail"));
    QCOMPARE(shownTitle, QStringLiteral("Detail oblasti"));
    // The region at twice its size.
    QCOMPARE(pictureSize, QSize(80, 40));
    QVERIFY(listed);
    QVERIFY(vq::prompts::pictureWindows.isEmpty());
    // The zoom window works for one drag only, and afterwards clicks act on the items again.
    QVERIFY(!panel->isZoom2WinChecked());
    QVERIFY(!window->graphicsToolBarObj->isActionOnClickOff());
}

QTEST_MAIN(TestDrawingTools)
#include "tst_drawingtools.moc"
