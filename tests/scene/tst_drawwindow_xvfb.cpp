// Drawing on the page of the real main window on a real X display, driven
// the way a user drives it: pointer and keys from xdotool as X events, the
// rows read back with the sqlite3 tool after Ctrl+S. The same for a region
// snapshot, a note inserted through the page's context menu and the picture
// of a jump's target page beside the pointer.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/JumpItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QScrollBar>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// Runs the main window on one title of two pages that all the tests share, and checks what pointer
// and keys leave in its items table. initTestCase builds that title and init puts pointer, tool,
// page, zoom and selection back before each test and data row. Scene positions become screen
// positions in globalOf and xdotool arguments in moveTo, which clickAt and dragBetween send in a
// single run. Tests that draw note lastItemId() first, act, wait for a greater id and then compare
// the row through savedRows. Items stay on page 1 for the tests that follow, so a test finds its
// row by id and not by counting.
class TestDrawWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void shapes_data();
    void shapes();
    void polygon();
    void polyline();
    void textBox();
    void shiftRightMovesAndSaves();
    void wheelTurnsFittingPage();
    void regionSnapshot();
    void noteThroughContextMenu();
    void jumpPreview();

private:
    // Closes the windows an action opened over the main window and makes it
    // the active window again.
    void backToMainWindow();
    QPoint globalOfAction(QMenu *menu, const QString &text) const;
    bool xdo(const QStringList &args);
    QPoint globalOf(const QPointF &scenePos) const;
    QStringList moveTo(const QPointF &scenePos) const;
    bool clickAt(const QPointF &scenePos, int button = 1);
    bool dragBetween(const QPointF &from, const QPointF &to, bool shift);
    // Ctrl+S, then the rows the sqlite3 tool reads with the query.
    QString savedRows(const QString &sql);
    int lastItemId() const;

    // Outlives the title: cleanupTestCase deletes the title, while the folder goes only with the
    // test object.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // Comes from MainWindow::instance() and is hidden at the end, not deleted here.
    vq::MainWindow *window = nullptr;
    // Owned by this class and deleted in cleanupTestCase; vq::openTitle points to the same object
    // while the tests run.
    vq::VarnelFile *title = nullptr;
    // What vq::openTitle held before the test title took its place, kept so that the global can be
    // put back.
    vq::VarnelFile *placeholderTitle = nullptr;
    QString lastXdoError;
};

void TestDrawWindow::initTestCase()
{
    // The keys and clicks come from xdotool, which talks to an X server, so any platform plugin
    // but xcb would not receive them. A skip here leaves window and title null, which
    // cleanupTestCase allows for.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    answerer.reset(new vqtest::ModalAnswerer);
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("kresleni")));
    QVERIFY(dir->isValid());
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    window->graphicsToolBarObj->selectTool(0);

    vq::FileDocument doc;
    doc.name = QStringLiteral("Kreslení");
    doc.width = 800;
    doc.height = 600;
    {
        // The inner scope closes this VarnelFile before the sqlite3 tool changes the same file
        // from another process.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // The update has no where clause, so it counts on the new title holding a single page. That
    // page gets id 1, and a copy of the same size becomes page 2, the one the wheel turns to and
    // the jump leads to.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(),
                              QStringLiteral("update pages set id = 1, ord = 1; insert into pages(id, doc_id, ord, "
                                             "width, height) select 2, doc_id, 2, width, height "
                                             "from pages where id = 1;"))
                .ok);
    placeholderTitle = vq::openTitle;
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    vq::titlecontext::setTitleWritable(true);
    QCOMPARE(title->setActivePage(1), 1);

    window->setGeometry(0, 0, 1400, 1100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    title->showActPage();
    QCoreApplication::processEvents();
    // Zoom is set once the window is exposed and the page shown. The check below then proves that
    // one scene unit is one screen pixel, so whole scene coordinates reach the mouse without
    // rounding.
    window->on_actionZoom100_triggered();
    QCoreApplication::processEvents();
    QCOMPARE(window->view()->transform().m11(), 1.0);
}

void TestDrawWindow::cleanupTestCase()
{
    if (window)
        window->hide();
    if (title) {
        // The scene lets go of the page's items while the title still exists, and the global is
        // turned back to the placeholder before the delete, so that it does not point to a deleted
        // object.
        if (window->varnelScene())
            window->varnelScene()->clear();
        vq::openTitle = placeholderTitle;
        delete title;
        title = nullptr;
    }
    answerer.reset();
}

void TestDrawWindow::init()
{
    // A drag that failed halfway can leave Shift held down, which would change the next test's
    // keys and drags. The pointer goes to the corner of the screen, so the next move onto the page
    // is a real movement.
    xdo({QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("mousemove"), QStringLiteral("--sync"),
         QStringLiteral("5"), QStringLiteral("5")});
    window->graphicsToolBarObj->selectTool(0);
    // wheelTurnsFittingPage ends on page 2 and zoomed out; the tests that follow it expect page 1
    // at 100 %.
    if (title->activePageId() != 1) {
        QCOMPARE(title->setActivePage(1), 1);
        title->showActPage();
    }
    window->on_actionZoom100_triggered();
    window->varnelScene()->clearSelection();
    QCoreApplication::processEvents();
}

bool TestDrawWindow::xdo(const QStringList &args)
{
    // The error text stays in lastXdoError, where the QVERIFY2 messages and savedRows pick it up.
    return vqtest::runXdo(args, &lastXdoError);
}

// The result holds for the scroll position and zoom of this moment, so it has to be worked out
// anew after either changes. dragBetween works out all its points before the button goes down.
QPoint TestDrawWindow::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

// Only builds the arguments and moves nothing, so that several moves and clicks can be chained
// into one xdotool command. With --sync xdotool waits for the pointer to arrive before it goes on
// to the next action.
QStringList TestDrawWindow::moveTo(const QPointF &scenePos) const
{
    const QPoint at = globalOf(scenePos);
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())};
}

// X numbers the buttons: 1 is left, 3 is right and opens the context menu, and the wheel turned
// down is button 5.
bool TestDrawWindow::clickAt(const QPointF &scenePos, int button)
{
    return xdo(moveTo(scenePos) << QStringLiteral("click") << QString::number(button));
}

bool TestDrawWindow::dragBetween(const QPointF &from, const QPointF &to, bool shift)
{
    QStringList args = moveTo(from);
    // Shift goes down before the button and comes up after it, so press, moves and release all see
    // it held.
    if (shift)
        args << QStringLiteral("keydown") << QStringLiteral("shift");
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    // Four moves let the tool see a drag and not one jump. From (300, 300) to (400, 350) they go
    // to (325, 312.5), (350, 325), (375, 337.5) and, as 4 / 4.0 is 1, exactly to the end; globalOf
    // rounds the halves to pixels.
    for (int step = 1; step <= 4; ++step)
        args << moveTo(from + (to - from) * step / 4.0);
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    if (shift)
        args << QStringLiteral("keyup") << QStringLiteral("shift");
    return xdo(args);
}

QString TestDrawWindow::savedRows(const QString &sql)
{
    // Problems come back as text in angle brackets, so the caller's QCOMPARE fails and shows the
    // reason beside the expected row.
    if (!xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}))
        return QStringLiteral("<%1>").arg(lastXdoError);
    QString seen;
    // The rows are read again on each poll, so the text returned belongs to the poll that found
    // the title unmodified. When time runs out the last rows read are still shown, behind "<not
    // saved>".
    const bool saved = vqtest::waitUntil([&]() {
        seen = vqtest::sqliteLines(dir->titlePath(), sql).join(QLatin1Char('|'));
        return title->isModified() == 0;
    });
    return saved ? seen : QStringLiteral("<not saved> ") + seen;
}

int TestDrawWindow::lastItemId() const
{
    // Reads through Qt's default connection inside the program, not through the sqlite3 tool, so
    // waiting for a new id needs no save first. An empty table gives 0 through coalesce. A failed
    // query gives -1, which no "greater than before" wait takes for a new row.
    QSqlQuery query;
    query.exec(QStringLiteral("select coalesce(max(id), 0) from items"));
    return query.next() ? query.value(0).toInt() : -1;
}

// --- one-drag shapes

void TestDrawWindow::shapes_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("shift");
    // The expected text is type, left, top, width, height and script; a shape without a script
    // ends in a bare comma.
    QTest::addColumn<QString>("row");
    // Corner to corner: 400 - 300 = 100 wide and 350 - 300 = 50 high.
    QTest::newRow("rectangle") << 1 << QPointF(300, 300) << QPointF(400, 350) << false
                               << "rect,300,300,100,50,";
    // Shift straightens the line to the horizontal: the 30 down is dropped and the height is 0.
    QTest::newRow("line with Shift by (100, 30)") << 5 << QPointF(300, 400) << QPointF(400, 430) << true
                                                  << "line,300,400,100,0,";
    // The drag starts at the centre and its length gives the half axes, 30 and 10. So left is 100
    // - 30 = 70, top 100 - 10 = 90, and the size 60 by 20.
    QTest::newRow("ellipse") << 4 << QPointF(100, 100) << QPointF(130, 110) << false << "ellipse,70,90,60,20,";
    // Width and height stay 0 and the shape is in the script, as points relative to the start: a
    // third of the way, about two thirds, and the end. The middle one is 0.6666 of the drag, 30 *
    // 0.6666 = 19.998 and 60 * 0.6666 = 39.996, so it is not exactly 20,40.
    QTest::newRow("curve by (30, 60)") << 17 << QPointF(500, 100) << QPointF(530, 160) << false
                                       << "polyline,500,100,0,0,##PATH##10,20#19.998,39.996#30,60#";
    // Start and end are the same, so the drag amounts to a press and release on one spot.
    QTest::newRow("point") << 14 << QPointF(600, 500) << QPointF(600, 500) << false << "point,600,500,0,0,";
}

void TestDrawWindow::shapes()
{
    QFETCH(int, tool);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, shift);
    QFETCH(QString, row);
    const int before = lastItemId();
    window->graphicsToolBarObj->selectTool(tool);
    QVERIFY2(dragBetween(from, to, shift), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(lastItemId() > before, QStringLiteral("last id %1").arg(lastItemId()));
    // In SQL a null joined with || makes the whole text null, hence the coalesce around script.
    QCOMPARE(savedRows(QStringLiteral("select type || ',' || left || ',' || top || ',' || width || ',' || height "
                                      "|| ',' || coalesce(script, '') from items where id = %1;")
                           .arg(lastItemId())),
             row);
}

// --- polygons

void TestDrawWindow::polygon()
{
    const int before = lastItemId();
    window->graphicsToolBarObj->selectTool(13);
    for (const QPointF &at : {QPointF(200, 450), QPointF(300, 450), QPointF(300, 520)})
        QVERIFY2(clickAt(at), qPrintable(lastXdoError));
    // One unit beside the first corner is near enough to close the shape. The closing click adds
    // no corner: the region below holds three points and the type is poly.
    QVERIFY2(clickAt(QPointF(201, 451)), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(lastItemId() > before, QStringLiteral("last id %1").arg(lastItemId()));
    // Closing the polygon also puts the tool back to 0.
    QCOMPARE(window->graphicsToolBarObj->tool(), 0);
    QCOMPARE(savedRows(QStringLiteral("select type || ' ' || region from items where id = %1;").arg(lastItemId())),
             QStringLiteral("poly 200,450;300,450;300,520"));
}

void TestDrawWindow::polyline()
{
    const int before = lastItemId();
    window->graphicsToolBarObj->selectTool(13);
    for (const QPointF &at : {QPointF(450, 450), QPointF(550, 480)})
        QVERIFY2(clickAt(at), qPrintable(lastXdoError));
    // Here no click returns to the start; choosing tool 0 ends the open line, which is saved as
    // polyline with its two points.
    window->graphicsToolBarObj->selectTool(0);
    VQ_WAIT_VERIFY(lastItemId() > before, QStringLiteral("last id %1").arg(lastItemId()));
    QCOMPARE(savedRows(QStringLiteral("select type || ' ' || region from items where id = %1;").arg(lastItemId())),
             QStringLiteral("polyline 450,450;550,480"));
}

// --- text

void TestDrawWindow::textBox()
{
    const int before = lastItemId();
    window->graphicsToolBarObj->selectTool(2);
    // Dragged from the lower right to the upper left, so the saved box has to be turned round:
    // left 50, top 100, width 200 - 50 = 150, height 150 - 100 = 50.
    QVERIFY2(dragBetween(QPointF(200, 150), QPointF(50, 100), false), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(lastItemId() > before, QStringLiteral("last id %1").arg(lastItemId()));
    // The new note must have the keyboard focus by itself, without another click.
    QGraphicsItem *focus = window->varnelScene()->focusItem();
    auto *note = dynamic_cast<vq::FileItem *>(focus);
    QVERIFY(note);
    QCOMPARE(note->id, lastItemId());
    // While the note is open for typing the keys are its own; a click on an
    // empty place ends the typing and Ctrl+S saves again.
    QVERIFY2(clickAt(QPointF(700, 560)), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(!window->varnelScene()->focusItem(), QStringLiteral("focus still on the note"));
    QCOMPARE(savedRows(QStringLiteral("select type || ',' || left || ',' || top || ',' || width || ',' || height "
                                      "from items where id = %1;")
                           .arg(lastItemId())),
             QStringLiteral("note,50,100,150,50"));
}

// --- keys and wheel

void TestDrawWindow::shiftRightMovesAndSaves()
{
    vq::FileItem record;
    record.FileItem::type = QStringLiteral("rect");
    record.left = 600;
    record.top = 200;
    record.width = 80;
    record.height = 40;
    record.layer = 3;
    record.visible = true;
    record.penWidth = 1;
    // The row goes in through the title and not through a drawing tool, so the page is shown again
    // before the click needs the item in the scene.
    const int id = title->insertRectRow(record, 1);
    QVERIFY(id > 0);
    title->showActPage();
    QCoreApplication::processEvents();
    // The middle of the rectangle: 600 + 80 / 2 and 200 + 40 / 2.
    QVERIFY2(clickAt(QPointF(640, 220)), qPrintable(lastXdoError));
    QGraphicsItem *item = window->varnelScene()->getItemById(id);
    QVERIFY(item);
    // The key press acts on the selection, so it waits until the click has selected the rectangle.
    VQ_WAIT_VERIFY(item->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("shift+Right")}), qPrintable(lastXdoError));
    // One Shift+Right is a step of 10: left goes from 600 to 610 and top stays at 200.
    VQ_WAIT_COMPARE(item->pos().x(), 610.0);
    QCOMPARE(savedRows(QStringLiteral("select left || ',' || top from items where id = %1;").arg(id)),
             QStringLiteral("610,200"));
}

void TestDrawWindow::wheelTurnsFittingPage()
{
    // Zoomed out until the whole page is in view: no scroll bar takes the wheel.
    vq::VarnelView *view = window->view();
    for (int step = 0; step < 6 && (view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible());
         ++step) {
        window->on_actionZoomOut_triggered();
        // The scroll bars are shown or hidden as events are handled, so the loop condition needs
        // this before it looks at them again. If six steps are not enough, the check after the
        // loop fails.
        QCoreApplication::processEvents();
    }
    QVERIFY(!view->horizontalScrollBar()->isVisible() && !view->verticalScrollBar()->isVisible());
    QCOMPARE(title->activePageId(), 1);
    // Button 5 is one notch of the wheel downwards, which turns from page 1 to page 2.
    QVERIFY2(xdo(moveTo(QPointF(400, 300)) << QStringLiteral("click") << QStringLiteral("5")),
             qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(title->activePageId(), 2);
}

// --- region snapshot

void TestDrawWindow::backToMainWindow()
{
    // Hidden top-level windows are left alone; only visible ones could keep the keyboard from the
    // main window.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *other : windows) {
        if (other != window && other->isVisible() && other->isWindow())
            other->close();
    }
    // xdotool's Ctrl+S goes to whichever window has the focus, so savedRows works only once the
    // main window is active again.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
}

void TestDrawWindow::regionSnapshot()
{
    // The same region is taken twice: the second picture must get the next number and not replace
    // the first.
    for (const QString &name : {QStringLiteral("snap_image-0000.png"), QStringLiteral("snap_image-0001.png")}) {
        const int before = lastItemId();
        // Chosen again in each round, because taking a snapshot puts the tool back to 0.
        window->graphicsToolBarObj->selectTool(16);
        QVERIFY2(dragBetween(QPointF(100, 100), QPointF(300, 200), false), qPrintable(lastXdoError));
        VQ_WAIT_VERIFY(lastItemId() > before, QStringLiteral("last id %1").arg(lastItemId()));
        QCOMPARE(window->graphicsToolBarObj->tool(), 0);
        // The new icon shows its picture at once; that window goes again.
        backToMainWindow();
        const QString path = dir->path() + QStringLiteral("/images/user_images/") + name;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // The file must also decode as a picture; an empty or broken file would pass the check for
        // existence.
        QVERIFY(!QImage(path).isNull());
        // The saved src is relative to the title's folder, while the path checked above is the
        // full one.
        QCOMPARE(savedRows(QStringLiteral("select type || ',' || src || ',' || prev_img from items where id = %1;")
                               .arg(lastItemId())),
                 QStringLiteral("image,images/user_images/%1,Y").arg(name));
    }
}

// --- the context menu

QPoint TestDrawWindow::globalOfAction(QMenu *menu, const QString &text) const
{
    // The text must match in full, dots included. The menu has to be open, since the geometry is
    // turned into a place on the screen; with no such entry the result is (-1, -1).
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return menu->mapToGlobal(menu->actionGeometry(action).center());
    }
    return QPoint(-1, -1);
}

void TestDrawWindow::noteThroughContextMenu()
{
    vq::VarnelScene *scene = window->varnelScene();
    const int before = lastItemId();
    // Queued before the right click, because the editor opens while the test is still busy with
    // the menus. 1 and 0 are the values of QDialog::Accepted and Rejected, so only the note editor
    // is confirmed.
    answerer->pushDialog([](QWidget *dialog) {
        return dialog->metaObject()->className() == QByteArray("vq::HtmlEdit") ? 1 : 0;
    });
    // The menus run their own event loops: the steps through them come from
    // a timer that those loops serve.
    int step = 0;
    // Keeps a timer tick that arrives while xdo() is still at work from doing the same step twice.
    bool busy = false;
    QString seen = QStringLiteral("no menu yet");
    // Declared after the variables its handler uses by reference, so when a failed check leaves
    // the function early the timer is gone before they are.
    QTimer driver;
    driver.setInterval(50);
    connect(&driver, &QTimer::timeout, this, [&]() {
        if (busy)
            return;
        busy = true;
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Keeps the last menu seen, so the failure message can tell how far the steps got.
        seen = popup ? popup->title() + QStringLiteral(" open at step ") + QString::number(step) : seen;
        // Each step waits for its own menu to be the active popup and counts as done only when
        // xdotool succeeded; otherwise the next tick tries again.
        if (step == 0 && popup && popup == scene->insertMenu && popup->isVisible()) {
            const QPoint at = globalOfAction(popup, QStringLiteral("Vložit"));
            if (xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}))
                step = 1;
        } else if (step == 1 && popup && popup == scene->menuInsert && popup->isVisible()) {
            const QPoint at = globalOfAction(popup, QStringLiteral("Poznámku..."));
            // Along the entry first, so that the sub-menu stays open.
            if (xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x() - 20),
                     QString::number(at.y()), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                     QStringLiteral("1")}))
                step = 2;
        }
        busy = false;
    });
    driver.start();
    QVERIFY2(clickAt(QPointF(250, 250), 3), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(lastItemId() > before, QStringLiteral("%1; last xdotool problem: %2").arg(seen, lastXdoError));
    driver.stop();
    // An open menu would take the Ctrl+S that savedRows sends.
    VQ_WAIT_VERIFY(!QApplication::activePopupWidget(), QStringLiteral("a menu is still open"));
    // The scene remembers the place of the right click, not that of the later click on the menu
    // entry, and the note's left and top come from there.
    QCOMPARE(QPoint(scene->insertX, scene->insertY), QPoint(250, 250));
    QCOMPARE(savedRows(QStringLiteral("select type || ',' || left || ',' || top || ',' || width || ',' || height "
                                      "from items where id = %1;")
                           .arg(lastItemId())),
             QStringLiteral("note,250,250,32,32"));
}

// --- the picture of a jump's target page

void TestDrawWindow::jumpPreview()
{
    QImage target(400, 200, QImage::Format_ARGB32);
    target.fill(QColor(220, 0, 0));
    // Page 2 gets a plain red picture that can be recognised on the screen; the jump's src "2"
    // leads to that page.
    QVERIFY(title->setPagePreview(2, QPixmap::fromImage(target)));
    vq::FileItem record;
    record.FileItem::type = QStringLiteral("jump");
    record.src = QStringLiteral("2");
    record.left = 400;
    record.top = 300;
    record.width = 32;
    record.height = 32;
    record.layer = 112;
    record.visible = true;
    const int id = title->insertItem(record, 1);
    QVERIFY(id > 0);
    title->showActPage();
    QCoreApplication::processEvents();
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(dynamic_cast<vq::JumpItem *>(scene->getItemById(id)));

    // Resting on the jump: its target page's picture beside the pointer.
    QVERIFY2(xdo(moveTo(QPointF(410, 310))), qPrintable(lastXdoError));
    // Both points lie inside the jump, which covers 400 to 432 across and 300 to 332 down, so the
    // pointer moves over it and then rests.
    QVERIFY2(xdo(moveTo(QPointF(416, 316))), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(scene->previewPopupLabel() && scene->previewPopupLabel()->isVisible(),
                   QStringLiteral("target %1, ord %2").arg(scene->previewTargetItem()).arg(scene->previewTargetOrd()));
    // A QPointer turns null when the label is deleted, which lets the end of the test tell a
    // removed label from a hidden one.
    QPointer<QLabel> popup = scene->previewPopupLabel();
    // The 400 by 200 picture is scaled by 0.3 with its proportions kept: 120 by 60.
    QCOMPARE(popup->pixmap(Qt::ReturnByValue).size(), QSize(120, 60));
    const QPoint pointer = globalOf(QPointF(416, 316));
    const QRect shown(popup->pos(), popup->size());
    // The label may reach at most 120 pixels to the left of the pointer and 80 above it; there is
    // no limit to the right or below.
    QVERIFY2(shown.left() >= pointer.x() - 120 && shown.top() >= pointer.y() - 80,
             qPrintable(QStringLiteral("%1,%2 for the pointer at %3,%4")
                            .arg(shown.x()).arg(shown.y()).arg(pointer.x()).arg(pointer.y())));
    QImage screen;
    const QPoint middle = shown.center();
    // A new screenshot is taken on each poll, as the label may be painted a little after it counts
    // as visible. The colour is read from the real screen, so a label covered by another window
    // fails too. The limits leave room around the fill of 220, 0, 0, and the null check comes
    // first so that no pixel is read from a missing picture.
    VQ_WAIT_VERIFY((screen = vqtest::rootScreenShot(dir->path() + QStringLiteral("/screen.png"))).isNull() == false
                       && screen.pixelColor(middle).red() > 180 && screen.pixelColor(middle).green() < 60,
                   QStringLiteral("screen %1 at %2,%3")
                       .arg(screen.isNull() ? QStringLiteral("not taken") : screen.pixelColor(middle).name())
                       .arg(middle.x())
                       .arg(middle.y()));

    // Leaving the jump removes it.
    QVERIFY2(xdo(moveTo(QPointF(700, 560))), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(popup.isNull(), QStringLiteral("the picture is still shown"));
    QVERIFY(!scene->previewPopupLabel());
}

// Creates the QApplication before the test object, so initTestCase can already ask for the
// platform name. The moc file is included below because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(TestDrawWindow)
#include "tst_drawwindow_xvfb.moc"
