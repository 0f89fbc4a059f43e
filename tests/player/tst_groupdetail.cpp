// The group window "Detail skupiny" on a title made by the test: display
// copies of the group's items fitted with a margin, drawing and its undo,
// the hand after zooming, the geometry kept per group, the hand tool in
// touch mode, the copies' files kept inside the title, and no pointer to a
// closed window left behind when the title goes first.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ItemGroup.h"
#include "items/SvgTextItem.h"
#include "items/games/Game1Item.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetail.h"
#include "player/ShowGroupDetailScene.h"
#include "player/ShowGroupDetailUi.h"
#include "player/ShowPixmapDetail.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

using vq::MainWindow;
using vq::ShowGroupDetail;

namespace {

// A limit, not a delay: a window exposed sooner ends the wait at once.
const int groupTestMs = 60000;

// Sends the event straight to the viewport, where a QGraphicsView takes its mouse input, and
// returns when it has been handled. A move names no button of its own and carries the pressed ones
// in held. On release held is empty, since the button is no longer down.
void groupSendMouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Presses at the first point, moves through the others and releases at the last. The list must not
// be empty; a single point makes a plain click with no move.
void groupDrag(QWidget *viewport, const QList<QPoint> &points)
{
    groupSendMouse(viewport, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i)
        groupSendMouse(viewport, QEvent::MouseMove, points.at(i), Qt::LeftButton);
    groupSendMouse(viewport, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

// Pixels of pure red in a 9 x 9 square around the point.
int redAround(QWidget *viewport, const QPoint &at)
{
    // The grab paints the viewport as it is now, so a stroke is found without waiting for a
    // repaint on the screen.
    const QImage shot = viewport->grab().toImage();
    int count = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            // Points beyond the edge are skipped, so a square at the border looks at fewer than 81
            // pixels.
            if (shot.rect().contains(p)) {
                const QColor c(shot.pixel(p));
                // The bounds leave room for slightly blended red. The fill of the test rows,
                // #2040a0, has a red of 32 and is not counted, nor is half red on white at about
                // 255, 128, 128.
                count += (c.red() > 200 && c.green() < 60 && c.blue() < 60) ? 1 : 0;
            }
        }
    return count;
}

// Lists the copies from the bottom of the stack to the top. QGraphicsScene::items returns child
// items too, so those with a parent are passed over; otherwise a part inside another item could
// count as a member.
QList<vq::GraphicsFileItem *> copiesOn(const QGraphicsScene *scene)
{
    QList<vq::GraphicsFileItem *> copies;
    const QList<QGraphicsItem *> items = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items)
        if (auto *copy = dynamic_cast<vq::GraphicsFileItem *>(item))
            if (!item->parentItem())
                copies << copy;
    return copies;
}

// Gives the lowest copy of the type in stacking order, or null when there is none, so the callers
// check the result before using it.
vq::GraphicsFileItem *copyOfType(const QGraphicsScene *scene, const QString &type)
{
    const QList<vq::GraphicsFileItem *> copies = copiesOn(scene);
    for (vq::GraphicsFileItem *copy : copies)
        if (copy->type == type)
            return copy;
    return nullptr;
}

} // namespace

// Each test works on a new title opened in init; title and dir come from the fixture. The main
// window is one instance shared by the tests, so its tool and its open windows carry over unless a
// test or cleanup puts them back.
class TestGroupDetail : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheVisibleMembers();
    void marginFollowsTheView_data();
    void marginFollowsTheView();
    void strokeUndoneAndPlainPressIgnored();
    void handAfterZoom();
    void geometryKeptPerGroup();
    void savedGeometryThatCannotStand_data();
    void savedGeometryThatCannotStand();
    void touchModeHand();
    void copiesTakeThePageItemsPictures();
    void windowTakesThePagePictures();
    void hiddenRows_data();
    void hiddenRows();
    void copiesStayInsideTheTitle_data();
    void copiesStayInsideTheTitle();
    void titleClosedFirst();

private:
    int addRow(const QString &type, int left, int width, int height, const QString &src = QString(),
               bool visible = true, const QString &prevImg = QString());
    ShowGroupDetail *openGroup(const QList<int> &ids);
    MainWindow *window = nullptr;
};

// Sets up the start the tests rely on: a new writable title, an empty login, the page shown at 800
// x 600 and tool 0 chosen. The toolbar outlives the title, so without the last line a test would
// begin with the tool left by the one before.
void TestGroupDetail::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Skupiny"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(800, 600));
    title->showActPage();
    window->graphicsToolBarObj->selectTool(0);
}

void TestGroupDetail::cleanup()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    // The windows close while the title is still open, because closing one writes its geometry
    // into the title.
    window->closeDetailWindows();
    // Ordinary event processing may hold deferred deletions back, so they are delivered by type
    // here, before the title is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(0);
    // After titleClosedFirst there is no title left to close.
    if (title)
        closeTitle();
}

// Adds one row to the active page and returns its id, which createGroup takes. The rows share the
// top of 20, so a test sets them side by side with left alone.
int TestGroupDetail::addRow(const QString &type, int left, int width, int height, const QString &src, bool visible,
                            const QString &prevImg)
{
    vq::FileItem record;
    record.type = type;
    record.left = left;
    record.top = 20;
    record.width = width;
    record.height = height;
    record.visible = visible;
    // For an image, a web page or a game this is a path relative to the title's folder; for a text
    // it is the HTML itself.
    record.src = src;
    record.prevImg = prevImg;
    record.brushColor = QStringLiteral("#ff2040a0");
    record.penColor = QStringLiteral("#ff000000");
    record.penWidth = 1;
    const int page = title->activePageId();
    if (type == QLatin1String("image"))
        return title->insertImageRow(record, page);
    if (type == QLatin1String("text"))
        return title->insertTextRow(record, page);
    if (type == QLatin1String("ellipse"))
        return title->insertEllipseRow(record, page);
    if (type == QLatin1String("web"))
        return title->insertWebRow(record, page);
    if (type == QLatin1String("game"))
        return title->insertGameRow(record, page);
    // A type not named above ends as a rectangle, a misspelt one included.
    return title->insertRectRow(record, page);
}

// Opens the group of the rows through the main window as a click does.
ShowGroupDetail *TestGroupDetail::openGroup(const QList<int> &ids)
{
    const int groupId = title->createGroup(ids, 112, false, false, QString(), QString());
    // The group is made among the title's rows first; showing the page again then brings the group
    // item that groupById looks up.
    title->showActPage();
    vq::ItemGroup *group = window->groupById(groupId);
    if (!group)
        return nullptr;
    window->showGroupDetail(group);
    // The main window keeps its group windows under the group's id, so the new one is fetched from
    // there; the cast gives null if none was made.
    auto *detail = qobject_cast<ShowGroupDetail *>(window->groupDetailWindows.value(groupId).data());
    // Null goes back for a group not found, a window not made and a window not exposed in time, so
    // each caller verifies the pointer before using it.
    if (detail && !QTest::qWaitForWindowExposed(detail, groupTestMs)) {
        qWarning("the group's window did not come on the screen");
        return nullptr;
    }
    return detail;
}

// The picture, the text and the rectangle are shown, the hidden ellipse
// is not; a second opening raises the same window.
void TestGroupDetail::showsTheVisibleMembers()
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The row names the file relative to the title's folder, so the picture has to be there before
    // the group is shown.
    QVERIFY(picture.save(QDir(dir->path()).filePath(QStringLiteral("pic.png"))));
    const int image = addRow(QStringLiteral("image"), 10, 60, 40, QStringLiteral("pic.png"));
    const int text = addRow(QStringLiteral("text"), 100, 80, 40, QStringLiteral("<p>Ahoj</p>"));
    const int rect = addRow(QStringLiteral("rect"), 200, 40, 30);
    const int ellipse = addRow(QStringLiteral("ellipse"), 300, 40, 30, QString(), false);
    ShowGroupDetail *detail = openGroup({image, text, rect, ellipse});
    QVERIFY(detail);
    QCOMPARE(detail->windowTitle(), QStringLiteral("Detail skupiny"));
    QCOMPARE(detail->form()->butZoomOut->toolTip(), QStringLiteral("Oddálit"));
    QCOMPARE(detail->form()->butZoomIn->toolTip(), QStringLiteral("Přiblížit"));
    QCOMPARE(detail->form()->butHand->size(), QSize(30, 30));
    QStringList shown;
    // A hidden member may be missing from the scene or be there invisible: the test accepts both,
    // and asks only that the rectangle and the text are not among the hidden ones. The shown types
    // are sorted because the scene gives them in stacking order.
    QStringList hidden;
    for (vq::GraphicsFileItem *copy : copiesOn(detail->detailScene()))
        (copy->graphicsItem()->isVisible() ? shown : hidden) << copy->type;
    shown.sort();
    QCOMPARE(shown, QStringList({QStringLiteral("image"), QStringLiteral("rect"), QStringLiteral("text")}));
    QVERIFY2(!hidden.contains(QStringLiteral("rect")) && !hidden.contains(QStringLiteral("text")),
             qPrintable(hidden.join(QLatin1Char(','))));
    for (vq::GraphicsFileItem *copy : copiesOn(detail->detailScene())) {
        // A copy is there to be looked at: it accepts no mouse button, cannot be moved and is
        // deactivated.
        QCOMPARE(copy->graphicsItem()->acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(!(copy->graphicsItem()->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(copy->isDeactivated());
        // Even a press handed to it directly is not taken as the start of a
        // click or a drag.
        auto *extension = dynamic_cast<vq::GraphicsItemExtension *>(copy);
        QVERIFY(extension && extension->isDisplayCopy());
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        QVERIFY(!extension->itemMousePress(&press));
    }
    // The page's own items are no copies.
    for (QGraphicsItem *item : window->varnelScene()->items())
        if (auto *extension = dynamic_cast<vq::GraphicsItemExtension *>(item))
            QVERIFY(!extension->isDisplayCopy());
    // Opening the same group again must find the entry under its id: still one window, and the
    // same object as before.
    window->showGroupDetail(window->groupById(detail->groupId()));
    QCOMPARE(window->groupDetailWindows.size(), 1);
    QCOMPARE(window->groupDetailWindows.value(detail->groupId()).data(), detail);
}

void TestGroupDetail::marginFollowsTheView_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<int>("margin");
    // The margin comes from the shorter side: 300 / 16 = 18 is over the cap of 10, while 80 / 16 =
    // 5 is under it and stays.
    QTest::newRow("400 x 300: 18 cut to 10") << QSize(400, 300) << 10;
    QTest::newRow("100 x 80") << QSize(100, 80) << 5;
}

// The copies keep a margin of min(side / 16, 10) pixels on the deciding
// side (the view's own fitting adds at most a pixel or two).
void TestGroupDetail::marginFollowsTheView()
{
    QFETCH(QSize, viewSize);
    QFETCH(int, margin);
    ShowGroupDetail *detail = openGroup({addRow(QStringLiteral("rect"), 10, 200, 100)});
    QVERIFY(detail);
    QGraphicsView *view = detail->view();
    // The part of the window's height that the view does not get. Added to the wanted height, it
    // leaves the view itself with viewSize.
    const int row = detail->height() - view->height();
    detail->resize(viewSize.width(), viewSize.height() + row);
    // The layout may hand out the new size later, so the test waits until the view has it before
    // measuring.
    VQ_WAIT_VERIFY(view->contentsRect().size() == viewSize,
                   QStringLiteral("%1 x %2").arg(view->contentsRect().width()).arg(view->contentsRect().height()));
    QCoreApplication::processEvents();
    vq::GraphicsFileItem *copy = copyOfType(detail->detailScene(), QStringLiteral("rect"));
    QVERIFY(copy);
    // For 200 x 100 in the 400 x 300 view the width allows 380 / 200 = 1.9 and the height 280 /
    // 100 = 2.8. The smaller scale is taken, so the margins at the sides are the ones to measure.
    const QRect shown = view->mapFromScene(copy->graphicsItem()->sceneBoundingRect()).boundingRect();
    // A 2:1 group in these views: the width decides.
    const int left = shown.left();
    // QRect::right is the last column inside the rectangle, hence the - 1 for the view. A group
    // from column 10 to 389 in a view 400 wide leaves 10 on the left and 399 - 389 = 10 on the
    // right.
    const int right = viewSize.width() - 1 - shown.right();
    const QString seen = QStringLiteral("left %1, right %2").arg(left).arg(right);
    QVERIFY2(left >= margin && left <= margin + 3, qPrintable(seen));
    QVERIFY2(right >= margin - 1 && right <= margin + 3, qPrintable(seen));
    // The scale the window reports as fitted must be the one its view really uses; handAfterZoom
    // compares against it.
    QCOMPARE(detail->fittedScale(), view->transform().m11());
}

// A pen stroke is drawn on the group and Ctrl+Z takes it back; with the
// select tool a plain press on a group that fits changes nothing.
void TestGroupDetail::strokeUndoneAndPlainPressIgnored()
{
    ShowGroupDetail *detail = openGroup({addRow(QStringLiteral("rect"), 10, 200, 150)});
    QVERIFY(detail);
    detail->resize(400, 340);
    QCoreApplication::processEvents();
    QWidget *viewport = detail->view()->viewport();
    const QPoint middle = viewport->rect().center();

    window->graphicsToolBarObj->selectTool(0);
    const QTransform before = detail->view()->transform();
    groupSendMouse(viewport, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    // With the whole group in view there is nothing to scroll, so the press starts neither the
    // hand nor the view's own dragging.
    QVERIFY(!detail->detailScene()->isHandDragging());
    QCOMPARE(detail->view()->dragMode(), QGraphicsView::NoDrag);
    groupSendMouse(viewport, QEvent::MouseButtonRelease, middle, Qt::NoButton);
    QCOMPARE(detail->view()->transform(), before);

    // A failing check leaves the function at once; the guard still puts tool 0 back on the shared
    // toolbar.
    const auto backToSelect = qScopeGuard([this]() { window->graphicsToolBarObj->selectTool(0); });
    window->graphicsToolBarObj->selectTool(3);
    window->colPalToolBarObj->setPenColor(Qt::red);
    // No red before the stroke, so what is counted afterwards belongs to the stroke.
    QCOMPARE(redAround(viewport, middle), 0);
    // The third point is the middle itself, so the stroke crosses the square that redAround looks
    // at.
    groupDrag(viewport, {middle - QPoint(60, 20), middle - QPoint(20, 5), middle, middle + QPoint(40, 15)});
    QCoreApplication::processEvents();
    QVERIFY(redAround(viewport, middle) > 0);
    // The shortcut goes to the group's window, not to the main window, and a single one must clear
    // the stroke from the square.
    QTest::keyClick(detail, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(redAround(viewport, middle), 0);
}

// After a zoom step the view scrolls: the hand button is enabled and Space
// arms the hand.
void TestGroupDetail::handAfterZoom()
{
    ShowGroupDetail *detail = openGroup({addRow(QStringLiteral("rect"), 10, 200, 150)});
    QVERIFY(detail);
    // While the group is fitted there is nowhere to scroll: the button is off and Space has no
    // effect.
    QVERIFY(!detail->form()->butHand->isEnabled());
    QTest::keyClick(detail, Qt::Key_Space);
    QVERIFY(!detail->detailScene()->isHandDragging());
    const double fitted = detail->fittedScale();
    // Calls the button's click slot directly, so no mouse position is involved.
    QMetaObject::invokeMethod(detail->form()->butZoomIn, "click");
    // The button may be enabled only after the click has returned, so the test waits for it.
    VQ_WAIT_VERIFY(detail->form()->butHand->isEnabled(),
                   QStringLiteral("scale %1").arg(detail->view()->transform().m11()));
    QVERIFY(detail->view()->transform().m11() > fitted);
    // Resizing no longer fits: the zoomed scale stays.
    const double zoomed = detail->view()->transform().m11();
    // Before the first zoom a resize fits the group again, as marginFollowsTheView relies on; from
    // the zoom on, the chosen scale is kept.
    detail->resize(detail->width() + 40, detail->height() + 30);
    QCoreApplication::processEvents();
    QCOMPARE(detail->view()->transform().m11(), zoomed);
    QTest::keyClick(detail, Qt::Key_Space);
    QVERIFY(detail->detailScene()->isHandDragging());
}

// Closing the window keeps its geometry for the group in the title; the
// next window of that group opens with it.
void TestGroupDetail::geometryKeptPerGroup()
{
    ShowGroupDetail *detail = openGroup({addRow(QStringLiteral("rect"), 10, 200, 150)});
    QVERIFY(detail);
    // Copied now, because the window is destroyed below and the id is needed after that.
    const int groupId = detail->groupId();
    // An open window has stored nothing for its group yet; the entry comes with closing.
    QVERIFY(!title->groupDetailStates.contains(groupId));
    detail->resize(333, 255);
    QCoreApplication::processEvents();
    // The size really reached, which may differ from 333 x 255 if the layout or the window system
    // does not allow it.
    const QSize closedAt = detail->size();
    QSignalSpy cancelled(detail, &ShowGroupDetail::cancelled);
    detail->close();
    QCOMPARE(cancelled.count(), 1);
    // Delivers the deletion that follows closing. It empties the list of group windows, and from
    // here on detail must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->groupDetailWindows.isEmpty());
    QVERIFY(title->groupDetailStates.contains(groupId));
    window->showGroupDetail(window->groupById(groupId));
    auto *again = qobject_cast<ShowGroupDetail *>(window->groupDetailWindows.value(groupId).data());
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again, groupTestMs));
    QCOMPARE(again->size(), closedAt);
}

void TestGroupDetail::savedGeometryThatCannotStand_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("bytes that do not restore") << 0;
    QTest::newRow("a window off every screen") << 1;
}

// A saved geometry comes from the title: one that does not restore or that
// lies off every screen counts as none, and the window is placed inside the
// free area.
void TestGroupDetail::savedGeometryThatCannotStand()
{
    QFETCH(int, kind);
    const int rect = addRow(QStringLiteral("rect"), 10, 200, 150);
    // openGroup would make the group and open its window in one go. Here the saved bytes have to
    // be in the title between the two, so the steps are done one by one.
    const int groupId = title->createGroup({rect}, 112, false, false, QString(), QString());
    title->showActPage();
    QByteArray saved = QByteArrayLiteral("not a geometry");
    // This geometry is written by Qt itself, so its form is right and only its position makes it
    // useless.
    if (kind == 1) {
        QWidget far;
        far.setGeometry(-90000, -90000, 300, 200);
        saved = far.saveGeometry();
    }
    title->groupDetailStates.insert(groupId, saved);
    window->showGroupDetail(window->groupById(groupId));
    auto *detail = qobject_cast<ShowGroupDetail *>(window->groupDetailWindows.value(groupId).data());
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail, groupTestMs));
    const QRect area = detail->placementArea();
    // The frame is checked, with title bar and borders, not just the contents.
    QVERIFY2(area.contains(detail->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                            .arg(detail->frameGeometry().x()).arg(detail->frameGeometry().y())
                            .arg(detail->frameGeometry().width()).arg(detail->frameGeometry().height())
                            .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
}

// In touch mode the hand is the tool while the window is open, the earlier
// tool comes back when it closes, and the buttons are 48 x 48.
void TestGroupDetail::touchModeHand()
{
    vq::GraphicsToolBar *tools = window->graphicsToolBarObj;
    tools->selectTool(3);
    // The earlier tool and the preference have to be set before the window is built: it then takes
    // up the hand, tool 6, and keeps 3 as the tool to bring back.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    const int rect = addRow(QStringLiteral("rect"), 10, 200, 150);
    const int groupId = title->createGroup({rect}, 112, false, false, QString(), QString());
    title->showActPage();
    // Built directly and not through the main window, so the test owns it and deletes it itself.
    auto *detail = new ShowGroupDetail(window->groupById(groupId));
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail, groupTestMs));
    QCOMPARE(tools->tool(), 6);
    QCOMPARE(detail->toolToRestore(), 3);
    for (QPushButton *button : {detail->form()->butZoomOut, detail->form()->butZoomIn, detail->form()->butHand})
        QCOMPARE(button->size(), QSize(48, 48));
    // The window is deleted without being closed first, so its destruction alone has to bring the
    // earlier tool back.
    delete detail;
    QCOMPARE(tools->tool(), 3);
    tools->selectTool(0);
}

// An image whose preview image is "N" is built with the picture the page
// item already holds; a game-1 row gets its game's copy.
void TestGroupDetail::copiesTakeThePageItemsPictures()
{
    // Blue on the disk and magenta in memory: the colour of the copy tells which picture it was
    // built with.
    QImage onDisk(40, 40, QImage::Format_RGB32);
    onDisk.fill(Qt::blue);
    QVERIFY(onDisk.save(QDir(dir->path()).filePath(QStringLiteral("n.png"))));
    const int image = addRow(QStringLiteral("image"), 10, 40, 40, QStringLiteral("n.png"), true, QStringLiteral("N"));
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("games/g1")));
    const int game = addRow(QStringLiteral("game"), 100, 120, 90, QStringLiteral("games/g1/game1_config.xml"));
    // The game has no file: its message is answered.
    vqtest::ModalAnswerer answers;
    QImage held(40, 40, QImage::Format_RGB32);
    held.fill(Qt::magenta);
    // One entry for each id, in the same order: the image gets the magenta picture, the game a
    // null one because it has none to hand over.
    const ShowGroupDetail::PictureList pictures{qMakePair(held, false), qMakePair(QImage(), false)};
    QGraphicsView view;
    // Declared after the view, the scene is destroyed before it.
    vq::FreeHandScene target(&view);
    view.setScene(&target);
    ShowGroupDetail::loadItems({image, game}, false, &view, &target, &pictures, false);
    auto *copy = dynamic_cast<vq::GraphicsFileProxyImageItem *>(copyOfType(&target, QStringLiteral("image")));
    QVERIFY(copy);
    QCOMPARE(copy->cachedImage().pixelColor(5, 5), QColor(Qt::magenta));
    // The class is what matters here: the row must become a Game1Item even though its file is
    // missing.
    QVERIFY(dynamic_cast<vq::Game1Item *>(copyOfType(&target, QStringLiteral("game"))));
}

// Through the window: the copy of an image whose preview image is "N" shows
// the picture the page item holds (the file changed since is not read
// again), and the game-1 member shows as the game's copy.
void TestGroupDetail::windowTakesThePagePictures()
{
    const QString file = QDir(dir->path()).filePath(QStringLiteral("held.png"));
    QImage first(40, 40, QImage::Format_RGB32);
    first.fill(Qt::magenta);
    QVERIFY(first.save(file));
    const int image = addRow(QStringLiteral("image"), 10, 40, 40, QStringLiteral("held.png"), true, QStringLiteral("N"));
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("games/g1")));
    // The game's file is there: a missing one would be fetched, and the page
    // would show the row's placeholder meanwhile.
    QFile config(QDir(dir->path()).filePath(QStringLiteral("games/g1/game1_config.xml")));
    // Opening for writing creates the file, and an empty one is enough for this test.
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.close();
    const int game = addRow(QStringLiteral("game"), 100, 120, 90, QStringLiteral("games/g1/game1_config.xml"));
    const int groupId = title->createGroup({image, game}, 112, false, false, QString(), QString());
    title->showActPage();
    vq::ItemGroup *group = window->groupById(groupId);
    QVERIFY(group);
    // Finds the page's own item of the image among the group's children; its picture is the one
    // the copy has to take over.
    vq::GraphicsFileProxyImageItem *onPage = nullptr;
    for (QGraphicsItem *child : group->childItems())
        if (auto *picture = dynamic_cast<vq::GraphicsFileProxyImageItem *>(child))
            onPage = picture;
    QVERIFY(onPage);
    // The page may load the picture after it is shown. Overwriting the file before the item holds
    // it could put cyan on the page and spoil the comparison.
    VQ_WAIT_VERIFY(!onPage->cachedImage().isNull(), QStringLiteral("no picture on the page"));
    QCOMPARE(onPage->cachedImage().pixelColor(5, 5), QColor(Qt::magenta));
    QImage second(40, 40, QImage::Format_RGB32);
    second.fill(Qt::cyan);
    // From here on the file is cyan, so a copy that read it again would fail the magenta check
    // below.
    QVERIFY(second.save(file));
    // Built directly, so the guard deletes it on every way out of the test. The QPointer turns
    // null if the window is gone sooner, and deleting null does nothing.
    QPointer<ShowGroupDetail> detail = new ShowGroupDetail(group);
    const auto dropIt = qScopeGuard([&detail]() { delete detail.data(); });
    auto *copy = dynamic_cast<vq::GraphicsFileProxyImageItem *>(copyOfType(detail->detailScene(), QStringLiteral("image")));
    QVERIFY(copy);
    QCOMPARE(copy->cachedImage().pixelColor(5, 5), QColor(Qt::magenta));
    QVERIFY(dynamic_cast<vq::Game1Item *>(copyOfType(detail->detailScene(), QStringLiteral("game"))));
}

void TestGroupDetail::hiddenRows_data()
{
    QTest::addColumn<bool>("showHidden");
    QTest::newRow("hidden rows stay hidden") << false;
    QTest::newRow("hidden rows shown on request") << true;
}

void TestGroupDetail::hiddenRows()
{
    QFETCH(bool, showHidden);
    const int ellipse = addRow(QStringLiteral("ellipse"), 10, 40, 30, QString(), false);
    const int rect = addRow(QStringLiteral("rect"), 60, 40, 30);
    QGraphicsView view;
    vq::FreeHandScene target(&view);
    view.setScene(&target);
    // The ellipse's copy is in the scene with the flag off and on; just its visibility follows
    // showHidden. The null pointer means that no pictures are handed over.
    ShowGroupDetail::loadItems({ellipse, rect}, false, &view, &target, nullptr, showHidden);
    vq::GraphicsFileItem *hidden = copyOfType(&target, QStringLiteral("ellipse"));
    vq::GraphicsFileItem *shown = copyOfType(&target, QStringLiteral("rect"));
    QVERIFY(hidden && shown);
    QCOMPARE(hidden->graphicsItem()->isVisible(), showHidden);
    QVERIFY(shown->graphicsItem()->isVisible());
}

void TestGroupDetail::copiesStayInsideTheTitle_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("svgText");
    // The counterpart of the next row: the same SVG text inside the title is used, so the false
    // there comes from the place and not from an unusable file.
    QTest::newRow("a page of the title") << "web" << QStringLiteral("web/p1/index.html") << true;
    QTest::newRow("a page outside the title") << "web" << QStringLiteral("../outside/p1/index.html") << false;
    // What counts for this row is the path left in src; an image is no SVG text in any case.
    QTest::newRow("a picture outside the title") << "image" << QStringLiteral("../outside/p1/pic.png") << false;
}

// The copies' files come from the rows: an SVG text beside a page outside
// the title is not read, and the copy keeps no path leading out.
void TestGroupDetail::copiesStayInsideTheTitle()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(bool, svgText);
    const QByteArray svg = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"40\"><text x=\"5\" y=\"20\">A</text></svg>");
    QDir titleDir(dir->path());
    // Both folders get the same files, so their place is the one difference between them.
    for (const QString &folder : {QStringLiteral("web/p1"), QStringLiteral("../outside/p1")}) {
        QVERIFY(titleDir.mkpath(folder));
        QFile page(titleDir.filePath(folder + QStringLiteral("/index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>x</body></html>");
        page.close();
        QFile text(titleDir.filePath(folder + QStringLiteral("/SVGTEXT")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The file is closed when text goes out of scope at the end of the pass, so its content is
        // written before loadItems runs.
        text.write(svg);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(titleDir.filePath(folder + QStringLiteral("/pic.png"))));
    }
    // This folder lies beside the title's own and would not go with it, so the guard removes it,
    // after a failed check too.
    const auto dropOutside = qScopeGuard([&titleDir]() { QDir(titleDir.filePath(QStringLiteral("../outside"))).removeRecursively(); });
    const int row = addRow(type, 10, 80, 40, src);
    QGraphicsView view;
    vq::FreeHandScene target(&view);
    view.setScene(&target);
    ShowGroupDetail::loadItems({row}, false, &view, &target, nullptr, false);
    vq::GraphicsFileItem *copy = copyOfType(&target, type);
    QVERIFY(copy);
    QCOMPARE(dynamic_cast<vq::SvgTextItem *>(copy) != nullptr, svgText);
    QVERIFY2(!copy->src.contains(QLatin1String("..")), qPrintable(copy->src));
}

// The title goes while a group window and a picture window are open: when
// they are gone no list keeps them, and choosing a drawing tool reaches
// nothing destroyed.
void TestGroupDetail::titleClosedFirst()
{
    ShowGroupDetail *detail = openGroup({addRow(QStringLiteral("rect"), 10, 200, 150)});
    QVERIFY(detail);
    // Turns null when the window is destroyed, so the test can tell without touching the window.
    QPointer<ShowGroupDetail> group = detail;
    // This window is not made by the main window: the test owns it and deletes it below.
    auto *picture = new vq::ShowPixmapDetail(QPixmap(50, 50), QList<vq::SvgTextRegion>(), QTransform());
    picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(picture, groupTestMs));
    QApplication::setActiveWindow(picture);
    // Set by hand, so the check at the end does not depend on the window system activating the
    // window.
    window->lastActiveDetailWindow = picture;
    vq::GraphicsToolBar *tools = window->graphicsToolBarObj;
    // Both must be registered now, or their absence at the end would prove nothing.
    QVERIFY(tools->toolClients().contains(detail));
    QVERIFY(tools->toolClients().contains(picture));
    // The order is the point of the test: the windows are closed, then the title goes, and only
    // then come the picture window's destruction and the posted deletions. What is destroyed that
    // late has to manage without the title.
    window->closeDetailWindows();
    closeTitle();
    delete picture;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!group);
    // From here detail and picture are compared as addresses only, never followed, since the
    // windows are gone.
    QVERIFY(!tools->toolClients().contains(detail));
    QVERIFY(!tools->toolClients().contains(picture));
    QVERIFY(window->groupDetailWindows.isEmpty());
    QVERIFY(!window->lastActiveDetailWindow);
    // A destroyed window left among the clients could be called by this change of tool. Going back
    // to 0 leaves the toolbar as the other tests expect it.
    tools->selectTool(3);
    tools->selectTool(0);
}

QTEST_MAIN(TestGroupDetail)
#include "tst_groupdetail.moc"
