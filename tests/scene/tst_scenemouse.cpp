// The mouse on the page scene: routing by the tool chosen at the press, the
// select tool with Ctrl, the status text of the selection, the handle click
// that keeps the selection, album and action items under a drawing tool,
// instruments taking the press, double clicks on lines, and freezing items.
// Every event goes to the view's viewport with its buttons held, as a user's.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/UserCredentials.h"
#include "items/AlbumItem.h"
#include "items/GraphicsFileItemGI.h"
#include "items/GraphicsItemExtension.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/Rack.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/Ruler.h"
#include "../titledb/SqliteCli.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A page item that counts its actions and double clicks.
class CountingItem : public vq::GraphicsFileItemGI
{
public:
    // The constructor only passes the view and row on, so position, size and type come from the
    // database row as for an ordinary page item.
    CountingItem(QGraphicsView *view, const vq::FileItem &row) : vq::GraphicsFileItemGI(view, row) {}
    // Counts the call and does not run the base action, so a test for a video or a jump neither
    // plays nor leaves the page.
    void doAction(bool) override { ++actions; }
    int actions = 0;
    int doubleClicks = 0;

protected:
    // The base handler is not called, so the item's own reaction to a double click stays out of
    // the test. Accepting the event marks it as used by this item.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++doubleClicks;
        event->accept();
    }
};

// An album needs a double of its own, derived from AlbumItem, because the tests expect it to
// behave differently from other action items: it must not act at the press, only at a release over
// it.
class CountingAlbum : public vq::AlbumItem
{
public:
    CountingAlbum(QGraphicsView *view, const vq::FileItem &row) : vq::AlbumItem(view, row) {}
    void doAction(bool) override { ++actions; }
    int actions = 0;
};

// Has to be a real LineItem, since the double click test expects the event to be kept from lines
// and given to other items. With correct routing its counter stays at 0.
class CountingLine : public vq::LineItem
{
public:
    CountingLine(QGraphicsView *view, const vq::FileItem &row) : vq::LineItem(view, row) {}
    int doubleClicks = 0;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++doubleClicks;
        event->accept();
    }
};

// A rectangle whose press or move writes a text of its own into the status
// bar, as a handle or an instrument does.
class ReportingRect : public vq::RectItem
{
public:
    // With onPress true the item writes its text at the press and is silent on moves; with false
    // it is the other way round. One class thus covers both rows of toolMessageKept.
    ReportingRect(QGraphicsView *view, const vq::FileItem &row, bool onPress)
        : vq::RectItem(view, row), reportOnPress(onPress)
    {
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // The base runs first, so selection and drag start as usual and the item's own text is the
        // last one written before control returns to the scene. The scene must then leave that
        // text alone.
        vq::RectItem::mousePressEvent(event);
        if (reportOnPress)
            static_cast<vq::VarnelScene *>(scene())->showToolMessage(QStringLiteral("úhel: 15"));
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        // Same order as at the press: the base moves the item first, then the text is written, and
        // the scene must not put the position over it.
        vq::RectItem::mouseMoveEvent(event);
        if (!reportOnPress)
            static_cast<vq::VarnelScene *>(scene())->showToolMessage(QStringLiteral("úhel: 30"));
    }

private:
    bool reportOnPress;
};

// An SVG picture 100 x 100 whose left half is opaque.
const char halfOpaqueSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<rect x='0' y='0' width='50' height='100' fill='#204080'/></svg>";

} // namespace

// Qt Test calls init before and cleanup after each test function, and for a function with a _data
// partner around each of its rows, so every row starts with a new title file, view and scene. The
// main window is the one shared instance and carries its tool, zoom buttons and status text over,
// which is why both functions reset parts of it. Besides the visible results the tests read the
// scene's own gesture state, such as gestureTool, which is -1 when no gesture runs.
class TestSceneMouse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statusText_data();
    void statusText();
    void ctrlClick_data();
    void ctrlClick();
    void clickWritesRowReadAgain();
    void dragShowsPosition_data();
    void dragShowsPosition();
    void toolMessageKept_data();
    void toolMessageKept();
    void gestureEnds();
    void toolFixedDuringGesture();
    void releaseByTool_data();
    void releaseByTool();
    void rightClickOnHandle_data();
    void rightClickOnHandle();
    void otherButtonDropsPreviews();
    void pageChangeDuringGesture();
    void actionItemsUnderDrawingTool_data();
    void actionItemsUnderDrawingTool();
    void zoomButtonTakesGesture();
    void pressOnInstrument_data();
    void pressOnInstrument();
    void doubleClick_data();
    void doubleClick();
    void freezeItems_data();
    void freezeItems();
    void freezeTwiceAndLockInBetween();

private:
    // Returns the id of the new row, or -1 when the insert fails. The item is not put on the
    // scene, which suits tests that build a counting or reporting item from the row.
    int insertRow(const QString &type, int left, int top, int width, int height, int layer,
                  const QString &region = QString());
    // Inserts a row and lets the title build the item for it. Returns null when the insert fails,
    // so callers check the result before they use it.
    QGraphicsItem *addRowItem(const QString &type, int left, int top, int width, int height, int layer,
                              const QString &region = QString());
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The held buttons are just the pressed one. A second press while another button is down
        // therefore reports only the new button.
        mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    void moveHeld(const QPointF &at, Qt::MouseButtons held = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void release(const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
    {
        // A release reports no held buttons and no modifiers, even when the press before it came
        // with Ctrl.
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void click(const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, button, modifiers);
        release(at, button);
    }
    // Reads the text on show in the main window's status bar, although the view under test is a
    // separate window. The scene writes to the shared main window.
    QString status() const { return window->statusBar()->currentMessage(); }
    // Goes through the toolbar, so whatever the toolbar does on a change of tool happens here too.
    // Tool 0 is the select tool.
    void setTool(int tool) { window->graphicsToolBarObj->selectTool(tool); }

    // The title file lies in this folder, so the folder has to stay until the title is closed.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::MainWindow *window = nullptr;
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    vq::VarnelScene *scene = nullptr;
    // Kept here and not in the test function because an SVG item only borrows a shared renderer.
    // It has to live until the view is gone in cleanup.
    std::unique_ptr<QSvgRenderer> renderer;
    // Id of the next row. It starts at 11, and expected texts such as "id: 11; pozice: 10, 20"
    // rely on the first row of a test getting exactly that number.
    int nextId = 11;
};

void TestSceneMouse::init()
{
    dir.reset(new vqtest::TempTitleDir);
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // The toolbar belongs to the shared window, so a tool left by an earlier test would otherwise
    // decide the first press of this one.
    setTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Myš");
    doc.width = 400;
    doc.height = 300;
    {
        // The inner block closes this title before sqliteCli changes the same file. The title is
        // then opened anew, so it reads the changed page and not a state held from before.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // Lengths in millimetres at 1:2 with two decimals.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(),
                              QStringLiteral("update pages set id = 1, scale = '1:2#2', unit = 'mm';"))
                .ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    // insertRow writes page id 1 as a constant, so the active page must have that id or the rows
    // would belong to another page.
    QCOMPARE(title->activePageId(), 1);

    view = new QGraphicsView;
    // By default a view centres a scene smaller than itself. At the top left, scene and viewport
    // coordinates are the same: the 400 x 300 page fits into 520 x 420 and point (40, 30) is pixel
    // (40, 30).
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // In this mode the view itself clears the selection on a press that nobody accepts, unless
    // Ctrl is held. The right click test needs that behaviour to see the selection dropped and
    // brought back.
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->resize(520, 420);
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    // Events depend on the final layout of the viewport, so the view has to be on the screen
    // before coordinates are mapped.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QCOMPARE(view->mapFromScene(QPointF(40, 30)), QPoint(40, 30));
    // The status bar outlives a single test. Without this a text from the test before could
    // satisfy or break a check here.
    window->showStatusMessage(QString());
    vq::itemDraggedSincePress = false;
    nextId = 11;
}

void TestSceneMouse::cleanup()
{
    setTool(0);
    // A zoom button left checked, for instance after a failed check in the middle of
    // zoomButtonTakesGesture, would turn the next test's first press into a region gesture.
    if (window->navigPanelObj) {
        window->navigPanelObj->setZoomByRectChecked(false);
        window->navigPanelObj->setZoom2WinChecked(false);
    }
    // The order matters. The view goes first, while the title and the renderer its items may use
    // still exist; then the title is closed, and the folder with its file is removed last.
    delete view;
    view = nullptr;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    renderer.reset();
    dir.reset();
}

int TestSceneMouse::insertRow(const QString &type, int left, int top, int width, int height, int layer,
                              const QString &region)
{
    // Built without a database argument, the query runs on Qt's default connection, so the title
    // has to be open by then.
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, region) "
                                 "values(?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    // The number is used up even when the insert fails, so an id is not given out twice within a
    // test.
    const int id = nextId++;
    // Values are bound by position and must keep the order of the column list. The page id is a
    // constant in the statement and has no value here.
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(height);
    query.addBindValue(layer);
    query.addBindValue(region);
    return query.exec() ? id : -1;
}

QGraphicsItem *TestSceneMouse::addRowItem(const QString &type, int left, int top, int width, int height,
                                          int layer, const QString &region)
{
    const int id = insertRow(type, left, top, width, height, layer, region);
    if (id < 0)
        return nullptr;
    // The row is read back through getItem, so the item is built from what the database holds and
    // not from the arguments.
    return title->createSceneItem(scene, vq::VarnelFile::getItem(id));
}

void TestSceneMouse::mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
                           Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    // mapFromScene rounds to whole pixels. The tests use whole scene coordinates, so nothing is
    // lost and (40, 40) arrives as (40, 40).
    const QPoint at = view->mapFromScene(scenePos);
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, modifiers);
    // sendEvent delivers at once and returns after the event is handled, so a test can check the
    // result on the next line. Work that the scene queues for later still needs the event loop.
    QApplication::sendEvent(view->viewport(), &event);
}

// --- status text of the selection

void TestSceneMouse::statusText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("expected");
    // Lengths: scene length / (0.5 * 10) with two decimals, in mm.
    QTest::newRow("rect: perimeter")
        << "rect" << QRect(10, 20, 100, 50) << QString()
        << "id: 11; pozice: 10, 20; velikost: 100, 50; délka: 60.00 mm; vrstva: 3";
    // The ends are 30 and 40 apart, so the line is 50 long and 50 / 5 gives 10.00 mm. The negative
    // height shows that the size is written with its sign while the length stays positive.
    QTest::newRow("line: distance of its ends")
        << "line" << QRect(5, 6, 30, -40) << QString()
        << "id: 11; pozice: 5, 6; velikost: 30, -40; délka: 10.00 mm; vrstva: 3";
    // The parts are 50 and 60 long, together 110, and 110 / 5 gives 22.00. The points come from
    // the region text, and the size of the geometry is left out.
    QTest::newRow("polyline: no size, its length")
        << "polyline" << QRect(0, 0, 30, 100) << "0,0;30,40;30,100"
        << "id: 11; pozice: 0, 0; délka: 22.00 mm; vrstva: 3";
    // Sides of 30 and 40 and the closing edge of 50 make 120, so 24.00 mm. Without the closing
    // edge it would be 14.00.
    QTest::newRow("polygon: perimeter with the closing edge")
        << "poly" << QRect(0, 0, 30, 40) << "0,0;30,0;30,40"
        << "id: 11; pozice: 0, 0; délka: 24.00 mm; vrstva: 3";
    // The radius is the first number of the region text and is written without its fraction: 25.4
    // becomes 25. The width and height of 0 do not appear.
    QTest::newRow("arc: radius, no length")
        << "arc" << QRect(60, 70, 0, 0) << "25.4;0;90"
        << "id: 11; pozice: 60, 70; poloměr: 25; vrstva: 3";
    QTest::newRow("ellipse: size, no length")
        << "ellipse" << QRect(60, 70, 40, 30) << QString()
        << "id: 11; pozice: 60, 70; velikost: 40, 30; vrstva: 3";
}

void TestSceneMouse::statusText()
{
    QFETCH(QString, type);
    QFETCH(QRect, geometry);
    QFETCH(QString, region);
    QFETCH(QString, expected);
    QGraphicsItem *item = addRowItem(type, geometry.x(), geometry.y(), geometry.width(), geometry.height(), 3,
                                     region);
    QVERIFY(item);
    item->setSelected(true);
    // The text describes a single selected item, so exactly one must be selected before the click.
    QCOMPARE(scene->selectedItems().size(), 1);
    // Ctrl on empty space keeps the selection and tells about it.
    click(QPointF(390, 290), Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(item->isSelected());
    QCOMPARE(status(), expected);

    // Two selected items: the press writes the empty text.
    QGraphicsItem *other = addRowItem(QStringLiteral("ellipse"), 300, 10, 20, 20, 1);
    QVERIFY(other);
    other->setSelected(true);
    click(QPointF(390, 290), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(scene->selectedItems().size(), 2);
    // The text of the single item from the click before must be gone, not left standing for a
    // selection it no longer describes.
    QCOMPARE(status(), QString());
}

void TestSceneMouse::clickWritesRowReadAgain()
{
    // The text comes from the row as stored, not from the item's copy.
    auto *rect = dynamic_cast<vq::RectItem *>(addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 3));
    QVERIFY(rect);
    QSqlQuery query;
    // Changes the row behind the item's back. The item still has width 100, which would give 60.00
    // mm; the row now gives 2 * (120 + 50) = 340, and 340 / 5 = 68.00.
    QVERIFY(query.exec(QStringLiteral("update items set layer = 7, width = 120 where id = 11")));
    click(QPointF(50, 40));
    QVERIFY(rect->isSelected());
    QCOMPARE(status(), QStringLiteral("id: 11; pozice: 10, 20; velikost: 120, 50; délka: 68.00 mm; vrstva: 7"));

    // A group: its id and the corner of its bounding rectangle.
    QVERIFY(query.exec(QStringLiteral("insert into item_groups(id, name, layer) values(5, 'g', 0)")));
    // The group gets the id of the row just inserted, and the status text has to show that number
    // and not an item id.
    auto *group = new vq::ItemGroup(view, 5);
    scene->addItem(group);
    auto *first = new QGraphicsRectItem(30.7, 40.2, 50, 20);
    auto *second = new QGraphicsRectItem(100, 60, 10, 10);
    // Without a pen the bounding rectangle is the bare geometry, so its corner is (30.7, 40.2) and
    // is written as 30, 40. A pen of width 1 would move the top to 39.7, and the text would say
    // 39.
    first->setPen(Qt::NoPen);
    second->setPen(Qt::NoPen);
    scene->addItem(first);
    scene->addItem(second);
    group->addToGroup(first);
    group->addToGroup(second);
    group->setFlag(QGraphicsItem::ItemIsSelectable, true);
    scene->clearSelection();
    group->setSelected(true);
    click(QPointF(390, 290), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(status(), QStringLiteral("id skupiny: 5; pozice: 30, 40"));
}

// --- select tool

void TestSceneMouse::ctrlClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("firstSelected");
    QTest::addColumn<bool>("targetSelected");
    QTest::newRow("empty space keeps the selection") << "empty" << true << false;
    QTest::newRow("item that is not selectable keeps it") << "fixed" << true << false;
    // False for the first item means here that it is not checked, not that it must have lost its
    // selection. The click is only required to select the target.
    QTest::newRow("selectable item gets the press") << "selectable" << false << true;
}

void TestSceneMouse::ctrlClick()
{
    QFETCH(QString, target);
    QFETCH(bool, firstSelected);
    QFETCH(bool, targetSelected);
    QGraphicsItem *first = addRowItem(QStringLiteral("rect"), 10, 10, 60, 60, 1);
    QGraphicsItem *fixed = addRowItem(QStringLiteral("ellipse"), 150, 10, 60, 60, 1);
    QGraphicsItem *selectable = addRowItem(QStringLiteral("ellipse"), 250, 10, 60, 60, 1);
    QVERIFY(first && fixed && selectable);
    // Takes away all flags, selectable and movable among them, so the item lies under the mouse
    // but cannot join the selection.
    fixed->setFlags(QGraphicsItem::GraphicsItemFlags());
    click(QPointF(40, 40));
    QVERIFY(first->isSelected());

    // This point is empty page and stays the click position when the row names no item.
    QPointF at(390, 290);
    QGraphicsItem *targetItem = nullptr;
    if (target == QLatin1String("fixed"))
        targetItem = fixed;
    else if (target == QLatin1String("selectable"))
        targetItem = selectable;
    if (targetItem)
        at = targetItem->sceneBoundingRect().center();
    click(at, Qt::LeftButton, Qt::ControlModifier);
    // What a selectable item does with Ctrl is its own affair; the scene
    // only keeps the selection where no such item takes the press.
    if (firstSelected)
        QVERIFY(first->isSelected());
    if (targetItem)
        QCOMPARE(targetItem->isSelected(), targetSelected);

    // Without Ctrl a click on empty space clears the selection.
    click(QPointF(390, 290));
    QVERIFY(scene->selectedItems().isEmpty());
}

void TestSceneMouse::dragShowsPosition_data()
{
    QTest::addColumn<bool>("handleDragging");
    QTest::newRow("item dragged") << false;
    QTest::newRow("item resized through its handles") << true;
}

void TestSceneMouse::dragShowsPosition()
{
    QFETCH(bool, handleDragging);
    auto *rect = dynamic_cast<vq::RectItem *>(addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 1));
    QVERIFY(rect);
    // Set on purpose before the press: the check after the press then proves that the press resets
    // it, not that it was false all along.
    vq::itemDraggedSincePress = true;
    press(QPointF(40, 40));
    QVERIFY(!vq::itemDraggedSincePress);
    QVERIFY(rect->isSelected());
    // Set after the press, so both rows share the same start and differ only in the moves. In the
    // handle row the moves must also clear the text that the press wrote.
    rect->setHandleDragging(handleDragging);
    moveHeld(QPointF(50, 45));
    moveHeld(QPointF(75, 60));
    // The mouse travels by (35, 20), but the test does not demand that the item lands exactly at
    // (45, 40). It asks only that the item moved and that the text shows its real position, with
    // fractions cut off.
    const QPointF at = rect->pos();
    if (handleDragging) {
        QCOMPARE(status(), QString());
    } else {
        QVERIFY(at != QPointF(10, 20));
        QCOMPARE(status(), QStringLiteral("%1, %2").arg(int(at.x())).arg(int(at.y())));
        QVERIFY(vq::itemDraggedSincePress);
    }
    rect->setHandleDragging(false);
    release(QPointF(75, 60));
}

void TestSceneMouse::toolMessageKept_data()
{
    QTest::addColumn<bool>("onPress");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text written at the press") << true << "úhel: 15";
    QTest::newRow("text written during the move") << false << "úhel: 30";
}

void TestSceneMouse::toolMessageKept()
{
    QFETCH(bool, onPress);
    QFETCH(QString, expected);
    // The item is built by hand from a stored row because createSceneItem would give an ordinary
    // rectangle. The row is still needed: the scene reads it for the status text.
    const int id = insertRow(QStringLiteral("rect"), 10, 20, 100, 50, 1);
    auto *rect = new ReportingRect(view, vq::VarnelFile::getItem(id), onPress);
    scene->addItem(rect);
    press(QPointF(40, 40));
    QVERIFY(rect->isSelected());
    if (onPress) {
        QCOMPARE(status(), expected);
        release(QPointF(40, 40));
        // The next press on empty space belongs to the scene again.
        click(QPointF(390, 290));
        QCOMPARE(status(), QString());
    } else {
        // This item is silent at the press, so the scene writes its usual text first. The move
        // then has to replace it with the item's text and not with a position.
        QCOMPARE(status(), QStringLiteral("id: %1; pozice: 10, 20; velikost: 100, 50; délka: 60.00 mm; vrstva: 1")
                               .arg(id));
        moveHeld(QPointF(60, 50));
        QCOMPARE(status(), expected);
        release(QPointF(60, 50));
    }
}

void TestSceneMouse::gestureEnds()
{
    auto *rect = dynamic_cast<vq::RectItem *>(addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 1));
    QVERIFY(rect);
    press(QPointF(40, 40));
    // 0 is the select tool and counts as a running gesture, so code that asks whether a gesture
    // runs has to compare with -1 and not test for zero.
    QCOMPARE(scene->gestureTool, 0);
    QCOMPARE(scene->pressPos, QPointF(40, 40));
    release(QPointF(40, 40));
    QCOMPARE(scene->gestureTool, -1);
    // Only x is overwritten with the mark at the end of a gesture; y keeps the old 40. A check for
    // a valid press position has to look at x.
    QCOMPARE(scene->pressPos.x(), vq::VarnelScene::noPressMark);
    QCOMPARE(scene->pressPos.y(), 40.0);

    // A move with a button held after the gesture is left to the items alone:
    // no position is written.
    window->showStatusMessage(QStringLiteral("ruka"));
    moveHeld(QPointF(80, 70));
    QCOMPARE(status(), QStringLiteral("ruka"));
    QCOMPARE(scene->gestureTool, -1);
    release(QPointF(80, 70));
    QCOMPARE(status(), QStringLiteral("ruka"));
}

void TestSceneMouse::toolFixedDuringGesture()
{
    auto *rect = dynamic_cast<vq::RectItem *>(addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 1));
    QVERIFY(rect);
    press(QPointF(40, 40));
    // Choosing another tool while the button is held changes nothing of the
    // running gesture: it stays a select drag, and its release keeps the
    // selection.
    setTool(11);
    moveHeld(QPointF(50, 45));
    moveHeld(QPointF(70, 55));
    QVERIFY(rect->pos() != QPointF(10, 20));
    QCOMPARE(status(), QStringLiteral("%1, %2").arg(int(rect->pos().x())).arg(int(rect->pos().y())));
    release(QPointF(70, 55));
    QVERIFY(rect->isSelected());

    // With tool 11 the next press is the scene's: the item is neither moved
    // nor selected again, and the release clears the selection.
    const QPointF before = rect->pos();
    press(rect->sceneBoundingRect().center());
    QCOMPARE(scene->gestureTool, 11);
    // The target is taken from the item's current place, since the first drag moved it and the old
    // coordinates may no longer hit it.
    moveHeld(rect->sceneBoundingRect().center() + QPointF(20, 20));
    QCOMPARE(rect->pos(), before);
    release(rect->sceneBoundingRect().center() + QPointF(20, 20));
    QVERIFY(!rect->isSelected());
}

void TestSceneMouse::releaseByTool_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("staysSelected");
    QTest::addColumn<bool>("unfrozen");
    QTest::newRow("select") << 0 << true << false;
    QTest::newRow("no tool") << 11 << false << false;
    QTest::newRow("fill") << 7 << false << false;
    QTest::newRow("rectangle") << 1 << false << false;
    QTest::newRow("line") << 5 << false << false;
    QTest::newRow("text field") << 15 << false << false;
    QTest::newRow("text: unfreezes") << 2 << false << true;
    QTest::newRow("OCR area: unfreezes") << 12 << false << true;
}

void TestSceneMouse::releaseByTool()
{
    QFETCH(int, tool);
    QFETCH(bool, staysSelected);
    QFETCH(bool, unfrozen);
    QGraphicsItem *rect = addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 1);
    QGraphicsItem *other = addRowItem(QStringLiteral("rect"), 200, 20, 100, 50, 1);
    QVERIFY(rect && other);
    // This click runs with the select tool from init and gives the second click, made with the
    // tool under test, a selection to keep or to clear.
    click(QPointF(40, 40));
    QVERIFY(rect->isSelected());
    // The fill tool's warning about other users' items is answered.
    vqtest::ModalAnswerer answers;
    setTool(tool);
    click(QPointF(40, 40));
    QCOMPARE(rect->isSelected(), staysSelected);
    QCOMPARE(scene->gestureTool, -1);
    // The select tool ends here: what follows is about how the other tools treat frozen items at
    // the release.
    if (tool == 0)
        return;

    // The text and OCR tools give frozen items their flags back at the release.
    const QGraphicsItem::GraphicsItemFlags otherFlags = other->flags();
    QVERIFY(otherFlags & QGraphicsItem::ItemIsMovable);
    scene->freezeItems();
    QVERIFY(!(other->flags() & QGraphicsItem::ItemIsMovable));
    // The text and OCR tools hand over to the select tool: take the tool again.
    setTool(tool);
    click(QPointF(250, 45));
    QCOMPARE(other->flags() == otherFlags, unfrozen);
    // data(4) holds the saved flags of a frozen item, so it must be there as long as the item is
    // frozen and gone once it has its flags back.
    QCOMPARE(other->data(4).isValid(), !unfrozen);
    // For tools 2 and 12 the click has already unfrozen the item, so this second call must change
    // nothing. For the others it brings the flags back.
    scene->unfreezeItems();
    QCOMPARE(other->flags(), otherFlags);
}

// --- other buttons

void TestSceneMouse::rightClickOnHandle_data()
{
    QTest::addColumn<bool>("onHandle");
    QTest::newRow("on a handle the selection comes back") << true;
    QTest::newRow("elsewhere the view drops it") << false;
}

void TestSceneMouse::rightClickOnHandle()
{
    QFETCH(bool, onHandle);
    QGraphicsItem *first = addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 1);
    QGraphicsItem *second = addRowItem(QStringLiteral("rect"), 200, 20, 100, 50, 1);
    QVERIFY(first && second);
    first->setSelected(true);
    second->setSelected(true);
    auto *handle = new vq::Rack(nullptr, QColor(Qt::black), -1);
    scene->addItem(handle);
    handle->setPos(QPointF(250, 200));
    // Makes sure the scene counts this item as a handle. Otherwise the first row would test a
    // click on an ordinary item.
    QVERIFY(vq::VarnelScene::isTransformHandle(handle));
    window->showStatusMessage(QStringLiteral("beze změny"));

    // The handle at (250, 200) lies clear of both rectangles, which end at y = 70, so neither
    // point touches a selected item.
    const QPointF at = onHandle ? QPointF(250, 200) : QPointF(380, 280);
    click(at, Qt::RightButton);
    // No status text is written for another button.
    QCOMPARE(status(), QStringLiteral("beze změny"));
    // Lets queued work run before the selection is checked, since it may be restored only after
    // the view has finished with the press.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(first->isSelected(), onHandle);
    QCOMPARE(second->isSelected(), onHandle);
    if (onHandle)
        QCOMPARE(scene->itemsToBeSelectedAgain.size(), 2);
}

void TestSceneMouse::otherButtonDropsPreviews()
{
    const int id = insertRow(QStringLiteral("rect"), 10, 20, 100, 50, 1);
    setTool(1);
    press(QPointF(300, 250));
    // Working shapes as the shape tools keep them while the button is held.
    QPointer<vq::RectItem> box = new vq::RectItem(view, vq::VarnelFile::getItem(id));
    QPointer<vq::LineItem> line = new vq::LineItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(box);
    scene->addItem(line);
    // The scene's pointers are set by hand to stand in for a drawing in progress; the left press
    // above has already started the gesture.
    scene->previewRect = box;
    scene->previewLine = line;
    // The right button goes down without a release of the left one. This press alone must drop
    // both shapes, as the checks come before its release.
    press(QPointF(300, 250), Qt::RightButton);
    QVERIFY(!scene->previewRect);
    QVERIFY(!scene->previewLine);
    // They are gone from the page, not left behind without a row.
    QVERIFY(!box);
    QVERIFY(!line);
    release(QPointF(300, 250), Qt::RightButton);
    QCOMPARE(scene->gestureTool, -1);
    // The left button of the broken gesture still sends its move and release. With no gesture
    // running they must not start one or draw anything.
    moveHeld(QPointF(320, 260));
    release(QPointF(320, 260));
    QCOMPARE(scene->gestureTool, -1);
}

void TestSceneMouse::pageChangeDuringGesture()
{
    // A page change while a shape is being drawn deletes the working shape
    // with the page; the rest of the gesture finds no stale pointer.
    const int id = insertRow(QStringLiteral("rect"), 10, 20, 100, 50, 1);
    setTool(1);
    press(QPointF(300, 250));
    scene->previewRect = new vq::RectItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(scene->previewRect);
    // Deletes all items while previewRect still names one of them. The pointer has to read null
    // straight after, since the following move and release use the scene again.
    scene->clear();
    QVERIFY(!scene->previewRect);
    moveHeld(QPointF(320, 260));
    release(QPointF(320, 260));
    press(QPointF(300, 250), Qt::RightButton);
    release(QPointF(300, 250), Qt::RightButton);
    QCOMPARE(scene->gestureTool, -1);
}

// --- action items under drawing tools

void TestSceneMouse::actionItemsUnderDrawingTool_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("releaseOnItem");
    QTest::addColumn<int>("actions");
    QTest::newRow("album opens on a release over it") << 1 << "album" << true << 1;
    QTest::newRow("album stays shut when released elsewhere") << 1 << "album" << false << 0;
    // The release is far from the item and the action still counts once: for a video, unlike an
    // album, the place of the release does not matter.
    QTest::newRow("video plays at the press") << 1 << "video" << false << 1;
    QTest::newRow("jump under the point tool") << 14 << "jump" << true << 1;
    QTest::newRow("jump under no tool") << 11 << "jump" << true << 1;
    QTest::newRow("image is no action item") << 1 << "image" << true << 0;
}

void TestSceneMouse::actionItemsUnderDrawingTool()
{
    QFETCH(int, tool);
    QFETCH(QString, type);
    QFETCH(bool, releaseOnItem);
    QFETCH(int, actions);
    const int id = insertRow(type, 100, 100, 40, 40, 1);
    vq::FileItem row = vq::VarnelFile::getItem(id);
    // Shows that the row was stored and read back with its type, which tells the scene how to
    // treat a press on the item.
    QCOMPARE(row.type, type);
    int *count = nullptr;
    QGraphicsItem *item = nullptr;
    if (type == QLatin1String("album")) {
        auto *album = new CountingAlbum(view, row);
        count = &album->actions;
        item = album;
    } else {
        auto *plain = new CountingItem(view, row);
        count = &plain->actions;
        item = plain;
    }
    scene->addItem(item);
    setTool(tool);
    press(QPointF(120, 120));
    // Taken before the release, so an album opened too early is noticed even when the total at the
    // end is right.
    const int atPress = *count;
    // The item covers 100 to 140 in both directions: (125, 125) is still over it, (300, 250) is
    // well outside.
    const QPointF end = releaseOnItem ? QPointF(125, 125) : QPointF(300, 250);
    moveHeld(end);
    release(end);
    QCOMPARE(*count, actions);
    if (type == QLatin1String("album"))
        QCOMPARE(atPress, 0);
    QCOMPARE(scene->gestureTool, -1);
    // The remembered album must be forgotten after the release, also when the release was
    // elsewhere, or a later gesture could act on it.
    QVERIFY(!scene->albumItemPressed);
}

void TestSceneMouse::zoomButtonTakesGesture()
{
    QVERIFY(window->navigPanelObj);
    QGraphicsItem *rect = addRowItem(QStringLiteral("rect"), 10, 20, 100, 50, 1);
    QVERIFY(rect);
    // The zoom window shows the region in a picture window.
    vqtest::ModalAnswerer answerer;
    for (const bool byRect : {true, false}) {
        if (byRect)
            window->navigPanelObj->setZoomByRectChecked(true);
        else
            window->navigPanelObj->setZoom2WinChecked(true);
        // Each pass checks exactly one of the two buttons, so the result can be put down to that
        // button.
        QCOMPARE(window->navigPanelObj->isZoomByRectChecked(), byRect);
        QCOMPARE(window->navigPanelObj->isZoom2WinChecked(), !byRect);
        // The press is a region gesture: the item does not get it.
        press(QPointF(40, 40));
        release(QPointF(40, 40));
        QVERIFY(!rect->isSelected());
        QCOMPARE(rect->pos(), QPointF(10, 20));
        QCOMPARE(scene->gestureTool, -1);
        window->navigPanelObj->setZoomByRectChecked(false);
        window->navigPanelObj->setZoom2WinChecked(false);
    }
    // The same click on the same spot now selects the item, so it was the zoom button that kept
    // the press away and not the position.
    click(QPointF(40, 40));
    QVERIFY(rect->isSelected());
}

// --- instruments

void TestSceneMouse::pressOnInstrument_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("taken");
    // The picture stands at (100, 100), so (120, 150) is (20, 50) inside it, in the filled left
    // half. The point (180, 150) is (80, 50), where nothing is drawn and the press must pass
    // through.
    QTest::newRow("opaque part of an instrument") << "instrument" << QPointF(120, 150) << true;
    QTest::newRow("transparent part of an instrument") << "instrument" << QPointF(180, 150) << false;
    QTest::newRow("opaque plain SVG item") << "svg" << QPointF(120, 150) << true;
    QTest::newRow("transparent plain SVG item") << "svg" << QPointF(180, 150) << false;
    QTest::newRow("page item on top") << "rect" << QPointF(120, 150) << false;
    QTest::newRow("nothing there") << "none" << QPointF(380, 20) << false;
}

void TestSceneMouse::pressOnInstrument()
{
    QFETCH(QString, top);
    QFETCH(QPointF, point);
    QFETCH(bool, taken);
    renderer.reset(new QSvgRenderer(QByteArray(halfOpaqueSvg)));
    QVERIFY(renderer->isValid());
    if (top == QLatin1String("instrument") || top == QLatin1String("svg")) {
        QGraphicsSvgItem *svg = top == QLatin1String("instrument") ? new vq::Ruler : new QGraphicsSvgItem;
        // The item does not own the renderer, which stays with the test object and is released
        // after the view.
        svg->setSharedRenderer(renderer.get());
        svg->setPos(100, 100);
        // Below the page's free-hand drawing, which is empty there.
        svg->setZValue(900);
        // Instruments are dragged about: they take the press they are given.
        svg->setFlag(QGraphicsItem::ItemIsMovable, true);
        scene->addItem(svg);
    } else if (top == QLatin1String("rect")) {
        QGraphicsItem *rect = addRowItem(QStringLiteral("rect"), 100, 100, 100, 100, 950);
        QVERIFY(rect);
        rect->setZValue(950);
    }
    // Stands for a gesture already begun with a drawing tool, so the check can tell whether the
    // instrument ended it: 5 becomes -1 when the press is taken and stays 5 otherwise.
    scene->gestureTool = 5;
    // The method is called directly with an event made by hand. Through the viewport the rest of
    // the press handling would also change gestureTool and hide what this method does.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setScenePos(point);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    // A new event counts as accepted. It starts as not accepted here, so an answer based on that
    // flag comes from the item.
    event.setAccepted(false);
    QCOMPARE(scene->pressOnInstrument(&event), taken);
    QCOMPARE(scene->gestureTool, taken ? -1 : 5);
    if (taken)
        QVERIFY(scene->mouseGrabberItem());
    // The gesture was set by hand and no release will follow, so the state is put back before the
    // scene is torn down.
    scene->gestureTool = -1;
}

// --- double click

void TestSceneMouse::doubleClick_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("reached");
    QTest::newRow("line keeps it") << "line" << 0;
    QTest::newRow("other item gets it") << "note" << 1;
}

void TestSceneMouse::doubleClick()
{
    QFETCH(QString, type);
    QFETCH(int, reached);
    const int id = insertRow(type, 50, 50, 100, 100, 1);
    int *count = nullptr;
    QGraphicsItem *item = nullptr;
    if (type == QLatin1String("line")) {
        // The line runs from (50, 50) to (150, 150), so the point (100, 100) used below lies on
        // it.
        auto *line = new CountingLine(view, vq::VarnelFile::getItem(id));
        count = &line->doubleClicks;
        item = line;
    } else {
        auto *plain = new CountingItem(view, vq::VarnelFile::getItem(id));
        count = &plain->doubleClicks;
        item = plain;
    }
    scene->addItem(item);
    const QPointF at(100, 100);
    // The page's free-hand drawing lies above the item, empty here.
    QVERIFY(scene->itemAt(at, QTransform()) != item);
    // Proves that the scene can find the item below the drawing. Without this, a count of 0 for
    // the line could simply mean that the point missed it.
    QCOMPARE(scene->pickItem(at), item);
    // Follows the order in which Qt reports a double click: press, release, double click, release.
    click(at);
    const int before = *count;
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    release(at);
    // The difference leaves only what the double click itself added.
    QCOMPARE(*count - before, reached);
}

// --- freezing

void TestSceneMouse::freezeItems_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("frozen");
    // Flags go through the table as int, because the flag type would have to be registered with
    // Qt's meta types to be a column.
    const int movable = QGraphicsItem::ItemIsMovable;
    const int selectable = QGraphicsItem::ItemIsSelectable;
    const int focusable = QGraphicsItem::ItemIsFocusable;
    QTest::newRow("movable and selectable") << (movable | selectable | focusable) << true;
    QTest::newRow("selectable only") << selectable << true;
    QTest::newRow("movable only") << movable << true;
    // An item with neither flag has nothing to give up, so it must not be marked as frozen.
    QTest::newRow("neither") << focusable << false;
}

void TestSceneMouse::freezeItems()
{
    QFETCH(int, flags);
    QFETCH(bool, frozen);
    auto *item = new QGraphicsRectItem(0, 0, 20, 20);
    scene->addItem(item);
    item->setFlags(QGraphicsItem::GraphicsItemFlags(flags));
    scene->freezeItems();
    const int handled = QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable;
    // Only the two handled flags may go. Movable 1, selectable 2 and focusable 4 make 7; frozen,
    // the item keeps 4 and data(4) holds 7 for the way back.
    QCOMPARE(int(item->flags()), flags & ~handled);
    QCOMPARE(item->data(4).isValid(), frozen);
    if (frozen)
        QCOMPARE(item->data(4).toInt(), flags);
    // Frozen items stay where they are under a select drag.
    if (frozen && (flags & QGraphicsItem::ItemIsMovable)) {
        // The item measures 20 x 20, so after this move the press at (110, 110) hits its middle
        // and the drag would take it along if it were still movable.
        item->setPos(100, 100);
        press(QPointF(110, 110));
        moveHeld(QPointF(150, 150));
        release(QPointF(150, 150));
        QCOMPARE(item->pos(), QPointF(100, 100));
        QVERIFY(!item->isSelected());
    }
    scene->unfreezeItems();
    QCOMPARE(int(item->flags()), flags);
    // The saved flags have to be removed as well, or the next unfreeze would apply them again to
    // an item changed since.
    QVERIFY(!item->data(4).isValid());
}

void TestSceneMouse::freezeTwiceAndLockInBetween()
{
    auto *item = new QGraphicsRectItem(0, 0, 20, 20);
    scene->addItem(item);
    const QGraphicsItem::GraphicsItemFlags own = QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable;
    item->setFlags(own);
    // Two freezes before one unfreeze keep the flags of the first.
    scene->freezeItems();
    // If the second freeze saved again, it would store the stripped flags, 0 in place of 3, and
    // the unfreeze would leave the item fixed for good.
    scene->freezeItems();
    scene->unfreezeItems();
    QCOMPARE(item->flags(), own);
    // An item locked after an unfreeze stays locked at the next unfreeze.
    item->setFlags(QGraphicsItem::GraphicsItemFlags());
    // Nothing was frozen since the last unfreeze, so there must be nothing saved to restore. A
    // leftover 3 would unlock the item.
    scene->unfreezeItems();
    QCOMPARE(item->flags(), QGraphicsItem::GraphicsItemFlags());
}

// Makes a main function with a QApplication, which the views need. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSceneMouse)
#include "tst_scenemouse.moc"
