// Turning and reshaping items in the real main window on a real X display,
// driven the way a user drives it: pointer and keys from xdotool as X
// events, the rows read back with the sqlite3 tool after the save.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/ArcItem.h"
#include "items/PolyItem.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "titledb/TitleContext.h"
#include "tools/QuickPanel.h"
#include "scene/Rack.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGraphicsLineItem>
#include <QSqlQuery>
#include <QStatusBar>
#include <QtMath>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

// A single title file is built and saved once, shown in the window at 100 percent, and then shared
// by the cases, each of which changes rows of its own, so a turned or resized item does not
// disturb a later case. A case looks up its scene item by row id, selects it, and sends press,
// moves and release through xdotool at screen points that globalOf works out. It then waits for
// the scene to follow, because the X events arrive through the event loop. Last, savedRow saves
// from the window and reads the row back from the file.
class TestReshapeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void turnRectangleByBracket_data();
    void turnRectangleByBracket();
    void turnLineByEndInGeometryMode();
    void shiftVertexDragInsertsVertex();
    void arcEndDraggedRoundBelow();
    void vertexDroppedOnQuickPanel_data();
    void vertexDroppedOnQuickPanel();
    void pictureWithTextLayer();
    void groupRightHandle_data();
    void groupRightHandle();

private:
    int addRow(const QString &type, const QRect &box, const QString &region = QString());
    bool xdo(const QStringList &args);
    QPoint globalOf(const QPointF &scenePos) const;
    QStringList pointerPath(const QPointF &centre, const QPointF &from, double degrees) const;
    bool click(const QPointF &scenePos);
    QString statusText() const { return window->statusBar()->currentMessage(); }
    QString savedRow(int id, const QString &columns);
    QGraphicsItem *sceneItem(int id) const { return window->varnelScene()->getItemById(id); }
    template <class T>
    QList<T *> gripsOnScene() const;

    // Not reset in cleanupTestCase, so the folder is still there when the title inside it is
    // deleted; it goes with the test object.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // Null until initTestCase has passed the platform check, which is why cleanupTestCase tests it
    // before use.
    vq::MainWindow *window = nullptr;
    vq::VarnelFile *title = nullptr;
    // What vq::openTitle pointed at before the test title took its place; cleanupTestCase puts it
    // back.
    vq::VarnelFile *placeholderTitle = nullptr;
    // Filled through xdo, and shown by the checks that fail on an xdotool run.
    QString lastXdoError;
    // The ids are 0 until their row is inserted; initTestCase goes on only when they are above 0.
    int plainRectId = 0;
    int shiftRectId = 0;
    int lineId = 0;
    int polygonId = 0;
    int arcId = 0;
    // Two groups of two rectangles 100 by 50 side by side.
    QList<int> plainGroupIds;
    QList<int> ctrlGroupIds;
    int pictureId = 0;
    int layerId = 0;
    // Separate from polygonId, because that polygon has five points once the Shift drag is over,
    // and the removal cases need exactly four and three.
    int squareId = 0;
    int triangleId = 0;
};

// Inserts a row on page 1 and returns its id, or -1 when the second step fails. Rectangles and
// lines are complete after the insert. Other types go in as a rectangle first and are then turned
// into the wanted type by an SQL update that also sets the region text.
int TestReshapeWindow::addRow(const QString &type, const QRect &box, const QString &region)
{
    vq::FileItem record;
    record.FileItem::type = QStringLiteral("rect");
    record.left = box.x();
    record.top = box.y();
    record.width = box.width();
    record.height = box.height();
    record.layer = 3;
    record.visible = true;
    record.brushColor = QStringLiteral("#ffff0000");
    record.penColor = QStringLiteral("#ff000000");
    record.penWidth = 3;
    // For a line, width and height are the vector from the first end to the second: the box
    // 100,420,200,0 runs from (100, 420) to (300, 420).
    const int id = type == QLatin1String("line") ? title->insertLineRow(record, 1) : title->insertRectRow(record, 1);
    if (id > 0 && type != QLatin1String("rect") && type != QLatin1String("line")) {
        // Without a database argument the query runs on Qt's default connection, so the update
        // reaches the new row only as long as the title works on that same connection.
        QSqlQuery query;
        query.prepare(QStringLiteral("update items set type = ?, region = ?, brush_color = '' where id = ?"));
        query.addBindValue(type);
        query.addBindValue(region);
        query.addBindValue(id);
        if (!query.exec())
            return -1;
    }
    return id;
}

void TestReshapeWindow::initTestCase()
{
    // The variable being set at all is enough to skip, even when it names xcb. On another platform
    // plugin the X events from xdotool would not reach the window. After a skip both window and
    // title are still null.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    answerer.reset(new vqtest::ModalAnswerer);
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("tvary")));
    QVERIFY(dir->isValid());
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    window->graphicsToolBarObj->selectTool(0);

    vq::FileDocument doc;
    doc.name = QStringLiteral("Otáčení tvarů");
    doc.width = 800;
    doc.height = 600;
    {
        // The block ends the life of this object before the sqlite3 tool writes to the file and a
        // second VarnelFile opens it.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // Gives the page the fixed id 1, which the insert calls and setActivePage below use. The
    // statement has no where clause, so it counts on the new title having a single page.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1, ord = 1;")).ok);
    // Has to be read before vq::openTitle is overwritten three lines down, or there would be
    // nothing to put back at the end.
    placeholderTitle = vq::openTitle;
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    vq::titlecontext::setTitleWritable(true);
    QCOMPARE(title->setActivePage(1), 1);
    // The items start clear of each other, apart from the picture and its layer, so a click at the
    // middle of one cannot land on another. Moving a box here means checking its neighbours and
    // the coordinates written out in the cases.
    plainRectId = addRow(QStringLiteral("rect"), QRect(100, 100, 200, 100));
    shiftRectId = addRow(QStringLiteral("rect"), QRect(450, 100, 200, 100));
    lineId = addRow(QStringLiteral("line"), QRect(100, 420, 200, 0));
    // The region of a polygon is its points as x,y pairs joined by semicolons; the box stays
    // empty.
    polygonId = addRow(QStringLiteral("poly"), QRect(), QStringLiteral("400,300;500,300;500,360;400,360"));
    // For an arc the left and top are the centre, and the region is radius, start angle and span:
    // 60;0;90 runs from the right of the centre, counterclockwise, to the point straight above it
    // at (650, 390).
    arcId = addRow(QStringLiteral("arc"), QRect(650, 450, 0, 0), QStringLiteral("60;0;90"));
    QVERIFY(plainRectId > 0 && shiftRectId > 0 && lineId > 0 && polygonId > 0 && arcId > 0);
    {
        // A picture 120 by 80 with a text layer of the same box above it.
        dir->writePicture(QStringLiteral("images/modra.png"), 120, 80, 0x2040c0u);
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("web/vrstva"))));
        QFile page(dir->filePath(QStringLiteral("web/vrstva/index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Text</body></html>");
        page.close();
        // Lies beside the index.html that the web row names. pictureWithTextLayer requires that
        // the row appears in the scene as an SvgTextItem.
        QFile svg(dir->filePath(QStringLiteral("web/vrstva/SVGTEXT")));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                  "<text x=\"10\" y=\"40\">Popisek</text></svg>");
        svg.close();
        vq::FileItem record;
        record.FileItem::type = QStringLiteral("image");
        record.left = 100;
        record.top = 260;
        record.width = 120;
        record.height = 80;
        record.layer = 4;
        record.visible = true;
        record.src = QStringLiteral("images/modra.png");
        pictureId = title->insertImageRow(record, 1);
        // The record is used again on purpose: left, top, width, height and visible carry over
        // from the picture, so both rows start with the same box. Layer 5 puts the text over the
        // picture in layer 4.
        record.FileItem::type = QStringLiteral("web");
        record.layer = 5;
        record.src = QStringLiteral("web/vrstva/index.html");
        record.zoom = QStringLiteral("1:1");
        layerId = title->insertWebRow(record, 1);
        QVERIFY(pictureId > 0 && layerId > 0);
    }
    squareId = addRow(QStringLiteral("poly"), QRect(), QStringLiteral("10,10;90,10;90,60;10,60"));
    triangleId = addRow(QStringLiteral("poly"), QRect(), QStringLiteral("690,10;780,10;780,80"));
    QVERIFY(squareId > 0 && triangleId > 0);
    // The second rectangle starts where the first ends, 300 + 100 = 400, so the group is 200 wide
    // without a gap; the expected rows of groupRightHandle are worked out from that.
    plainGroupIds = {addRow(QStringLiteral("rect"), QRect(300, 470, 100, 50)),
                     addRow(QStringLiteral("rect"), QRect(400, 470, 100, 50))};
    ctrlGroupIds = {addRow(QStringLiteral("rect"), QRect(100, 540, 100, 50)),
                    addRow(QStringLiteral("rect"), QRect(200, 540, 100, 50))};
    for (int i = 0; i < 2; ++i) {
        // Rows with the same group number appear in the scene under one parent item, which
        // groupRightHandle reaches through parentItem().
        title->setItemGroup(plainGroupIds.at(i), 1);
        title->setItemGroup(ctrlGroupIds.at(i), 2);
    }
    QVERIFY(title->commitChanges());

    // Large enough for the page of 800 by 600 to be in view at 100 percent; xdotool can only press
    // on points that are really on the screen.
    window->setGeometry(0, 0, 1400, 1100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    window->activateWindow();
    // The Ctrl+S of savedRow is sent as a key press without a target window, so this window must
    // have the focus.
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    QCOMPARE(title->setActivePage(1), 1);
    title->showActPage();
    QCoreApplication::processEvents();
    for (int id : {plainRectId, shiftRectId, lineId, polygonId, arcId})
        QVERIFY2(sceneItem(id), qPrintable(QStringLiteral("item %1 is not on the page").arg(id)));
    window->on_actionZoom100_triggered();
    QCoreApplication::processEvents();
    // At scale 1 a scene unit is one screen pixel. The grip offsets and drag lengths in the cases
    // are given in scene units and rely on this.
    QCOMPARE(window->view()->transform().m11(), 1.0);
    // Parks the pointer away from the items, and shows early that xdotool can run at all.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("5"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
}

// Runs after a skipped or failed initTestCase too, hence the null checks. The order matters: the
// scene is emptied first, then vq::openTitle is pointed back, and only then is the title deleted,
// so neither the scene nor the global pointer refers to a dead title.
void TestReshapeWindow::cleanupTestCase()
{
    if (window) {
        // A failure in the middle of turnLineByEndInGeometryMode leaves the mode switched on,
        // since its last trigger is not reached.
        if (QAction *geometry = window->findChild<QAction *>(QStringLiteral("actionGeomMode")))
            geometry->setChecked(false);
        window->hide();
    }
    if (title) {
        if (window->varnelScene())
            window->varnelScene()->clear();
        vq::openTitle = placeholderTitle;
        delete title;
        title = nullptr;
    }
    answerer.reset();
}

void TestReshapeWindow::init()
{
    // Every case starts with nothing selected and no key held.
    xdo({QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("mousemove"), QStringLiteral("--sync"),
         QStringLiteral("5"), QStringLiteral("5")});
    // A selection left from the case before would keep its handles in the scene, and the counts
    // taken with gripsOnScene would include them.
    window->varnelScene()->clearSelection();
    QCoreApplication::processEvents();
}

bool TestReshapeWindow::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

// Goes through the viewport, not the view, because mapFromScene returns viewport coordinates; the
// view's own frame would shift the result. The point is rounded to whole pixels, which is why
// several cases compare with a tolerance.
QPoint TestReshapeWindow::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

// Pointer moves from a point round the centre by the angle (clockwise on
// screen), a few degrees a step, as a hand turns.
QStringList TestReshapeWindow::pointerPath(const QPointF &centre, const QPointF &from, double degrees) const
{
    QStringList args;
    // One step for each 5 degrees, but at least 4: 30 degrees give 6 steps, 143.13 give 28, and
    // -180 give 36, the sign being dropped for the count only.
    const int steps = qMax(4, int(std::fabs(degrees) / 5));
    for (int i = 1; i <= steps; ++i) {
        // Scene y grows downwards, so a positive angle turns clockwise on the screen. Each point
        // is worked out from the start, not from the point before, so rounding does not add up and
        // the last step is the full angle. Step 0 is left out because the pointer is already there
        // from the press.
        const QPoint p = globalOf(centre + QTransform().rotate(degrees * i / steps).map(from - centre));
        // With --sync xdotool waits until the pointer has moved, and the short sleep gives the
        // window time to handle the moves one by one.
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    return args;
}

// The result tells only that xdotool ran; whether the click selected anything is for the caller to
// wait for.
bool TestReshapeWindow::click(const QPointF &scenePos)
{
    const QPoint at = globalOf(scenePos);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

// Problems come back as text in angle brackets in place of the row, so the caller's comparison
// fails and prints the reason.
QString TestReshapeWindow::savedRow(int id, const QString &columns)
{
    // Ctrl+S in the window, then the file as the sqlite3 tool reads it.
    if (!xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}))
        return QStringLiteral("<%1>").arg(lastXdoError);
    const QString sql = QStringLiteral("select %1 from items where id = %2;").arg(columns).arg(id);
    QString seen;
    // After a drag the title counts as modified until Ctrl+S has been handled, so isModified()
    // falling to 0 is the sign that the row just read is the saved one. A further call in the same
    // case finds 0 already and reads what the first save wrote.
    const bool saved = vqtest::waitUntil([&]() {
        seen = vqtest::sqliteLines(dir->titlePath(), sql).join(QLatin1Char('|'));
        return title->isModified() == 0;
    });
    return saved ? seen : QStringLiteral("<not saved> ") + seen;
}

template <class T>
QList<T *> TestReshapeWindow::gripsOnScene() const
{
    QList<T *> found;
    // Goes through the whole scene, not just the selected item, so a count is right only when a
    // single item has handles. The cast also accepts classes derived from T.
    for (QGraphicsItem *item : window->varnelScene()->items()) {
        if (auto *grip = dynamic_cast<T *>(item))
            found.append(grip);
    }
    return found;
}

// A selected rectangle 200 by 100 turned by its top-right bracket: the
// status bar shows the angle during the drag; the row holds the whole angle
// and the same left and top.
void TestReshapeWindow::turnRectangleByBracket_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("row");
    // Stored angles run counterclockwise from 0 to 360: 30 clockwise is saved as 360 - 30 = 330.
    // In the second row the pointer turns by 40, Shift makes it 45, and 360 - 45 = 315 is saved.
    QTest::newRow("30 clockwise") << false << 30.0 << "330º" << "330,100,100";
    QTest::newRow("about 40 with Shift") << true << 40.0 << "315º" << "315,450,100";
}

void TestReshapeWindow::turnRectangleByBracket()
{
    QFETCH(bool, shift);
    QFETCH(double, degrees);
    QFETCH(QString, status);
    QFETCH(QString, row);
    const int id = shift ? shiftRectId : plainRectId;
    QGraphicsItem *rect = sceneItem(id);
    QVERIFY(rect);
    // Taken before the turn. The centre stays in place while the rectangle turns, so it serves as
    // the pivot of the pointer path.
    const QRectF box = rect->sceneBoundingRect();
    QVERIFY(click(box.center()));
    VQ_WAIT_VERIFY(rect->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    VQ_WAIT_COMPARE(gripsOnScene<vq::RotatorRack>().size(), 8);
    // The bar above the top edge at the right corner, clear of the corner's
    // resize handle.
    const QPointF grip(std::round(box.center().x()) + 90, std::round(box.center().y()) - 57);
    // For the first rectangle, centred on (200, 150), the point is (290, 93): 7 above the top edge
    // and 10 left of the corner. The check makes sure the press will meet the bracket and not the
    // resize handle next to it.
    QVERIFY(dynamic_cast<vq::RotatorRack *>(window->varnelScene()->itemAt(grip, window->view()->transform())));
    const QPoint at = globalOf(grip);
    QStringList press{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                      QString::number(at.y())};
    if (shift)
        press << QStringLiteral("keydown") << QStringLiteral("shift");
    press << QStringLiteral("mousedown") << QStringLiteral("1");
    // The mouse button stays down after this run, because the angle in the status bar has to be
    // read during the drag.
    QVERIFY2(xdo(press + pointerPath(box.center(), grip, degrees)), qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(statusText(), status);
    QStringList up{QStringLiteral("mouseup"), QStringLiteral("1")};
    if (shift)
        up << QStringLiteral("keyup") << QStringLiteral("shift");
    // Shift goes up after the button, so the drop still sees it held.
    QVERIFY2(xdo(up), qPrintable(lastXdoError));
    // The item's rotation is the stored angle negated: 330 in the row means rotation() is -330,
    // which looks the same as 30 clockwise.
    VQ_WAIT_COMPARE(qRound(rect->rotation()), -row.section(QLatin1Char(','), 0, 0).toInt());
    QCOMPARE(savedRow(id, QStringLiteral("angle || ',' || left || ',' || top")), row);
}

// Geometry mode on through its action: a line turned by its second end
// keeps its first; its row holds angle 0 and the signed vector to the
// second end.
void TestReshapeWindow::turnLineByEndInGeometryMode()
{
    QAction *geometry = window->findChild<QAction *>(QStringLiteral("actionGeomMode"));
    QVERIFY(geometry);
    // Triggering toggles the action, so it is done only when the mode is off.
    if (!geometry->isChecked())
        geometry->trigger();
    QVERIFY(vq::MainWindow::isGeomMode());
    auto *line = dynamic_cast<QGraphicsLineItem *>(sceneItem(lineId));
    QVERIFY(line);
    QVERIFY(click(QPointF(200, 420)));
    VQ_WAIT_VERIFY(line->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    VQ_WAIT_COMPARE(gripsOnScene<vq::RotatorRoundRack>().size(), 2);
    // Inside the round grip of the second end, beside its resize handle.
    const QPointF pivot(100, 420);
    const QPointF grip(300, 430);
    const QPoint at = globalOf(grip);
    // (200, 0) turned by 143.13 degrees clockwise is (-160, 120).
    const double degrees = qRadiansToDegrees(std::atan2(120.0, -160.0));
    // The pointer starts at the grip, (200, 10) from the pivot, and not at the line's end, (200,
    // 0). It is the angle travelled that turns the line, so both swing by the same 143.13 degrees.
    QVERIFY2(xdo(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("mousedown"), QStringLiteral("1")}
                 + pointerPath(pivot, grip, degrees) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    // In this mode the turn goes into the line's end points and not into the item's rotation.
    VQ_WAIT_COMPARE(line->rotation(), 0.0);
    QCOMPARE(line->mapToScene(line->line().p1()), pivot);
    const QPointF vector = line->line().p2() - line->line().p1();
    // Pointer positions are whole pixels, so the end may miss (-160, 120) slightly.
    QVERIFY2(QLineF(vector, QPointF(-160, 120)).length() < 4,
             qPrintable(QStringLiteral("%1,%2").arg(vector.x()).arg(vector.y())));
    // The expected row is built from the vector the scene really shows, so the file must agree
    // with it to the pixel although the drag itself is inexact.
    QCOMPARE(savedRow(lineId, QStringLiteral("angle || ',' || left || ',' || top || ',' || width || ',' || height")),
             QStringLiteral("0,100,420,%1,%2").arg(qRound(vector.x())).arg(qRound(vector.y())));
    geometry->trigger();
    QVERIFY(!vq::MainWindow::isGeomMode());
}

// A vertex of a four-point polygon dragged with Shift: a vertex more.
void TestReshapeWindow::shiftVertexDragInsertsVertex()
{
    auto *polygon = dynamic_cast<vq::PolyItem *>(sceneItem(polygonId));
    QVERIFY(polygon);
    QVERIFY(click(QPointF(450, 330)));
    VQ_WAIT_VERIFY(polygon->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    VQ_WAIT_COMPARE(gripsOnScene<vq::Rack>().size(), 4);
    const QPoint from = globalOf(QPointF(500, 360));
    const QPoint to = globalOf(QPointF(540, 400));
    // Shift is held before the press and until after the release. The stop halfway makes the drag
    // two moves instead of one jump.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("keydown"), QStringLiteral("shift"),
                  QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                  QString::number((from.x() + to.x()) / 2), QString::number((from.y() + to.y()) / 2),
                  QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(to.x()),
                  QString::number(to.y()), QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("keyup"),
                  QStringLiteral("shift")}),
             qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(polygon->polygon().size(), 5);
    // The old vertex 500,360 stays where it was, and the new one, 540,400, is placed before it in
    // the list.
    QCOMPARE(savedRow(polygonId, QStringLiteral("region")), QStringLiteral("400,300;500,300;540,400;500,360;400,360"));
}

// An arc with start 0 and span 90: its end handle dragged round through the
// left to below the centre stores a span of 270, not -90.
void TestReshapeWindow::arcEndDraggedRoundBelow()
{
    auto *arc = dynamic_cast<vq::ArcItem *>(sceneItem(arcId));
    QVERIFY(arc);
    const QPointF centre(650, 450);
    // Clicks on the curve itself, halfway along the span at 45 degrees, about (692, 408). The sine
    // is negated because scene y grows downwards.
    QVERIFY(click(centre + QPointF(60 * std::cos(M_PI / 4), -60 * std::sin(M_PI / 4))));
    VQ_WAIT_VERIFY(arc->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    const QPointF end = arc->sceneEndPoint();
    QVERIFY(QLineF(end, QPointF(650, 390)).length() < 1e-6);
    const QPoint at = globalOf(end);
    // The negative angle leads the pointer counterclockwise from the top, past the left side, to
    // (650, 510) below the centre: 90 + 180 = 270.
    QVERIFY2(xdo(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("mousedown"), QStringLiteral("1")}
                 + pointerPath(centre, end, -180) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(std::fabs(arc->spanAngle - 270) < 2, QStringLiteral("span %1").arg(arc->spanAngle));
    // Uses the span the item ended with, since the drag may be off by up to 2 degrees.
    QCOMPARE(savedRow(arcId, QStringLiteral("region")), vq::ArcItem::arcText(60, 0, arc->spanAngle));
}

// A vertex released over the quick panel's main button is removed from a
// polygon of four points; a triangle keeps its three.
void TestReshapeWindow::vertexDroppedOnQuickPanel_data()
{
    QTest::addColumn<bool>("triangle");
    QTest::addColumn<QPointF>("vertex");
    QTest::addColumn<QString>("region");
    // The first point is the one dropped, and the other three must keep their order.
    QTest::newRow("four points") << false << QPointF(10, 10) << "90,10;90,60;10,60";
    QTest::newRow("triangle") << true << QPointF(780, 80) << "690,10;780,10;780,80";
}

void TestReshapeWindow::vertexDroppedOnQuickPanel()
{
    QFETCH(bool, triangle);
    QFETCH(QPointF, vertex);
    QFETCH(QString, region);
    // The panel's main button on the screen.
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("quickLaunchPanel"));
    QVERIFY(bar);
    bar->show();
    window->quickPanel->rebuild(title);
    QAction *main = window->quickPanel->panelActions().value(0);
    QVERIFY(main);
    // Inserting before a null action appends, so this works for an empty bar as well.
    if (!bar->actions().contains(main))
        bar->insertAction(bar->actions().value(0), main);
    // The main button is the first shown button of the panel's first action.
    QToolButton *button = nullptr;
    // Searches afresh on each poll, since the toolbar may show its button only after events have
    // run. The associated widgets include the toolbar itself, which the cast to QToolButton leaves
    // out.
    const auto findButton = [&]() {
        button = nullptr;
        for (QWidget *widget : main->associatedWidgets()) {
            auto *candidate = qobject_cast<QToolButton *>(widget);
            if (candidate && candidate->isVisible()) {
                button = candidate;
                break;
            }
        }
        return button != nullptr;
    };
    VQ_WAIT_VERIFY(findButton(), QStringLiteral("%1 widgets").arg(main->associatedWidgets().size()));

    const int id = triangle ? triangleId : squareId;
    auto *polygon = dynamic_cast<vq::PolyItem *>(sceneItem(id));
    QVERIFY(polygon);
    // The middle of the triangle's box falls about on its slanted side from 690,10 to 780,80, so
    // there the click meets the outline and not the inside.
    QVERIFY(click(polygon->sceneBoundingRect().center()));
    VQ_WAIT_VERIFY(polygon->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    const QPoint from = globalOf(vertex);
    // Screen coordinates throughout, because the drag leaves the view and ends on a toolbar.
    const QPoint to = button->mapToGlobal(button->rect().center());
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 10; ++step) {
        const QPoint p = from + (to - from) * step / 10;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    // The button is let go whatever happens, so that later cases start free.
    struct Release
    {
        TestReshapeWindow *test;
        // A failed QVERIFY returns from the function at once, and the destructor runs on that way
        // out too. After a normal end it sends one more mouseup.
        ~Release() { test->xdo({QStringLiteral("mouseup"), QStringLiteral("1")}); }
    } release{this};
    QVERIFY2(xdo(args), qPrintable(lastXdoError));
    // The delete target lights up under the pointer for a polygon that may
    // lose a vertex.
    const QPolygonF seenPoints = polygon->mapToScene(polygon->polygon());
    const QRect buttonArea(button->mapToGlobal(QPoint(0, 0)), button->size());
    // A property that was never set reads as false, so for the triangle the wait is met as long as
    // nothing has lit the button.
    VQ_WAIT_VERIFY(button->property("deleteHover").toBool() == !triangle,
                   QStringLiteral("vertex at %1,%2, pointer %3,%4, button %5,%6 %7x%8, %9 points")
                       .arg(seenPoints.value(0).x()).arg(seenPoints.value(0).y()).arg(QCursor::pos().x()).arg(QCursor::pos().y())
                       .arg(buttonArea.x()).arg(buttonArea.y()).arg(buttonArea.width()).arg(buttonArea.height())
                       .arg(seenPoints.size()));
    QVERIFY2(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(lastXdoError));
    // Three is right for both rows: the square has lost one of four, the triangle has kept its
    // own.
    VQ_WAIT_COMPARE(polygon->polygon().size(), 3);
    QVERIFY(!button->property("deleteHover").toBool());
    if (triangle) {
        // The vertex was dragged, not removed: the drag moved it.
        QCOMPARE(savedRow(id, QStringLiteral("length(region) - length(replace(region, ';', ''))")), QStringLiteral("2"));
    } else {
        // Three points have two semicolons between them, which is what the other branch counts;
        // the triangle's new coordinates depend on where the button stands on the screen, so they
        // are not compared.
        QCOMPARE(savedRow(id, QStringLiteral("region")), region);
    }
}

// A picture with a text layer on it, resized by its bottom-right handle:
// both rows take the same whole-pixel size, the layer the picture's left and
// top, and the layer's zoom text is written again.
void TestReshapeWindow::pictureWithTextLayer()
{
    QGraphicsItem *picture = sceneItem(pictureId);
    QGraphicsItem *layer = sceneItem(layerId);
    QVERIFY(picture);
    QVERIFY2(dynamic_cast<vq::SvgTextItem *>(layer), "the text layer is no SVG text item");
    const QString zoomBefore = dynamic_cast<vq::SvgTextItem *>(layer)->zoom;
    // The layer lies over the picture; the picture is selected as from the
    // layer's context menu or the object list.
    window->varnelScene()->clearSelection();
    picture->setSelected(true);
    VQ_WAIT_COMPARE(gripsOnScene<vq::Rack>().size(), 8);
    // The picture's corner is at (100 + 120, 260 + 80) = (220, 340), and the handle hangs 3.5
    // outside it.
    const QPointF handle(223.5, 343.5);
    VQ_WAIT_VERIFY(dynamic_cast<vq::Rack *>(window->varnelScene()->itemAt(handle, window->view()->transform())),
                   QStringLiteral("no handle at the corner"));
    const QPoint from = globalOf(handle);
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 8; ++step) {
        // Eight steps of (5, 3.75) add up to (40, 30), which should bring the width from 120 to
        // about 160; the wait below asks for more than 150.
        const QPoint p = globalOf(handle + QPointF(5 * step, 3.75 * step));
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY2(xdo(args), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(picture->sceneBoundingRect().width() > 150, QStringLiteral("width %1").arg(picture->sceneBoundingRect().width()));
    const QString columns = QStringLiteral("left || ',' || top || ',' || width || ',' || height");
    const QString pictureRow = savedRow(pictureId, columns);
    QVERIFY2(pictureRow.startsWith(QLatin1String("100,260,")), qPrintable(pictureRow));
    // The layer was never selected or dragged, so an equal row shows that it followed the picture.
    QCOMPARE(savedRow(layerId, columns), pictureRow);
    const QString zoom = savedRow(layerId, QStringLiteral("zoom"));
    // Laid out at 120 wide, shown wider: a new scale pair.
    QVERIFY2(zoom != zoomBefore && zoom.contains(QLatin1Char(':')), qPrintable(zoomBefore + QStringLiteral(" to ") + zoom));
    QCOMPARE(layer->pos(), picture->pos());
}

// A group of two rectangles 100 by 50 side by side, its right handle
// dragged 100 to the right: both members become 150 wide, the second
// starting 150 right of the group's left edge; with Ctrl both grow by the
// whole 100 and keep their left edges.
void TestReshapeWindow::groupRightHandle_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The group grows from 200 to 300 wide, a factor of 1.5: each member becomes 150, and the
    // second starts at 300 + 150 = 450.
    QTest::newRow("plain") << false << "300,470,150,50" << "450,470,150,50";
    // With Ctrl each member grows from 100 to 200 with its left edge kept, so afterwards the two
    // overlap between 200 and 300.
    QTest::newRow("Ctrl") << true << "100,540,200,50" << "200,540,200,50";
}

void TestReshapeWindow::groupRightHandle()
{
    QFETCH(bool, ctrl);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QList<int> ids = ctrl ? ctrlGroupIds : plainGroupIds;
    QGraphicsItem *member = sceneItem(ids.first());
    QVERIFY(member);
    QGraphicsItem *group = member->parentItem();
    QVERIFY(group);
    const QRectF box = group->sceneBoundingRect();
    // The click lands on a member, but the selection goes to the group.
    QVERIFY(click(member->sceneBoundingRect().center()));
    VQ_WAIT_VERIFY(group->isSelected(), QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    // The click opened the group's detail window beside the group, as it
    // does for a user; it is closed before the handle is taken, as a user
    // would close it.
    for (const QPointer<QWidget> &detail : qAsConst(window->groupDetailWindows))
        if (detail)
            detail->close();
    // itemAt looks only at the scene and would find the handle even under another window, while a
    // real press would go to that window. So the list has to be empty before the drag.
    VQ_WAIT_VERIFY(window->groupDetailWindows.isEmpty(),
                   QStringLiteral("%1 group windows open").arg(window->groupDetailWindows.size()));
    // The right handle hangs from the middle of the right side.
    const QPointF handle(std::round(box.right()) + 3, std::round(box.center().y()));
    VQ_WAIT_VERIFY(dynamic_cast<vq::Rack *>(window->varnelScene()->itemAt(handle, window->view()->transform())),
                   QStringLiteral("no handle at %1,%2").arg(handle.x()).arg(handle.y()));
    const QPoint from = globalOf(handle);
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                     QString::number(from.y())};
    if (ctrl)
        args << QStringLiteral("keydown") << QStringLiteral("ctrl");
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 10 make the 100 from which the expected rows are worked out; y stays the
        // same.
        const QPoint p = globalOf(handle + QPointF(10 * step, 0));
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    if (ctrl)
        args << QStringLiteral("keyup") << QStringLiteral("ctrl");
    QVERIFY2(xdo(args), qPrintable(lastXdoError));
    // The bounding rectangle may be a little wider than the stored width because of the pen, so
    // the wait allows for that; the exact numbers are checked in the saved rows.
    VQ_WAIT_VERIFY(std::fabs(member->sceneBoundingRect().width() - (ctrl ? 200 : 150)) < 4,
                   QStringLiteral("width %1").arg(member->sceneBoundingRect().width()));
    const QString columns = QStringLiteral("left || ',' || top || ',' || width || ',' || height");
    QCOMPARE(savedRow(ids.at(0), columns), first);
    QCOMPARE(savedRow(ids.at(1), columns), second);
}

// Creates the QApplication before the test object, which widgets need. The moc include after it is
// required because a class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestReshapeWindow)
#include "tst_reshape_xvfb.moc"
