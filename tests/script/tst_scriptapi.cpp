// The operations of the script object "q" as page scripts call them: each
// case runs a script through the real host on a page of items made by the
// test, then asks the page through another run.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/SingleChoiceImageItem.h"
#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "net/Browser.h"
#include "scene/TransformHandles.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "tools/CustomButton.h"
#include "tools/Shield.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QNetworkRequest>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QLineEdit>
#include <QScrollBar>
#include <QGraphicsView>
#include <QMetaMethod>
#include <QSqlError>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

// Tests the operations of vq::ScriptFunc, the object page scripts know as q. init builds a new
// title with the same small page of rectangles for each case; a case then runs script text in a
// vq::ScriptHost or calls ScriptFunc directly, and reads the outcome through probe, the scene, the
// value store or the database. The store, the button places and the last dragged id are static and
// outlive a case, so cases set them first, compare differences or, like lastDropBeforeAnyDrop, run
// before the others. The last two tests inspect the meta-object of ScriptFunc and run no script.
class TstScriptApi : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lastDropBeforeAnyDrop();
    void operations_data();
    void operations();
    void lineRotation_data();
    void lineRotation();
    void layersSwitch();
    void groupPlacement_data();
    void groupPlacement();
    void actionGroupBuildsEmptyGroup();
    void scaleGroup_data();
    void scaleGroup();
    void rotateGroupLeavesHandlesAsFound_data();
    void rotateGroupLeavesHandlesAsFound();
    void editOpensImagesOnly_data();
    void editOpensImagesOnly();
    void dragStartsAtDragDistance_data();
    void dragStartsAtDragDistance();
    void pageHistoryReset();
    void floatingMenuAfterRun();
    void scrollToPageBottom();
    void textFieldKeepsTypedText();
    void pictureChoice_data();
    void pictureChoice();
    void valueStore();
    void itemStateSurvivesPageRebuild();
    void buttonPlaceEmptiedWithPage();
    void buttonPicture_data();
    void buttonPicture();
    void buttonPressedUntilHidden();
    void gotoPage_data();
    void gotoPage();
    void shield();
    void webFiles_data();
    void webFiles();
    void slotTable_data();
    void slotTable();
    void idTablesNameIntSlots();

private:
    // The row alone puts nothing on the page; build makes the item from it. Without the optional
    // arguments the item has an empty name, belongs to no group and is not hidden.
    void addRow(int id, int pageId, const QString &type, const QRect &box, int layer,
                const QString &name = QString(), int groupId = 0, bool hidden = false);
    QGraphicsItem *build(int id);
    QString probe(const QString &expression, int owner = 1);
};

// Qt Test calls this before each row of each test, so a case starts from freshly inserted rows and
// newly built items, whatever the case before it moved, hid or deleted.
void TstScriptApi::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Skripty"), 800, 600));
    showPage();
    QSqlQuery query;
    QVERIFY2(query.exec(QStringLiteral("insert into pages(id, doc_id, ord) values(2, 1, 2)")),
             qPrintable(query.lastError().text()));
    // Page 3 hangs below page 1 through master_id and sub. gotoPage uses it as a number that is
    // refused although a page has it.
    QVERIFY2(query.exec(QStringLiteral("insert into pages(id, doc_id, ord, master_id, sub) values(3, 1, 3, 1, 'a')")),
             qPrintable(query.lastError().text()));
    // The two pages came in through plain SQL, behind the title's back, so its list of pages is
    // read again before a case asks for them.
    title->reloadPageCache();
    // Positions the cases count on: item 1 covers x 10 to 110 and y 20 to 70. Item 8 starts at x
    // 108 and so shares a strip two pixels wide with it, item 9 overlaps it by 60 x 40, and item 2
    // lies apart. Items 11 and 12 form group 20, which covers x 100 to 140 and y 50 to 70.
    addRow(1, 1, QStringLiteral("rect"), QRect(10, 20, 100, 50), 3);
    addRow(2, 1, QStringLiteral("rect"), QRect(200, 20, 100, 50), 4, QStringLiteral("druhý"));
    addRow(3, 1, QStringLiteral("rect"), QRect(400, 20, 50, 50), 5, QString(), 0, true);
    addRow(4, 2, QStringLiteral("rect"), QRect(500, 20, 50, 50), 6);
    addRow(8, 1, QStringLiteral("rect"), QRect(108, 20, 100, 50), 7);
    addRow(9, 1, QStringLiteral("rect"), QRect(50, 30, 100, 50), 8);
    addRow(11, 1, QStringLiteral("rect"), QRect(100, 50, 20, 20), 9, QString(), 20);
    addRow(12, 1, QStringLiteral("rect"), QRect(130, 60, 10, 10), 9, QString(), 20);
    // Group 21 gets a row but no items, which is the case actionGroupBuildsEmptyGroup needs.
    QVERIFY2(query.exec(QStringLiteral("insert into item_groups(id, layer) values(20, 9), (21, 9)")),
             qPrintable(query.lastError().text()));
    // Items 3 and 4 stay rows without a scene item: 3 is hidden and 4 belongs to page 2. The cases
    // for q.show and q.showAt rely on that, since there the script has to build the item itself.
    for (const int id : {1, 2, 8, 9, 11, 12})
        QVERIFY(build(id));
}

void TstScriptApi::cleanup()
{
    // Items that scripts hid are deleted from the event loop.
    QCoreApplication::sendPostedEvents();
    // Done before closeTitle, while the scene and the title that the queued calls refer to still
    // exist.
    QCoreApplication::processEvents();
    closeTitle();
}

void TstScriptApi::addRow(int id, int pageId, const QString &type, const QRect &box, int layer,
                          const QString &name, int groupId, bool hidden)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, name, "
                                 "group_id, hidden) values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Bound in the order of the column list. A groupId of 0 becomes a null QVariant, so the column
    // holds null and not a group numbered 0.
    for (const QVariant &value : QVariantList{id, pageId, type, box.left(), box.top(), box.width(), box.height(),
                                              layer, name, groupId > 0 ? QVariant(groupId) : QVariant(),
                                              hidden ? 1 : 0})
        query.addBindValue(value);
    // A failing QVERIFY2 marks the test as failed but returns from this helper alone; the caller
    // goes on without the row.
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

// Reads the row from the database again on each call. An item built a second time therefore has
// the stored place and layer, not what a script did to the first one; several tests use this to
// show that an operation saved nothing. Callers check the result for null.
QGraphicsItem *TstScriptApi::build(int id)
{
    return title->createSceneItem(scene, vq::VarnelFile::getItem(id));
}

// The value of the expression in a run of its own.
QString TstScriptApi::probe(const QString &expression, int owner)
{
    // The host is new, so JavaScript variables of an earlier run are gone and the expression sees
    // just what outlives a run: the items on the page and the static state of ScriptFunc. toString
    // turns numbers and booleans into text, for example 40.5 into "40.5", which lets the tables
    // hold their answers as strings.
    vq::ScriptHost host(owner);
    return host.page()->mainFrame()->evaluateJavaScript(expression).toString();
}

void TstScriptApi::lastDropBeforeAnyDrop()
{
    // The id -1 stands for nothing dropped or dragged yet, and isLastDropId(-1) agrees with that.
    // The slot is declared first and so runs first: dragStartsAtDragDistance writes the static
    // lastDragId, and after it this start value could no longer be seen.
    QCOMPARE(probe(QStringLiteral("q.isLastDropId(-1) + ',' + q.getLastDragId()")), QStringLiteral("true,-1"));
}

// Each row names the owner of the run, a script to carry out, an expression asked afterwards in a
// second run, and the text that expression must give. Rows with an empty script ask about the page
// as init built it. Where several values are asked at once, they are joined with commas into one
// answer.
void TstScriptApi::operations_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");

    QTest::newRow("markers give their argument") << 1 << "" << "q.itemId(17) + ',' + q.groupId(3)" << "17,3";
    QTest::newRow("id of the run") << 42 << "" << "q.id()" << "42";
    // What a script gets for an unknown id: 0 for place and size, -1 for the snap mark and for a
    // name that is not found, false for the yes or no questions. isOverItem(1, 999) shows that one
    // missing item of the two is enough for false.
    QTest::newRow("ids that name nothing")
        << 1 << ""
        << "[q.getX(999), q.getY(999), q.getWidth(999), q.getHeight(999), q.getSnapMark(999), q.isVisible(999),"
           " q.isLayer(999, 0), q.getIdByName('nic'), q.isOverItem(1, 999), q.isGroupVisible(99),"
           " q.getSingleChoiceImageValue(1)].join()"
        << "0,0,0,0,-1,false,false,-1,false,false,false";
    QTest::newRow("name lookup is exact") << 1 << "" << "q.getIdByName('druhý') + ',' + q.getIdByName('Druhý')"
                                          << "2,-1";
    // move adds to the place: 10 + 5 = 15 and 20 - 5 = 15. pos in the next row sets it outright
    // and keeps fractions, so 40.5 comes back as 40.5.
    QTest::newRow("move") << 1 << "q.move(1, 5, -5);" << "q.getX(1) + ',' + q.getY(1)" << "15,15";
    QTest::newRow("pos") << 1 << "q.pos(1, 40.5, 30);" << "q.getX(1) + ',' + q.getY(1)" << "40.5,30";
    // A hidden item is taken off the page and not just made invisible, so getX answers 0 as it
    // does for an unknown id.
    QTest::newRow("hide takes the item off the page") << 1 << "q.hide(2);" << "q.isVisible(2) + ',' + q.getX(2)"
                                                      << "false,0";
    // The move to x 201 is lost: hide drops the item, and show builds it from its row, where left
    // is still 200.
    QTest::newRow("hide then show builds the row again")
        << 1 << "q.move(2, 1, 1); q.hide(2); q.show(2);" << "q.isVisible(2) + ',' + q.getX(2)" << "true,200";
    QTest::newRow("show of a hidden row") << 1 << "q.show(3);" << "q.isVisible(3)" << "true";
    QTest::newRow("show of another page's item") << 1 << "q.show(4);" << "q.isVisible(4) + ',' + q.getX(4)"
                                                 << "true,500";
    // The place comes from the call, 5 and 6, but the width stays the row's 50 and does not become
    // the 30 that was passed.
    QTest::newRow("showAt of a rectangle") << 1 << "q.showAt(3, 5, 6, 30, 40);"
                                           << "[q.isVisible(3), q.getX(3), q.getY(3), q.getWidth(3)].join()"
                                           << "true,5,6,50";
    // getWidth and getHeight leave the scale factor out: after a scale by 2 the item still answers
    // 100 x 50.
    QTest::newRow("scale keeps the row's size") << 1 << "q.scale(1, 2);" << "q.getWidth(1) + ',' + q.getHeight(1)"
                                                << "100,50";
    // Item 1 ends at x 110 and item 8 starts at x 108. An overlap this thin counts as not over,
    // while the 60 x 40 shared with item 9 two rows below does count.
    QTest::newRow("overlap of two pixels is not over") << 1 << "" << "q.isOverItem(1, 8)" << "false";
    QTest::newRow("apart is not over") << 1 << "" << "q.isOverItem(1, 2)" << "false";
    QTest::newRow("overlapping items") << 1 << "" << "q.isOverItem(1, 9)" << "true";
    // The rectangle from (0, 0) to (15, 25) covers a 5 x 5 corner of item 1, which starts at (10,
    // 20). The one in the next row ends at (5, 5) and does not reach it.
    QTest::newRow("rectangle over the item") << 1 << "" << "q.isOverRect(1, 0, 0, 15, 25)" << "true";
    QTest::newRow("rectangle beside the item") << 1 << "" << "q.isOverRect(1, 0, 0, 5, 5)" << "false";
    QTest::newRow("layer") << 1 << "q.setLayer(1, 12);" << "q.isLayer(1, 12) + ',' + q.isLayer(1, 3)"
                           << "true,false";
    // Item 1 is on the page and item 3 is not; afterwards it is the other way round, with item 3
    // built from its hidden row.
    QTest::newRow("visibility swapped with a hidden row") << 1 << "q.switchVisibility(1, 3);"
                                                          << "q.isVisible(1) + ',' + q.isVisible(3)"
                                                          << "false,true";
    QTest::newRow("snap mark") << 1 << "q.setSnapMark(1, 7);" << "q.getSnapMark(1)" << "7";
    QTest::newRow("saved state comes back")
        << 1 << "q.saveItemState(1); q.pos(1, 0, 0); q.setLayer(1, 99); q.rotate(1, 30); q.restoreItemState(1);"
        << "[q.getX(1), q.getY(1), q.isLayer(1, 3)].join()" << "10,20,true";
    // Restoring does not use the saved state up: the second restore brings x back from 0 to 10
    // just as the first did.
    QTest::newRow("state restored twice")
        << 1 << "q.saveItemState(1); q.pos(1, 0, 0); q.restoreItemState(1); q.pos(1, 0, 0); q.restoreItemState(1);"
        << "q.getX(1)" << "10";
    QTest::newRow("deleted state restores nothing")
        << 1 << "q.saveItemState(1); q.deleteItemState(1); q.pos(1, 0, 0); q.restoreItemState(1);" << "q.getX(1)"
        << "0";
    // Traced: x 10 is saved, the item goes to 0 and is hidden. The second save finds no item and
    // has to leave the first state alone. show builds the item again, pos puts it at 3, and the
    // restore gives 10. Had the second save removed the state, the answer would be 3.
    QTest::newRow("saving a missing item keeps the saved state")
        << 1 << "q.saveItemState(1); q.pos(1, 0, 0); q.hide(1); q.saveItemState(1); q.show(1); q.pos(1, 3, 3);"
                " q.restoreItemState(1);"
        << "q.getX(1)" << "10";
    QTest::newRow("hidden group") << 1 << "q.hideGroup(20);" << "q.isGroupVisible(20) + ',' + q.isVisible(11)"
                                  << "false,false";
    QTest::newRow("group shown again") << 1 << "q.hideGroup(20); q.showGroup(20);" << "q.isGroupVisible(20)"
                                       << "true";
    // getX and getY answer in page coordinates for an item inside a group too: item 11 goes from
    // (100, 50) to (110, 55) although it was the group that moved.
    QTest::newRow("group moved") << 1 << "q.moveGroup(20, 10, 5);" << "q.getX(11) + ',' + q.getY(11)" << "110,55";
    // The bare word exit, without parentheses, stops the run. The first move gives 15; had the
    // second one run as well, x would be 20.
    QTest::newRow("exit; ends the script") << 1 << "q.move(1, 5, 0); exit; q.move(1, 5, 0);" << "q.getX(1)"
                                           << "15";
    QTest::newRow("a negative pause returns") << 1 << "q.sleep(-5); q.sleep(0); q.move(1, 1, 0);" << "q.getX(1)"
                                              << "11";
    QTest::newRow("active page by number") << 1 << "" << "q.gotoPage(1)" << "true";
    QTest::newRow("no page of the number") << 1 << "" << "q.gotoPage(99)" << "false";
    QTest::newRow("page reset from a click is not refused") << 1 << "q.resetActPage(true);" << "q.id()" << "1";
    // Buttons made by other cases have taken places already, so the row compares the two numbers
    // with each other: b - a is 1. The result goes through q.set, since a and b are gone once the
    // run ends and the question is asked in another one.
    QTest::newRow("two buttons take the next places")
        << 1 << "var a = q.showCustomButton(0, 0, 20, 20, 'A'); var b = q.showCustomButton(0, 0, 20, 20, ':/x');"
                " q.set('buttons', (b - a) + ',' + q.custButPressed(a));"
        << "q.get('buttons')" << "1,false";
    // Showing, hiding and asking a deleted button raises no error that would stop the script: the
    // last statement still runs and stores false.
    QTest::newRow("deleted button")
        << 1 << "var a = q.showCustomButton(0, 0, 20, 20, 'A'); q.deleteCustomButton(a); q.showCustomButton(a);"
                " q.hideCustomButton(a); q.set('deleted', '' + q.custButPressed(a));"
        << "q.get('deleted')" << "false";
    QTest::newRow("user of no login") << 1 << "" << "q.getUserRole() + ',' + q.isLoggedIn()" << "n,false";
    // The script part shows that such calls do not end the run. In the answers, join writes an
    // empty string for null or undefined, so the field after the last comma is what drawLine gave
    // back.
    QTest::newRow("operations not carried out answer failure")
        << 1 << "q.dice(); q.playAudio(1); q.animate(5, 100);"
        << "[q.copyNewImg(1, 0, 0, 5, 5), q.getActPgName(), q.getSingleChoiceValue(1), q.drawLine(0, 0, 1, 1,"
           " 'red', 1)].join()"
        << "-1,,false,";
}

void TstScriptApi::operations()
{
    QFETCH(int, owner);
    QFETCH(QString, script);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    {
        // The host lives in a block of its own and is destroyed before probe creates another one.
        // The answer thus comes from the page or the shared state and not from something the first
        // run still holds.
        vq::ScriptHost host(owner);
        host.run(script);
    }
    QCOMPARE(probe(question, owner), answer);
}

// The line turns about its middle. For (0, 0) to (10, 0) that is (5, 0); with y growing downwards,
// 90 degrees puts the start at (5, 5) and the end at (5, -5), counter-clockwise as seen on the
// screen. A line of length 0 has no direction to turn and must come back unchanged.
void TstScriptApi::lineRotation_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QLineF>("expected");
    QTest::newRow("upwards on the screen") << QLineF(0, 0, 10, 0) << 90.0 << QLineF(5, 5, 5, -5);
    QTest::newRow("back to front") << QLineF(0, 0, 10, 0) << 180.0 << QLineF(10, 0, 0, 0);
    QTest::newRow("length 0 stays") << QLineF(3, 3, 3, 3) << 90.0 << QLineF(3, 3, 3, 3);
}

void TstScriptApi::lineRotation()
{
    QFETCH(QLineF, line);
    QFETCH(double, angle);
    QFETCH(QLineF, expected);
    // The row carries an empty rectangle, because the geometry under test is given to the built
    // item below and not read from the row.
    addRow(30, 1, QStringLiteral("line"), QRect(), 10);
    auto *item = dynamic_cast<vq::LineItem *>(build(30));
    QVERIFY(item);
    // The item sits at the first point and its own line starts at (0, 0). Mapped to the scene,
    // both ends then give the line of the table again.
    item->setPos(line.p1());
    item->setLine(QLineF(QPointF(0, 0), line.p2() - line.p1()));
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.rotate(30, %1);").arg(angle));
    const QLineF shown(item->mapToScene(item->line().p1()), item->mapToScene(item->line().p2()));
    // Compared with a tolerance, since sine and cosine leave tiny rounding errors: the cosine of
    // 90 degrees, worked out in doubles, is not exactly 0.
    QVERIFY2(qAbs(shown.x1() - expected.x1()) < 1e-9 && qAbs(shown.y1() - expected.y1()) < 1e-9
                 && qAbs(shown.x2() - expected.x2()) < 1e-9 && qAbs(shown.y2() - expected.y2()) < 1e-9,
             qPrintable(QStringLiteral("the line runs from (%1, %2) to (%3, %4)")
                            .arg(shown.x1()).arg(shown.y1()).arg(shown.x2()).arg(shown.y2())));
}

// The z values are set by hand to 65 and 75.5 so that the exchange can be seen to carry the exact
// value, fraction included, and not a whole layer number. The second run names a missing item:
// then nothing is exchanged and the first item keeps 75.5.
void TstScriptApi::layersSwitch()
{
    QGraphicsItem *first = scene->getFileItemById(1)->graphicsItem();
    QGraphicsItem *second = scene->getFileItemById(2)->graphicsItem();
    first->setZValue(65);
    second->setZValue(75.5);
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.switchLayer(1, 2);"));
    QCOMPARE(first->zValue(), 75.5);
    QCOMPARE(second->zValue(), 65.0);
    host.run(QStringLiteral("q.switchLayer(1, 999);"));
    QCOMPARE(first->zValue(), 75.5);
}

// A corner whose x is NaN means that the corner is not compared, because turning moves the
// bounding rectangle. rotateGroup adds to the present angle: 0 + 400 is brought below a full turn
// as 40, while 20 - 30 stays -10 and does not become 350.
void TstScriptApi::groupPlacement_data()
{
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<double>("angle");
    QTest::newRow("to the origin") << 0.0 << "q.posGroup(20, 0, 0);" << QPointF(0, 0) << 0.0;
    QTest::newRow("turned past a full turn") << 0.0 << "q.rotateGroup(20, 400);" << QPointF(qQNaN(), 0) << 40.0;
    QTest::newRow("turned back past zero") << 20.0 << "q.rotateGroup(20, -30);" << QPointF(qQNaN(), 0) << -10.0;
}

void TstScriptApi::groupPlacement()
{
    QFETCH(double, startAngle);
    QFETCH(QString, script);
    QFETCH(QPointF, corner);
    QFETCH(double, angle);
    vq::ItemGroup *group = scene->getGroupById(20);
    QVERIFY(group);
    if (startAngle != 0)
        group->turnTo(true, startAngle);
    // Unturned, the group's corner is that of item 11, (100, 50), the start the first row moves
    // away from. For a group turned beforehand no start corner is laid down.
    QCOMPARE(group->sceneBoundingRect().topLeft(), startAngle != 0 ? group->sceneBoundingRect().topLeft()
                                                                     : QPointF(100, 50));
    vq::ScriptHost host(1);
    host.run(script);
    if (!qIsNaN(corner.x()))
        QCOMPARE(group->sceneBoundingRect().topLeft(), corner);
    QVERIFY2(qAbs(group->angle() - angle) < 1e-9, qPrintable(QString::number(group->angle())));
}

void TstScriptApi::actionGroupBuildsEmptyGroup()
{
    // Group 20 came into being when its items were built; group 21 has none, so it is missing from
    // the scene until the script asks for it. actionGroup has to build it from its row alone, and
    // the group then exists without children.
    QVERIFY(!scene->getGroupById(21));
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.actionGroup(21);"));
    vq::ItemGroup *group = scene->getGroupById(21);
    QVERIFY(group);
    QVERIFY(group->childItems().isEmpty());
}

// The group covers about x 100 to 140 with its centre at 120. At factor 2 it should reach from
// about 80 to 160, at 0.5 from about 110 to 130.
void TstScriptApi::scaleGroup_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("twice as wide") << 2.0;
    QTest::newRow("half as wide") << 0.5;
}

// Resized as a drag of the right edge's handle would do it, then moved back
// so that the group's horizontal centre stays; nothing is saved, so the
// group built again from its rows is as before.
void TstScriptApi::scaleGroup()
{
    QFETCH(double, factor);
    vq::ItemGroup *group = scene->getGroupById(20);
    QVERIFY(group);
    const QRectF before = group->sceneBoundingRect();
    // Two rectangles are kept: the group's own one for comparing the width, and the one in the
    // scene for the centre and for the group built again at the end.
    const QRectF ownBefore = group->boundingRect();
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.scaleGroup(20, %1);").arg(factor));
    const QRectF after = group->sceneBoundingRect();
    QVERIFY2(qAbs(group->boundingRect().width() - ownBefore.width() * factor) < 1.0,
             qPrintable(QStringLiteral("width %1 from %2").arg(group->boundingRect().width()).arg(ownBefore.width())));
    QVERIFY2(qAbs(after.center().x() - before.center().x()) < 0.5,
             qPrintable(QStringLiteral("centre %1 from %2").arg(after.center().x()).arg(before.center().x())));
    // Item 11's row still says width 20 and left 100, so the script changed the group on the page
    // and wrote nothing to the database.
    QCOMPARE(vq::VarnelFile::getItem(11).width, 20);
    QCOMPARE(vq::VarnelFile::getItem(11).left, 100);

    // Deleting the group deletes its child items with it. Items 11 and 12 are then built from
    // their rows and bring group 20 back, which must cover exactly the rectangle it had before the
    // script.
    delete group;
    QVERIFY(build(11) && build(12));
    vq::ItemGroup *shown = scene->getGroupById(20);
    QVERIFY(shown);
    QCOMPARE(shown->sceneBoundingRect(), before);
}

void TstScriptApi::rotateGroupLeavesHandlesAsFound_data()
{
    QTest::addColumn<bool>("handles");
    QTest::newRow("group showing its handles") << true;
    QTest::newRow("group without handles") << false;
}

// The turn may need handles while it works, but the group has to end as it began: a group that
// showed handles keeps the very same object, compared by pointer, and one without them has none
// afterwards.
void TstScriptApi::rotateGroupLeavesHandlesAsFound()
{
    QFETCH(bool, handles);
    vq::ItemGroup *group = scene->getGroupById(20);
    QVERIFY(group);
    if (handles)
        QVERIFY(group->attachRacks());
    vq::TransformHandles *shown = group->racks();
    QCOMPARE(shown != nullptr, handles);
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.rotateGroup(20, 30);"));
    QVERIFY2(qAbs(group->angle() - 30) < 1e-9, qPrintable(QString::number(group->angle())));
    QCOMPARE(group->racks(), shown);
    // Nothing was saved: the group built again from its rows is unturned.
    const QRectF turned = group->sceneBoundingRect();
    // The turned rectangle was read above because the group is gone after this line. The rebuilt
    // one must have angle 0 and a different rectangle.
    delete group;
    QVERIFY(build(11) && build(12));
    QVERIFY(scene->getGroupById(20));
    QCOMPARE(scene->getGroupById(20)->angle(), 0.0);
    QVERIFY(scene->getGroupById(20)->sceneBoundingRect() != turned);
}

// The last column is the title of the window expected to open; an empty one means that none may
// open. Item 41 has no row, while 40 is inserted by the test with the type of the table row.
void TstScriptApi::editOpensImagesOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<QString>("shown");
    QTest::newRow("picture") << "image" << 40 << "Malování";
    QTest::newRow("text item") << "text" << 40 << "";
    QTest::newRow("no such row") << "image" << 41 << "";
}

// The picture of an image row opens in the image editor, on the page or
// not; every other row opens nothing.
void TstScriptApi::editOpensImagesOnly()
{
    QFETCH(QString, type);
    QFETCH(int, itemId);
    QFETCH(QString, shown);
    // A real file in the title's folder is needed, since the image row just names it in src. The
    // row is put on page 2, so the picture is edited without its item being on the shown page.
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(QDir(dir->path()).filePath(QStringLiteral("obrazek.png"))));
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) "
                                 "values(40, 2, ?, 0, 0, 30, 20, 1, 'obrazek.png')"));
    query.addBindValue(type);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // Created before the run, because it records the modal windows that appear while the script is
    // being carried out; their titles are read from it afterwards.
    vqtest::ModalAnswerer answerer;
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.edit(%1);").arg(itemId));
    QStringList titles;
    for (const vqtest::ModalAnswerer::Shown &each : answerer.shown())
        titles << each.title;
    QCOMPARE(titles, shown.isEmpty() ? QStringList() : QStringList{shown});
}

// The distances are computed from QApplication::startDragDistance() and not written as numbers, so
// the limit holds for whatever setting is in force. With a distance of 10, for example, 9 pixels
// give no event and 10 give both. The limit itself belongs to the drag.
void TstScriptApi::dragStartsAtDragDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<QString>("events");
    QTest::newRow("a pixel short of the drag distance") << QApplication::startDragDistance() - 1 << ",";
    QTest::newRow("the drag distance") << QApplication::startDragDistance() << "drag,drop";
    QTest::newRow("further") << QApplication::startDragDistance() + 20 << "drag,drop";
}

// A press on a page item and a move: only a move of at least the start-drag
// distance (screen pixels from the press) is a drag; it makes the item the
// last dragged one and runs the page's onDrag and, at the release, onDrop.
void TstScriptApi::dragStartsAtDragDistance()
{
    QFETCH(int, distance);
    QFETCH(QString, events);
    QSqlQuery query;
    // Items 50 and 51 carry the event names onDrag and onDrop and leave a mark in the value store
    // when they run. They are also built, as the scene is where the page's items are looked up in
    // these tests.
    QVERIFY2(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, name, "
                                       "src) values(50, 1, 'script', 700, 500, 32, 32, 1, 'onDrag', "
                                       "'q.set(\"drag\", \"drag\");'), (51, 1, 'script', 740, 500, 32, 32, 1, "
                                       "'onDrop', 'q.set(\"drop\", \"drop\");')")),
             qPrintable(query.lastError().text()));
    QVERIFY(build(50) && build(51));
    vq::ScriptFunc q(1);
    // The store is static and an earlier row may have left "drag" and "drop" in it. Setting an
    // empty text would not help, since set ignores an empty value (see valueStore), so "-" stands
    // for not run.
    q.set(QStringLiteral("drag"), QStringLiteral("-"));
    q.set(QStringLiteral("drop"), QStringLiteral("-"));
    // Reset for the same reason: the id is static and would still be 2 after a row that did drag.
    vq::ScriptFunc::lastDragId = -1;
    QGraphicsItem *item = scene->getItemById(2);
    QVERIFY(item);
    // Inside item 2, which covers x 200 to 300 and y 20 to 70. Screen and scene positions are
    // given the same numbers, so the distance in pixels is the one from the table.
    const QPoint press(250, 40);
    const QPoint end = press + QPoint(distance, 0);
    for (const QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseMove,
                                    QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        // A Qt move event has no button that caused it but reports the ones held down; for a
        // release it is the reverse. The item has to see that pattern to take the three events as
        // one drag.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setButtonDownScreenPos(Qt::LeftButton, press);
        event.setButtonDownScenePos(Qt::LeftButton, QPointF(press));
        const QPoint at = type == QEvent::GraphicsSceneMousePress ? press : end;
        event.setScreenPos(at);
        event.setScenePos(QPointF(at));
        // Sent straight to the item, so neither a view nor the real mouse pointer takes part.
        scene->sendEvent(item, &event);
    }
    // The page events are queued: they have run once the posted calls have.
    QCoreApplication::sendPostedEvents();
    // The row "," means that neither script ran. Then the last dragged id must still be -1 and
    // both marks still "-".
    const bool dragged = events != QLatin1String(",");
    QCOMPARE(vq::ScriptFunc::lastDragId, dragged ? 2 : -1);
    const QString seen = q.get(QStringLiteral("drag")) + QLatin1Char(',') + q.get(QStringLiteral("drop"));
    QCOMPARE(seen, dragged ? events : QStringLiteral("-,-"));
}

// The page history moves to its newest entry and ends with the active page.
void TstScriptApi::pageHistoryReset()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    title->setActivePage(1);
    // The history set up below is marked as belonging to the open title before the script uses it.
    window->pageHistoryTitle = title;
    window->pageHistory = {1, 2, 3};
    window->pageHistoryIndex = 0;
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.resetPageHist();"));
    // From entry 0 of 1, 2, 3 the active page 1 is appended at the end and the index follows to 3.
    // The second run finds page 1 as the newest entry already and adds nothing, so repeated calls
    // do not make the history grow.
    QCOMPARE(window->pageHistory, (QList<int>{1, 2, 3, 1}));
    QCOMPARE(window->pageHistoryIndex, 3);
    host.run(QStringLiteral("q.resetPageHist();"));
    QCOMPARE(window->pageHistory, (QList<int>{1, 2, 3, 1}));
    QCOMPARE(window->pageHistoryIndex, 3);
}

// The floating main menu comes once the script has returned to the event
// loop, not during the run.
void TstScriptApi::floatingMenuAfterRun()
{
    vqtest::ModalAnswerer answerer;
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.showFloatMainMenu(); q.set('menu', 'asked');"));
    // The text 'asked' is stored by the statement after the menu call, so that call returned at
    // once. No window has been recorded yet, as the event loop has not had its turn.
    QCOMPARE(vq::ScriptFunc(1).get(QStringLiteral("menu")), QStringLiteral("asked"));
    QVERIFY(answerer.shown().isEmpty());
    // Waiting lets the event loop run, and with it the queued menu, which the answerer then
    // records by its title.
    VQ_WAIT_VERIFY(!answerer.shown().isEmpty(), QStringLiteral("nothing shown"));
    QCOMPARE(answerer.last().title, QStringLiteral("Hlavní menu"));
}

// A page taller than the view scrolls smoothly until its bottom edge is at
// the bottom of the view.
void TstScriptApi::scrollToPageBottom()
{
    scene->setupPage(800, 600, 0, QString(), 1);
    // Without a transform one scene unit is one pixel: a page 600 high in a view 200 high leaves a
    // good part to scroll.
    view->resetTransform();
    view->resize(400, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QScrollBar *bar = view->verticalScrollBar();
    // The scroll range becomes known once the shown view has been laid out; before that, the
    // scroll bar could not be moved at all.
    VQ_WAIT_VERIFY(bar->maximum() > 0, QStringLiteral("scroll range %1").arg(bar->maximum()));
    bar->setValue(0);
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.scrollPageBottom();"));
    // The scene y at the lower edge of the viewport. It grows while the view scrolls and should
    // end at the page height, 600; the check allows one pixel either way for rounding.
    const auto bottom = [this] { return view->mapToScene(QPoint(0, view->viewport()->height())).y(); };
    VQ_WAIT_VERIFY(qAbs(bottom() - 600) <= 1, QStringLiteral("bottom at %1").arg(bottom()));
}

// What the reader types into a text field is what getTextField answers; a
// field built again starts with it; a deleted item's text goes.
void TstScriptApi::textFieldKeepsTypedText()
{
    addRow(60, 1, QStringLiteral("textfield"), QRect(300, 300, 120, 24), 10);
    auto *field = dynamic_cast<vq::TextFieldItem *>(build(60));
    QVERIFY(field && field->lineEdit());
    QVERIFY(field->lineEdit()->text().isEmpty());
    // The brackets make an empty answer visible: "[]" can't be mistaken for a run that failed and
    // gave an empty string.
    QCOMPARE(probe(QStringLiteral("'[' + q.getTextField(60) + ']'")), QStringLiteral("[]"));
    QTest::keyClicks(field->lineEdit(), QStringLiteral("zluty kun 7"));
    // Field 61 does not exist and gives an empty text, hence nothing after the comma.
    QCOMPARE(probe(QStringLiteral("q.getTextField(60) + ',' + q.getTextField(61)")), QStringLiteral("zluty kun 7,"));
    // The first field is deleted with its line edit, and the row holds no typed text. What the
    // second field shows must therefore come from the text kept outside the item.
    delete field;
    field = dynamic_cast<vq::TextFieldItem *>(build(60));
    QVERIFY(field);
    QCOMPARE(field->lineEdit()->text(), QStringLiteral("zluty kun 7"));
    // Here the item counts as removed from the title, unlike a mere rebuild of the page, and its
    // kept text goes too.
    vq::MainWindow::instance()->itemRemoved(60);
    QCOMPARE(probe(QStringLiteral("'[' + q.getTextField(60) + ']'")), QStringLiteral("[]"));
}

// chosen is the index into the pictures of item 70, of which b.png at index 1 is the right one; -1
// is no choice and 3 lies behind the last picture. actions holds the item to run after a right and
// after a wrong choice, where 0 or a negative number runs nothing. The answer joins the value
// asked afterwards with the action that ran, "-" for none.
void TstScriptApi::pictureChoice_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("answer");
    QTest::newRow("no choice yet") << -1 << "71,72" << "false,-";
    QTest::newRow("the right picture") << 1 << "71,72" << "true,right";
    QTest::newRow("a wrong picture") << 2 << "71,72" << "false,wrong";
    QTest::newRow("no such picture") << 3 << "71,72" << "false,-";
    QTest::newRow("the right picture, no item for it") << 1 << "0,72" << "true,-";
    QTest::newRow("a wrong picture, an item id below 0") << 0 << "71,-72" << "false,-";
}

// A picture chosen in a picture choice: getSingleChoiceImageValue answers
// whether it was the right one, and the item configured for a right or a
// wrong choice has run, seeing the new answer already.
void TstScriptApi::pictureChoice()
{
    QFETCH(int, chosen);
    QFETCH(QString, actions);
    QFETCH(QString, answer);
    QSqlQuery query;
    QVERIFY2(query.exec(QStringLiteral(
                 "insert into items(id, pg_id, type, left, top, width, height, layer, script, src) values"
                 "(70, 1, 'singlechoice', 300, 300, 80, 80, 10, "
                 "'##IMAGES##a.png:N#b.png:Y#c.png:N#rollout:right#markcol:Y#markcoldef:00ff00,ff0000#scripts:71,72#', ''),"
                 "(71, 1, 'script', 700, 500, 32, 32, 1, '', 'q.set(\"choice\", \"right\" + q.getSingleChoiceImageValue(70));'),"
                 "(72, 1, 'script', 740, 500, 32, 32, 1, '', 'q.set(\"choice\", \"wrong\" + q.getSingleChoiceImageValue(70));')")),
             qPrintable(query.lastError().text()));
    // The items triggered after a right and after a wrong choice.
    query.prepare(QStringLiteral("update items set script = replace(script, 'scripts:71,72#', ?) where id = 70"));
    // The statement above always inserts 71,72; this puts the row's own pair in its place, for
    // example "scripts:0,72#".
    query.addBindValue(QStringLiteral("scripts:%1#").arg(actions));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    auto *choice = dynamic_cast<vq::SingleChoiceImageItem *>(build(70));
    QVERIFY(choice);
    QVERIFY(build(71) && build(72));
    // Set before the choice, because the store still holds what the row before it left there.
    vq::ScriptFunc(1).set(QStringLiteral("choice"), QStringLiteral("-"));
    choice->choosePicture(chosen);
    QString ran = vq::ScriptFunc(1).get(QStringLiteral("choice"));
    // The run saw its own answer: "righttrue" or "wrongfalse".
    if (ran != QLatin1String("-")) {
        QVERIFY2(ran == QLatin1String("righttrue") || ran == QLatin1String("wrongfalse"), qPrintable(ran));
        // Cuts off the value the script saw, four letters for "true" and five for "false", and
        // leaves "right" or "wrong" for the comparison with the table.
        ran.chop(ran.endsWith(QLatin1String("true")) ? 4 : 5);
    }
    QCOMPARE(probe(QStringLiteral("'' + q.getSingleChoiceImageValue(70)")) + QLatin1Char(',') + ran, answer);
}

void TstScriptApi::valueStore()
{
    vq::ScriptHost host(1);
    // An empty value does not overwrite: after the second set the key still holds 'první'. An
    // empty key is not stored at all.
    host.run(QStringLiteral("q.set('klíč', 'první'); q.set('klíč', ''); q.set('', 'x');"));
    // Another owner, 0 in place of 1, reads the same value, so the store is shared between runs
    // and is not kept per item.
    vq::ScriptFunc q(0);
    QCOMPARE(q.get(QStringLiteral("klíč")), QStringLiteral("první"));
    QVERIFY(!vq::ScriptFunc::scriptStore.contains(QString()));
    // The two kinds of nothing differ: an empty key gives an empty string that is not null, a key
    // that was never set gives a null string.
    QVERIFY(q.get(QString()).isEmpty() && !q.get(QString()).isNull());
    QVERIFY(q.get(QStringLiteral("nikdy")).isNull());
    // Another title keeps the values but not the saved item states.
    host.run(QStringLiteral("q.saveItemState(1);"));
    QVERIFY(vq::ScriptFunc::savedItemStates.contains(1));
    vq::ScriptFunc::resetSharedState();
    QVERIFY(vq::ScriptFunc::savedItemStates.isEmpty());
    QCOMPARE(q.get(QStringLiteral("klíč")), QStringLiteral("první"));
}

// The page is built again from its rows; the rebuilt item takes the state.
void TstScriptApi::itemStateSurvivesPageRebuild()
{
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.pos(1, 70, 80); q.setLayer(1, 44); q.saveItemState(1);"));
    // The item with its changed place goes, and the new one comes from the row at x 10. That the
    // saved state can still be applied shows it is kept by item id and holds no pointer to the old
    // item.
    delete scene->getFileItemById(1)->graphicsItem();
    QVERIFY(build(1));
    QCOMPARE(probe(QStringLiteral("q.getX(1)")), QStringLiteral("10"));
    host.run(QStringLiteral("q.restoreItemState(1);"));
    QCOMPARE(probe(QStringLiteral("q.getX(1) + ',' + q.getY(1) + ',' + q.isLayer(1, 44)")),
             QStringLiteral("70,80,true"));
}

// A button on the page goes with the page's items; its place stays empty and
// every operation on it does nothing.
void TstScriptApi::buttonPlaceEmptiedWithPage()
{
    vq::ScriptFunc q(1);
    const int place = q.showCustomButton(10, 10, 40, 20, QStringLiteral("OK"));
    vq::CustomButton *button = vq::CustomButton::byId(place);
    QVERIFY(button);
    QCOMPARE(button->scene(), static_cast<QGraphicsScene *>(scene));
    // Made second and hidden at once, so it is not in the scene when the scene is cleared below.
    // That is what separates it from the first button.
    const int hidden = q.showCustomButton(10, 40, 40, 20, QStringLiteral("Skrytý"));
    q.hideCustomButton(hidden);
    // Clearing deletes the items in the scene, the first button among them; byId has to answer
    // null afterwards and must not give a pointer to the deleted button.
    scene->clear();
    QVERIFY(!vq::CustomButton::byId(place));
    q.showCustomButton(place);
    q.hideCustomButton(place);
    q.deleteCustomButton(place);
    QVERIFY(!q.custButPressed(place));
    // An emptied place is not handed out again: the next button takes the number after the hidden
    // one, so a number kept by a script can't come to mean another button.
    QCOMPARE(q.showCustomButton(0, 0, 10, 10, QStringLiteral("C")), hidden + 1);
    // A hidden button outlives the page and shows on the next one.
    QVERIFY(vq::CustomButton::byId(hidden));
    q.showCustomButton(hidden);
    QCOMPARE(vq::CustomButton::byId(hidden)->scene(), static_cast<QGraphicsScene *>(scene));
}

// source is either a picture of the program, given by a path starting with ":/", or a text to be
// written on the built-in picture. In the rows with a text the size asked for has no effect, and
// shownSize is left invalid to say so.
void TstScriptApi::buttonPicture_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("size");
    // The picture's size; an invalid size: the built-in picture's own.
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<bool>("lettered");
    const QString play = QStringLiteral(":/general/resources/images/play_big.png");
    QTest::newRow("picture of the program") << play << QSize(64, 48) << QSize(64, 48) << false;
    QTest::newRow("the button picture scaled") << ":/exc/resources/images/btn_blb.png" << QSize(40, 30) << QSize(40, 30)
                                               << false;
    QTest::newRow("text on the button picture at its own size") << "Dále" << QSize(120, 40) << QSize() << true;
    QTest::newRow("text whatever the size asked") << "Hotovo" << QSize(40, 30) << QSize() << true;
    QTest::newRow("empty text") << "" << QSize(40, 30) << QSize() << true;
    // The page of the fixture is 800 x 600.
    QTest::newRow("a huge size kept to the page") << play << QSize(100000, 100000) << QSize(800, 600) << false;
    QTest::newRow("no size becomes one pixel") << play << QSize(0, -5) << QSize(1, 1) << false;
    QTest::newRow("a file path is only a label") << "/etc/hostname" << QSize(40, 30) << QSize() << true;
}

void TstScriptApi::buttonPicture()
{
    QFETCH(QString, source);
    QFETCH(QSize, size);
    QFETCH(QSize, shownSize);
    QFETCH(bool, lettered);
    // Gives the page its 800 x 600, which the row with the huge size is measured against.
    scene->setSceneRect(0, 0, 800, 600);
    vq::ScriptFunc q(1);
    // The count of places so far is the number the next button receives, which makes the check
    // independent of buttons from earlier cases.
    const int before = vq::CustomButton::idCount();
    const int id = q.showCustomButton(15, 25, size.width(), size.height(), source);
    QCOMPARE(id, before);
    vq::CustomButton *button = vq::CustomButton::byId(id);
    QVERIFY(button);
    QCOMPARE(button->pos(), QPointF(15, 25));
    QCOMPARE(button->hasLabel(), lettered);
    QCOMPARE(button->labelText(), lettered ? source : QString());
    const QPixmap builtIn(QStringLiteral(":/exc/resources/images/btn_blb.png"));
    // Had the built-in picture failed to load, it would be a null pixmap of size 0 x 0, and the
    // comparisons below would lose their meaning.
    QVERIFY(!builtIn.isNull());
    QCOMPARE(button->pixmap().size(), shownSize.isValid() ? shownSize : builtIn.size());
    // Both images are brought to one pixel format first, so that their comparison goes by the
    // pixels of the picture.
    const QImage shown = button->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Scaled here in the way the button is expected to do it, without keeping the proportions and
    // without smoothing; smooth scaling would give other pixels.
    const QImage plain = (lettered ? builtIn : QPixmap(source).scaled(shownSize, Qt::IgnoreAspectRatio,
                                                                         Qt::FastTransformation))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, plain);
    // The label is painted over the picture; an empty label paints nothing.
    QImage painted(button->pixmap().size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // image is compared.
        QPainter painter(&painted);
        QStyleOptionGraphicsItem option;
        button->paint(&painter, &option, nullptr);
    }
    // With a text the painted button must differ from its bare picture. Without one, or with an
    // empty one, both must be equal pixel for pixel.
    QCOMPARE(painted != shown, lettered && !source.isEmpty());
}

// A press on the button sets its flag; reading it leaves it set, hiding
// clears it and showing the button again shows it unpressed.
void TstScriptApi::buttonPressedUntilHidden()
{
    // View and scene rectangle are both 800 x 600, so the whole page fits and the button at (600,
    // 400) can be reached by the mouse. The press at (640, 420) hits its centre.
    view->resize(800, 600);
    view->setSceneRect(0, 0, 800, 600);
    view->show();
    vq::ScriptFunc q(1);
    const int place = q.showCustomButton(600, 400, 80, 40, QStringLiteral("Stiskni"));
    QVERIFY(!q.custButPressed(place));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(QPointF(640, 420)));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(QPointF(640, 420)));
    // Asked twice on purpose: reading must not reset the flag, or a script that polls the button
    // could miss it on its second look.
    QVERIFY(q.custButPressed(place));
    QVERIFY(q.custButPressed(place));
    q.hideCustomButton(place);
    QVERIFY(!q.custButPressed(place));
    // Hidden means taken out of the scene; the button itself is still found under its number and
    // can be shown again.
    QVERIFY(!vq::CustomButton::byId(place)->scene());
    q.showCustomButton(place);
    QCOMPARE(vq::CustomButton::byId(place)->scene(), static_cast<QGraphicsScene *>(scene));
    QVERIFY(!q.custButPressed(place));
}

// The answer tells whether the page of that number is the active one at the time of the call. For
// page 2 it is thus false although the change does happen later, and false alone does not tell a
// script that the page is missing.
void TstScriptApi::gotoPage_data()
{
    QTest::addColumn<int>("ord");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("pageAfter");
    QTest::newRow("the active page") << 1 << true << 1;
    QTest::newRow("another page, after the run") << 2 << false << 2;
    QTest::newRow("a sub-page") << 3 << false << 1;
    QTest::newRow("no page of the number") << 9 << false << 1;
}

void TstScriptApi::gotoPage()
{
    QFETCH(int, ord);
    QFETCH(bool, answer);
    QFETCH(int, pageAfter);
    QCOMPARE(title->activePageId(), 1);
    vq::ScriptHost host(1);
    // The run stores the answer together with the x of item 1. The 10 after the comma shows that
    // page 1 and its items were still there when the call returned.
    host.run(QStringLiteral("q.set('goto', '' + q.gotoPage(%1) + ',' + q.getX(1));").arg(ord));
    // The page changes after the run, not during it.
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("goto")),
             QStringLiteral("%1,10").arg(answer ? QStringLiteral("true") : QStringLiteral("false")));
    QCOMPARE(title->activePageId(), 1);
    // The change is queued, and handling one event may queue another, so the loop gets several
    // turns. This also gives the refused numbers time to cause a change they must not cause.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(title->activePageId(), pageAfter);
}

// The shield covers the rectangle in the colour "#AARRGGBB"; a second one is
// not made while it is shown, and a move ends it when its time is up.
void TstScriptApi::shield()
{
    // The page view shows the page the script runs on.
    vq::MainWindow::instance()->view()->setScene(scene);
    vq::ScriptHost host(1);
    // With no shield shown there is nothing to move, and the script learns that from false.
    host.run(QStringLiteral("q.set('moved', '' + q.moveShield(10, 0, 0, 50, 0, 0));"));
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("moved")), QStringLiteral("false"));
    // The second call asks for another place and colour. The checks below find the first rectangle
    // and the first colour, so it had no effect.
    host.run(QStringLiteral("q.showShield(10, 20, 100, 50, '#80FF0000');"
                            " q.showShield(0, 0, 5, 5, '#FF00FF00');"));
    vq::Shield *shown = vq::Shield::instance();
    QVERIFY(shown);
    QVERIFY(vq::Shield::isShown());
    QCOMPARE(shown->scene(), static_cast<QGraphicsScene *>(scene));
    QCOMPARE(shown->mapRectToScene(shown->rect()), QRectF(10, 20, 100, 50));
    // The first pair of digits is the alpha value: 0x80 is 128, so the shield is a half
    // transparent red.
    QCOMPARE(shown->brush().color(), QColor(255, 0, 0, 128));
    host.run(QStringLiteral("q.set('moved', '' + q.moveShield(30, 0, 0, 100, 0, 0));"));
    QCOMPARE(vq::ScriptFunc::scriptStore.value(QStringLiteral("moved")), QStringLiteral("true"));
    // The move goes on after the script has ended, so the test waits for the shield to disappear
    // by itself.
    QVERIFY2(vqtest::waitUntil([]() { return !vq::Shield::isShown(); }), "the shield stayed");
}

void TstScriptApi::webFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("homeMode");   // the title kept in a home copy (1, -1) or not
    QTest::newRow("file of the title") << "web/stranka.html" << "web/stranka.html" << 0;
    QTest::newRow("no such file") << "web/jina.html" << "" << 0;
    QTest::newRow("out of the title folder") << "../venku.html" << "" << 0;
    // The title's folder is a temporary one whose name is not known when the table is filled; the
    // test puts the real path in for {outside}.
    QTest::newRow("absolute path") << "{outside}" << "" << 0;
    // A home copy holds only what the user added: the title's page opens from
    // the title's own folder.
    QTest::newRow("title's file, home copy") << "web/stranka.html" << "web/stranka.html" << 1;
    QTest::newRow("title's file, home copy of another date") << "web/stranka.html" << "web/stranka.html" << -1;
}

// Only a file of the title folder opens, in a browser that reaches no web
// address and no file outside the folder.
void TstScriptApi::webFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, opened);
    QFETCH(int, homeMode);
    // Declared before the guard below and so destroyed after it: the settings are put back while
    // the folder still exists.
    QTemporaryDir homeDocuments;
    // Puts the folder settings back in its destructor, and so also when a failing QVERIFY returns
    // early. The three values are read when the guard is created, before the test changes them;
    // otherwise a home copy set here would carry over into later cases.
    struct Restore
    {
        QString home, folder;
        int mode;
        ~Restore()
        {
            vq::titlecontext::setHomeDocumentsDir(home);
            vq::titlecontext::setDocFolder(folder, mode);
        }
    } restore{vq::titlecontext::homeDocumentsDir(), vq::titlecontext::docFolder(), vq::titlecontext::homeMode};
    if (homeMode != 0) {
        vq::titlecontext::setHomeDocumentsDir(homeDocuments.path());
        vq::titlecontext::setDocFolder(vq::titlecontext::docFolder(), homeMode);
    }
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("web")));
    const QString outside = QDir(dir->path()).absoluteFilePath(QStringLiteral("../venku.html"));
    // Both files really exist, the one beside the title's folder too. If that one does not open,
    // the reason is where it lies and not that it is missing.
    for (const QString &file : {QDir(dir->path()).filePath(QStringLiteral("web/stranka.html")), outside}) {
        QFile page(file);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>text</body></html>");
    }
    path.replace(QStringLiteral("{outside}"), outside);
    // Finds the browsers among the top-level windows. It is called before and after the request,
    // and the difference is what openWebFile opened, whatever browsers were there already.
    const auto browsers = []() {
        QList<vq::Browser *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *browser = qobject_cast<vq::Browser *>(widget))
                found << browser;
        return found;
    };
    const QList<vq::Browser *> before = browsers();
    vq::ScriptFunc(1).openWebFile(path);
    QList<vq::Browser *> now = browsers();
    for (vq::Browser *browser : before)
        now.removeAll(browser);
    // Removed before the checks, since the rows that open nothing return right below.
    QFile::remove(outside);
    if (opened.isEmpty()) {
        QVERIFY(now.isEmpty());
        return;
    }
    QCOMPARE(now.size(), 1);
    vq::Browser *browser = now.first();
    QCOMPARE(browser->startUrl(), QUrl::fromLocalFile(QDir(dir->path()).absoluteFilePath(opened)));
    vq::ConfinedNetworkAccessManager *manager = browser->networkManager();
    // Asks the browser's own network manager: an http address and the file outside are refused,
    // the page it started with is allowed.
    QVERIFY(!manager->allows(QNetworkAccessManager::GetOperation, QUrl(QStringLiteral("http://127.0.0.1/x"))));
    QVERIFY(!manager->allows(QNetworkAccessManager::GetOperation, QUrl::fromLocalFile(outside)));
    QVERIFY(manager->allows(QNetworkAccessManager::GetOperation, browser->startUrl()));
    delete browser;
}

// The slots scripts can call, with their full parameter list, result type and number of trailing
// parameters that have defaults. Types are written as the meta-object spells them, so a const
// reference to QString appears as QString. A script finds an operation by name and arguments, so a
// changed entry here stands for scripts that would stop working.
void TstScriptApi::slotTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("defaults");
    QTest::newRow("id()") << "id" << "" << "int" << 0;
    QTest::newRow("getIdByName(QString)") << "getIdByName" << "QString" << "int" << 0;
    QTest::newRow("itemId(int)") << "itemId" << "int" << "int" << 0;
    QTest::newRow("hide(int)") << "hide" << "int" << "void" << 0;
    QTest::newRow("show(int)") << "show" << "int" << "void" << 0;
    QTest::newRow("showAt(int,int,int,int,int)") << "showAt" << "int,int,int,int,int" << "void" << 0;
    QTest::newRow("move(int,double,double)") << "move" << "int,double,double" << "void" << 0;
    QTest::newRow("pos(int,double,double)") << "pos" << "int,double,double" << "void" << 0;
    QTest::newRow("rotate(int,double)") << "rotate" << "int,double" << "void" << 0;
    QTest::newRow("scale(int,double)") << "scale" << "int,double" << "void" << 0;
    QTest::newRow("action(int)") << "action" << "int" << "void" << 0;
    QTest::newRow("setLayer(int,int)") << "setLayer" << "int,int" << "void" << 0;
    QTest::newRow("alert(QString)") << "alert" << "QString" << "void" << 0;
    QTest::newRow("clearFreeHand()") << "clearFreeHand" << "" << "void" << 0;
    QTest::newRow("hideFreeHand()") << "hideFreeHand" << "" << "void" << 0;
    QTest::newRow("showFreeHand()") << "showFreeHand" << "" << "void" << 0;
    // All three parameters have defaults, so showAnswers can also be called with no argument; four
    // forms are looked up.
    QTest::newRow("showAnswers(QString,int,QString)") << "showAnswers" << "QString,int,QString" << "void" << 3;
    QTest::newRow("hideAnswers()") << "hideAnswers" << "" << "void" << 0;
    QTest::newRow("switchLayer(int,int)") << "switchLayer" << "int,int" << "void" << 0;
    QTest::newRow("switchVisibility(int,int)") << "switchVisibility" << "int,int" << "void" << 0;
    QTest::newRow("getLastDropId()") << "getLastDropId" << "" << "int" << 0;
    QTest::newRow("isLastDropId(int)") << "isLastDropId" << "int" << "bool" << 0;
    QTest::newRow("getLastDragId()") << "getLastDragId" << "" << "int" << 0;
    QTest::newRow("isLastDragId(int)") << "isLastDragId" << "int" << "bool" << 0;
    QTest::newRow("getSingleChoiceImageValue(int)") << "getSingleChoiceImageValue" << "int" << "bool" << 0;
    QTest::newRow("dice(int)") << "dice" << "int" << "void" << 1;
    QTest::newRow("diceAtScreenPos(int,int,int)") << "diceAtScreenPos" << "int,int,int" << "void" << 1;
    QTest::newRow("diceAtScenePos(double,double,int)") << "diceAtScenePos" << "double,double,int" << "void" << 1;
    QTest::newRow("vkeyb()") << "vkeyb" << "" << "void" << 0;
    QTest::newRow("groupId(int)") << "groupId" << "int" << "int" << 0;
    QTest::newRow("hideGroup(int)") << "hideGroup" << "int" << "void" << 0;
    QTest::newRow("showGroup(int)") << "showGroup" << "int" << "void" << 0;
    QTest::newRow("actionGroup(int)") << "actionGroup" << "int" << "void" << 0;
    QTest::newRow("posGroup(int,double,double)") << "posGroup" << "int,double,double" << "void" << 0;
    QTest::newRow("moveGroup(int,double,double)") << "moveGroup" << "int,double,double" << "void" << 0;
    QTest::newRow("scaleGroup(int,double)") << "scaleGroup" << "int,double" << "void" << 0;
    QTest::newRow("rotateGroup(int,double)") << "rotateGroup" << "int,double" << "void" << 0;
    QTest::newRow("isGroupVisible(int)") << "isGroupVisible" << "int" << "bool" << 0;
    QTest::newRow("hideColPal()") << "hideColPal" << "" << "void" << 0;
    QTest::newRow("showColPal()") << "showColPal" << "" << "void" << 0;
    QTest::newRow("hideShade()") << "hideShade" << "" << "void" << 0;
    QTest::newRow("showShade(int)") << "showShade" << "int" << "void" << 1;
    QTest::newRow("showColPalAt(int,int)") << "showColPalAt" << "int,int" << "void" << 0;
    QTest::newRow("setTool(int)") << "setTool" << "int" << "void" << 0;
    QTest::newRow("setCursor(int)") << "setCursor" << "int" << "void" << 0;
    QTest::newRow("showPerTab()") << "showPerTab" << "" << "void" << 0;
    QTest::newRow("sleep(int)") << "sleep" << "int" << "void" << 0;
    // Two of six parameters have defaults: the forms with six, five and four parameters must
    // exist, the one with three must not.
    QTest::newRow("newImg(int,int,int,int,bool,bool)") << "newImg" << "int,int,int,int,bool,bool" << "void" << 2;
    QTest::newRow("copyNewImg(int,int,int,int,int,bool,QString,bool)") << "copyNewImg" << "int,int,int,int,int,bool,QString,bool" << "int" << 3;
    QTest::newRow("flipImg(int,bool,bool)") << "flipImg" << "int,bool,bool" << "void" << 0;
    QTest::newRow("isOverRect(int,int,int,int,int)") << "isOverRect" << "int,int,int,int,int" << "bool" << 0;
    QTest::newRow("isOverItem(int,int)") << "isOverItem" << "int,int" << "bool" << 0;
    QTest::newRow("isVisible(int)") << "isVisible" << "int" << "bool" << 0;
    QTest::newRow("setFgCol(QString)") << "setFgCol" << "QString" << "void" << 0;
    QTest::newRow("setBgCol(QString)") << "setBgCol" << "QString" << "void" << 0;
    QTest::newRow("saveItemState(int)") << "saveItemState" << "int" << "void" << 0;
    QTest::newRow("restoreItemState(int)") << "restoreItemState" << "int" << "void" << 0;
    QTest::newRow("deleteItemState(int)") << "deleteItemState" << "int" << "void" << 0;
    QTest::newRow("get(QString)") << "get" << "QString" << "QString" << 0;
    QTest::newRow("set(QString,QString)") << "set" << "QString,QString" << "void" << 0;
    QTest::newRow("getLastOCRText(QString,QString)") << "getLastOCRText" << "QString,QString" << "QString" << 1;
    QTest::newRow("getLastOCRNumbers()") << "getLastOCRNumbers" << "" << "QString" << 0;
    QTest::newRow("getOCRText(int,QString,QString,bool,bool)") << "getOCRText" << "int,QString,QString,bool,bool" << "QString" << 3;
    QTest::newRow("isLayer(int,int)") << "isLayer" << "int,int" << "bool" << 0;
    QTest::newRow("showMarker(int,int,int,int)") << "showMarker" << "int,int,int,int" << "void" << 2;
    QTest::newRow("hideMarker()") << "hideMarker" << "" << "void" << 0;
    QTest::newRow("showRuler(int,int,int,float,int)") << "showRuler" << "int,int,int,float,int" << "void" << 1;
    QTest::newRow("hideRuler()") << "hideRuler" << "" << "void" << 0;
    QTest::newRow("showTrigRuler(int,int,int,float)") << "showTrigRuler" << "int,int,int,float" << "void" << 0;
    QTest::newRow("hideTrigRuler()") << "hideTrigRuler" << "" << "void" << 0;
    QTest::newRow("showProtractor(int,int,int)") << "showProtractor" << "int,int,int" << "void" << 0;
    QTest::newRow("hideProtractor()") << "hideProtractor" << "" << "void" << 0;
    QTest::newRow("showCompass(int,int,int,int,int)") << "showCompass" << "int,int,int,int,int" << "void" << 1;
    QTest::newRow("hideCompass()") << "hideCompass" << "" << "void" << 0;
    QTest::newRow("fillIgnoreColor(QString)") << "fillIgnoreColor" << "QString" << "void" << 0;
    QTest::newRow("clearFillIgnoreColor()") << "clearFillIgnoreColor" << "" << "void" << 0;
    QTest::newRow("fillOnlyColor(QString)") << "fillOnlyColor" << "QString" << "void" << 0;
    QTest::newRow("clearFillOnlyColor()") << "clearFillOnlyColor" << "" << "void" << 0;
    QTest::newRow("getFgCol()") << "getFgCol" << "" << "QString" << 0;
    QTest::newRow("getBgCol()") << "getBgCol" << "" << "QString" << 0;
    QTest::newRow("setMeasure(bool)") << "setMeasure" << "bool" << "void" << 0;
    QTest::newRow("setSnapToPoints(bool)") << "setSnapToPoints" << "bool" << "void" << 0;
    QTest::newRow("resetActPage(bool)") << "resetActPage" << "bool" << "void" << 1;
    QTest::newRow("edit(int,bool,bool)") << "edit" << "int,bool,bool" << "void" << 2;
    QTest::newRow("getX(int)") << "getX" << "int" << "double" << 0;
    QTest::newRow("getY(int)") << "getY" << "int" << "double" << 0;
    QTest::newRow("getWidth(int)") << "getWidth" << "int" << "double" << 0;
    QTest::newRow("getHeight(int)") << "getHeight" << "int" << "double" << 0;
    QTest::newRow("getTextField(int)") << "getTextField" << "int" << "QString" << 0;
    QTest::newRow("mapImg(int,int,int,int)") << "mapImg" << "int,int,int,int" << "void" << 1;
    QTest::newRow("setItemScript(int,QString)") << "setItemScript" << "int,QString" << "void" << 0;
    QTest::newRow("setItemHidden(int)") << "setItemHidden" << "int" << "void" << 0;
    QTest::newRow("setTextBgCol(int,QString)") << "setTextBgCol" << "int,QString" << "void" << 0;
    QTest::newRow("getUserRole()") << "getUserRole" << "" << "QString" << 0;
    QTest::newRow("isLoggedIn()") << "isLoggedIn" << "" << "bool" << 0;
    QTest::newRow("pubTest(QString,int,QString,QString)") << "pubTest" << "QString,int,QString,QString" << "int" << 0;
    QTest::newRow("getTestId()") << "getTestId" << "" << "int" << 0;
    QTest::newRow("resetTestId()") << "resetTestId" << "" << "void" << 0;
    QTest::newRow("getTestPageOrd()") << "getTestPageOrd" << "" << "int" << 0;
    QTest::newRow("resetTestPageOrd()") << "resetTestPageOrd" << "" << "void" << 0;
    QTest::newRow("getActPgOrd()") << "getActPgOrd" << "" << "int" << 0;
    QTest::newRow("getActPgName()") << "getActPgName" << "" << "QString" << 0;
    QTest::newRow("getTitleResource()") << "getTitleResource" << "" << "QString" << 0;
    QTest::newRow("sendRes(QString)") << "sendRes" << "QString" << "int" << 0;
    QTest::newRow("setTextFieldBgCol(int,QString)") << "setTextFieldBgCol" << "int,QString" << "void" << 0;
    QTest::newRow("setPenWidth(int)") << "setPenWidth" << "int" << "void" << 0;
    QTest::newRow("drawFreeHand(int,int,int,int,QString,int,bool)") << "drawFreeHand" << "int,int,int,int,QString,int,bool" << "void" << 1;
    QTest::newRow("eraseFreeHand(int,int,int,int,double)") << "eraseFreeHand" << "int,int,int,int,double" << "void" << 0;
    QTest::newRow("setCursorPos(int,int)") << "setCursorPos" << "int,int" << "void" << 0;
    QTest::newRow("getCursorX()") << "getCursorX" << "" << "int" << 0;
    QTest::newRow("getCursorY()") << "getCursorY" << "" << "int" << 0;
    QTest::newRow("gotoPage(int)") << "gotoPage" << "int" << "bool" << 0;
    QTest::newRow("playAudio(int,bool)") << "playAudio" << "int,bool" << "void" << 1;
    QTest::newRow("playVideo2(int,int,int)") << "playVideo2" << "int,int,int" << "void" << 2;
    QTest::newRow("playAudioFile(QString,bool)") << "playAudioFile" << "QString,bool" << "void" << 1;
    QTest::newRow("scrollPageBottom()") << "scrollPageBottom" << "" << "void" << 0;
    QTest::newRow("getSingleChoiceText(int)") << "getSingleChoiceText" << "int" << "QString" << 0;
    QTest::newRow("getSingleChoiceValue(int)") << "getSingleChoiceValue" << "int" << "bool" << 0;
    QTest::newRow("setSingleChoiceBgCol(int,QString)") << "setSingleChoiceBgCol" << "int,QString" << "void" << 0;
    QTest::newRow("drawLine(int,int,int,int,QString,int,bool)") << "drawLine" << "int,int,int,int,QString,int,bool" << "QGraphicsLineItem*" << 1;
    QTest::newRow("drawRect(int,int,int,int,QString,QString,int,int,bool)") << "drawRect" << "int,int,int,int,QString,QString,int,int,bool" << "QGraphicsPixmapItem*" << 1;
    QTest::newRow("drawEllipse(int,int,int,int,QString,QString,int,bool)") << "drawEllipse" << "int,int,int,int,QString,QString,int,bool" << "QGraphicsEllipseItem*" << 1;
    QTest::newRow("printText(int,int,int,QString,QString,int,QString,bool,bool)") << "printText" << "int,int,int,QString,QString,int,QString,bool,bool" << "GraphicsWebViewOpt*" << 3;
    QTest::newRow("showShield(int,int,int,int,QString)") << "showShield" << "int,int,int,int,QString" << "void" << 0;
    QTest::newRow("hideShield()") << "hideShield" << "" << "void" << 0;
    QTest::newRow("hidePrintedText()") << "hidePrintedText" << "" << "void" << 0;
    QTest::newRow("moveShield(int,int,int,int,int,int)") << "moveShield" << "int,int,int,int,int,int" << "bool" << 0;
    QTest::newRow("undoFreeHand()") << "undoFreeHand" << "" << "void" << 0;
    // Two slots share this name and differ in their parameters: five create a button and answer
    // its number, a single one shows an existing button again. Each has its own row.
    QTest::newRow("showCustomButton(int,int,int,int,QString)") << "showCustomButton" << "int,int,int,int,QString" << "int" << 0;
    QTest::newRow("showCustomButton(int)") << "showCustomButton" << "int" << "void" << 0;
    QTest::newRow("custButPressed(int)") << "custButPressed" << "int" << "bool" << 0;
    QTest::newRow("hideCustomButton(int)") << "hideCustomButton" << "int" << "void" << 0;
    QTest::newRow("deleteCustomButton(int)") << "deleteCustomButton" << "int" << "void" << 0;
    QTest::newRow("setFreeHandScale(int)") << "setFreeHandScale" << "int" << "void" << 0;
    QTest::newRow("resetPageHist()") << "resetPageHist" << "" << "void" << 0;
    QTest::newRow("exit(bool)") << "exit" << "bool" << "void" << 1;
    QTest::newRow("showFloatMainMenu()") << "showFloatMainMenu" << "" << "void" << 0;
    QTest::newRow("gifPlay(int)") << "gifPlay" << "int" << "void" << 0;
    QTest::newRow("gifPause(int)") << "gifPause" << "int" << "void" << 0;
    QTest::newRow("gifStop(int)") << "gifStop" << "int" << "void" << 0;
    QTest::newRow("gifModify(int,int,int,int,int)") << "gifModify" << "int,int,int,int,int" << "void" << 1;
    QTest::newRow("animate(int,int,int,int,bool)") << "animate" << "int,int,int,int,bool" << "void" << 3;
    QTest::newRow("animateItem(int,int,int,int,int,bool)") << "animateItem" << "int,int,int,int,int,bool" << "void" << 3;
    QTest::newRow("setSnapMark(int,int)") << "setSnapMark" << "int,int" << "void" << 0;
    QTest::newRow("getSnapMark(int)") << "getSnapMark" << "int" << "int" << 0;
    QTest::newRow("openWebFile(QString)") << "openWebFile" << "QString" << "void" << 0;
    QTest::newRow("callJSFunc()") << "callJSFunc" << "" << "void" << 0;
}

// Every operation is a slot of that name in each form its defaults imply.
void TstScriptApi::slotTable()
{
    QFETCH(QString, name);
    QFETCH(QString, parameters);
    QFETCH(QString, result);
    QFETCH(int, defaults);
    // Splitting an empty text would give a list with one empty entry, so a slot without parameters
    // gets an empty list here.
    const QStringList all = parameters.isEmpty() ? QStringList() : parameters.split(QLatin1Char(','));
    const QMetaObject &meta = vq::ScriptFunc::staticMetaObject;
    for (int dropped = 0; dropped <= defaults; ++dropped) {
        const QString signature = name + QLatin1Char('(') + all.mid(0, all.size() - dropped).join(QLatin1Char(','))
                                  + QLatin1Char(')');
        const int index = meta.indexOfSlot(QMetaObject::normalizedSignature(qPrintable(signature)).constData());
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("no slot ") + signature));
        QVERIFY2(meta.method(index).access() == QMetaMethod::Public, qPrintable(signature));
        const QString type = QString::fromLatin1(meta.method(index).typeName());
        // The type may be spelled with its namespace, so a name that ends in "::" and the expected
        // type is accepted as well.
        QVERIFY2(type == result || type.endsWith(QLatin1String("::") + result),
                 qPrintable(signature + QStringLiteral(" answers ") + type));
    }
    // The check below takes away one parameter more than the defaults allow. That makes no sense
    // when no parameter is left to take; rows without defaults are not checked for a shorter form
    // either.
    if (defaults == 0 || defaults == all.size())
        return;
    // For newImg this is newImg(int,int,int). If it existed, a script could leave out a parameter
    // the table calls required.
    const QString shorter = name + QLatin1Char('(') + all.mid(0, all.size() - defaults - 1).join(QLatin1Char(','))
                            + QLatin1Char(')');
    QVERIFY2(meta.indexOfSlot(QMetaObject::normalizedSignature(qPrintable(shorter)).constData()) < 0
                 || name == QLatin1String("showCustomButton"),
             qPrintable(QStringLiteral("a form without a required parameter: ") + shorter));
}

// The id tables of the script text analysis name operations of q whose
// arguments at those positions are ids.
void TstScriptApi::idTablesNameIntSlots()
{
    // An entry pairs the name of an operation with the position of an id argument, counted from 1,
    // while parameterType counts from 0; hence entry.second - 1 below.
    const QMetaObject &meta = vq::ScriptFunc::staticMetaObject;
    const auto tables = vq::ScriptFunc::itemIdArguments() + vq::ScriptFunc::groupIdArguments();
    for (const auto &entry : tables) {
        bool found = false;
        // Starts behind the methods inherited from QObject and stops at the first match. Overloads
        // and the shorter forms made by defaults are looked at one after another, and one with an
        // int at that position is enough.
        for (int i = meta.methodOffset(); i < meta.methodCount() && !found; ++i) {
            const QMetaMethod method = meta.method(i);
            found = method.methodType() == QMetaMethod::Slot && QString::fromLatin1(method.name()) == entry.first
                    && method.parameterCount() >= entry.second
                    && method.parameterType(entry.second - 1) == QMetaType::Int;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("%1 argument %2").arg(entry.first).arg(entry.second)));
    }
}

QTEST_MAIN(TstScriptApi)
#include "tst_scriptapi.moc"
