// A page item dragged onto another: the snap actions of drag-and-drop
// exercises (centre, hide, back, nothing) by the two items' marks and texts.

#include "OpenTitleFixture.h"

#include "app/UserCredentials.h"
#include "script/ScriptFunc.h"
#include "items/GraphicsItemExtension.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QSqlQuery>
#include <QtTest>

// Tests snapping in two ways: snapActions sends a synthetic drag through the scene and reads where
// the item ends up, while centreOnPolygons calls applySnapActions directly with a made-up target.
// Each test function and data row runs between init and cleanup, so it gets a new title and can
// reuse the item ids 1 (dropped) and 2 (target).
class TstDropSnap : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void snapActions_data();
    void snapActions();
    void releaseWithoutMoveDropsNothing();
    void centreOnPolygons_data();
    void centreOnPolygons();

private:
    // Stores an items row and puts a RectItem built from it on the page. The result is null when
    // the insert fails.
    vq::RectItem *addRect(int id, const QString &type, const QRect &box, int snapMark, int snapTarget,
                          const QString &accept, const QString &revoke);
    void drag(QGraphicsItem *item, const QPoint &from, const QPoint &to);
    bool onPage(int id) const { return scene->getFileItemById(id) != nullptr; }
};

void TstDropSnap::init()
{
    // The user and the login are both reset before the title is opened, so a test does not depend
    // on who was set earlier.
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    QVERIFY(openNewTitle(QStringLiteral("Přetahování"), 800, 600));
    showPage();
    // A static that outlives the test: a 1 left by snapActions would make
    // releaseWithoutMoveDropsNothing fail, which expects 0 after its click.
    vq::ScriptFunc::lastDropId = 0;
}

void TstDropSnap::cleanup()
{
    closeTitle();
}

vq::RectItem *TstDropSnap::addRect(int id, const QString &type, const QRect &box, int snapMark,
                                   int snapTarget, const QString &accept, const QString &revoke)
{
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, layer, pen_width, "
        "snap_mark, snap_target, snap_accept, snap_revoke) values(?, 1, ?, ?, ?, ?, ?, 3, 0, ?, ?, ?, ?)"));
    for (const QVariant &v : QVariantList{id, type, box.x(), box.y(), box.width(), box.height(), snapMark,
                                          snapTarget, accept, revoke})
        query.addBindValue(v);
    if (!query.exec())
        return nullptr;
    // Read back through VarnelFile, so the snap marks and texts reach the item from the stored
    // row. The scene owns the item once it is added.
    auto *item = new vq::RectItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    return item;
}

void TstDropSnap::drag(QGraphicsItem *item, const QPoint &from, const QPoint &to)
{
    const QList<QEvent::Type> steps = {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseMove,
                                       QEvent::GraphicsSceneMouseMove, QEvent::GraphicsSceneMouseRelease};
    // The first move goes one pixel beyond Qt's drag distance, for example from (20, 20) to (31,
    // 20) at a distance of 10, so that it counts as a drag and not as a click. The second reaches
    // the end point, and the release happens there.
    const QList<QPoint> points = {from, from + QPoint(QApplication::startDragDistance() + 1, 0), to, to};
    for (int i = 0; i < steps.size(); ++i) {
        QGraphicsSceneMouseEvent event(steps.at(i));
        const QEvent::Type type = steps.at(i);
        // Qt names no changed button on a move, but the held left button stays in buttons(); on
        // the release it is the other way round.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setButtonDownScreenPos(Qt::LeftButton, from);
        // QGraphicsItem works out its new position from the distance between this point and the
        // current scene position, so it stays at the press point throughout.
        event.setButtonDownScenePos(Qt::LeftButton, QPointF(from));
        event.setScreenPos(points.at(i));
        event.setScenePos(QPointF(points.at(i)));
        // Mapped anew for each event, as the item may have moved under the pointer since the last
        // one.
        event.setPos(item->mapFromScene(QPointF(points.at(i))));
        // Delivered straight to the item, without a view or a search for what lies under the
        // pointer.
        scene->sendEvent(item, &event);
    }
}

void TstDropSnap::snapActions_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("targetMark");
    QTest::addColumn<int>("snapTarget");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("targetType");
    QTest::addColumn<QPoint>("expectedPos");   // of the dropped item; (-1, -1): taken off the page
    QTest::addColumn<bool>("targetStays");
    // The dropped item is 50 x 30, dragged from (20, 20) to (330, 210); the
    // target is 101 x 40 at (300, 200). Released at (310, 190) + drag.
    const QPoint released(310, 190);
    QTest::newRow("matching marks centre, odd difference cut")
        << 2 << 2 << 0 << "2" << "rect" << QPoint(325, 205) << true;
    // Marks 2 and 3 differ, so the revoke text "1" applies in place of the accept text, and the
    // item stays where it was let go.
    QTest::newRow("other mark revokes: nothing moves") << 2 << 3 << 0 << "2" << "rect" << released << true;
    QTest::newRow("no mark on the dropped item") << 0 << 2 << 0 << "2" << "rect" << released << true;
    QTest::newRow("no mark on the target") << 2 << 0 << 0 << "2" << "rect" << released << true;
    // The part before the colon chooses the action. (10, 10) is where the item lay before the
    // press, not the point (20, 20) where the pointer pressed.
    QTest::newRow("back to the press position, script id given")
        << 2 << 2 << 0 << "4:17" << "rect" << QPoint(10, 10) << true;
    // In this row and the next two, snap_target chooses what is hidden: 0 the dropped item, 1 the
    // target, 2 both.
    QTest::newRow("hide the dropped item") << 2 << 2 << 0 << "3" << "rect" << QPoint(-1, -1) << true;
    QTest::newRow("hide the target only") << 2 << 2 << 1 << "3" << "rect" << released << false;
    QTest::newRow("hide both") << 2 << 2 << 2 << "3" << "rect" << QPoint(-1, -1) << false;
    QTest::newRow("number that is no number does nothing") << 2 << 2 << 0 << "x:5" << "rect" << released << true;
}

void TstDropSnap::snapActions()
{
    QFETCH(int, mark);
    QFETCH(int, targetMark);
    QFETCH(int, snapTarget);
    QFETCH(QString, accept);
    QFETCH(QString, targetType);
    QFETCH(QPoint, expectedPos);
    QFETCH(bool, targetStays);
    vq::RectItem *target = addRect(2, targetType, QRect(300, 200, 101, 40), targetMark, 0, QStringLiteral("2"),
                                   QStringLiteral("1"));
    vq::RectItem *dropped = addRect(1, QStringLiteral("rect"), QRect(10, 10, 50, 30), mark, snapTarget, accept,
                                    QStringLiteral("1"));
    QVERIFY(target && dropped);
    // The pointer moves by (300, 180), which brings the item from (10, 10) to (310, 190) unless an
    // action then moves it.
    drag(dropped, QPoint(20, 20), QPoint(320, 200));
    // The drop is recorded in each row, also where the marks do not match or the action does
    // nothing.
    QCOMPARE(vq::ScriptFunc::lastDropId, 1);
    if (expectedPos == QPoint(-1, -1)) {
        // Asked by id, so the pointer is not touched once the item has left the page.
        QVERIFY(!onPage(1));
    } else {
        QVERIFY(onPage(1));
        QCOMPARE(dropped->pos(), QPointF(expectedPos));
    }
    QCOMPARE(onPage(2), targetStays);
}

void TstDropSnap::releaseWithoutMoveDropsNothing()
{
    // The target spans (0, 0) to (101, 40) and would centre the dropped item at (25, 5), so a snap
    // on a plain click would show in the position checked at the end.
    addRect(2, QStringLiteral("rect"), QRect(0, 0, 101, 40), 2, 0, QStringLiteral("2"), QStringLiteral("1"));
    vq::RectItem *dropped = addRect(1, QStringLiteral("rect"), QRect(10, 10, 50, 30), 2, 0, QStringLiteral("2"),
                                    QStringLiteral("1"));
    QVERIFY(dropped);
    // A click on an item that lies on a target with a matching mark.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(QPointF(20, 20));
    press.setButtonDownScreenPos(Qt::LeftButton, QPoint(20, 20));
    scene->sendEvent(dropped, &press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setScenePos(QPointF(20, 20));
    release.setButtonDownScreenPos(Qt::LeftButton, QPoint(20, 20));
    scene->sendEvent(dropped, &release);
    QCOMPARE(vq::ScriptFunc::lastDropId, 0);
    QCOMPARE(dropped->pos(), QPointF(10, 10));
}

void TstDropSnap::centreOnPolygons_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("targetType");
    QTest::addColumn<QPoint>("expectedPos");
    // 50 x 30 centred on 101 x 40 at (300, 200): (25, 5) in; a polygon is
    // placed by its box's centre: half its size back (cut to whole units).
    QTest::newRow("rectangle on rectangle") << "rect" << "rect" << QPoint(325, 205);
    // A polygon's position is its centre, so (300, 200) is already the middle of the target, and
    // the rectangle's corner lies 25 and 15 before it.
    QTest::newRow("rectangle on polygon") << "rect" << "poly" << QPoint(300 - 25, 200 - 15);
    QTest::newRow("polygon on rectangle") << "poly" << "rect" << QPoint(300 + 50, 200 + 20);
    // Both positions are centres: the two halves cancel out and leave (300, 200).
    QTest::newRow("polygon on polygon") << "poly" << "poly" << QPoint(300 - 25 + 25, 200 - 15 + 15);
}

void TstDropSnap::centreOnPolygons()
{
    QFETCH(QString, type);
    QFETCH(QString, targetType);
    QFETCH(QPoint, expectedPos);
    vq::RectItem *dropped = addRect(1, QStringLiteral("rect"), QRect(10, 10, 50, 30), 2, 0, QStringLiteral("2"),
                                    QStringLiteral("1"));
    QVERIFY(dropped);
    // This changes the type field while the object stays a RectItem. The name is qualified because
    // QGraphicsItem has a function type() as well.
    dropped->vq::FileItem::type = type;
    // A plain value takes the place of a second page item: row 1 is copied for its mark and texts,
    // then given the target's id, type and size.
    vq::FileItem target = vq::VarnelFile::getItem(1);
    target.id = 2;
    target.type = targetType;
    target.width = 101;
    target.height = 40;
    dropped->applySnapActions(target, 300, 200);
    QCOMPARE(dropped->pos(), QPointF(expectedPos));
}

QTEST_MAIN(TstDropSnap)
#include "tst_dropsnap.moc"
