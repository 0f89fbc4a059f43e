// Item groups made by the page loader from rows: moved, layered, hidden and
// locked together, their columns read back with sqlite3 after a save; the
// press rules, the click action, the property dialog and the page script's
// turn.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/TransformHandles.h"
#include "script/ScriptFunc.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>

using vqtest::sqliteCli;

// Runs every test, and every data row of one, against a newly opened title: init() opens it,
// loadGroup() writes a group and two overlapping rectangles straight into its database and lets
// the page loader build the scene objects, and cleanup() closes it again. The tests then drive the
// group by slot name, hand-built mouse events, a modal dialog or a script call. All but the press
// rules look at live objects and also at the title file, which saved() commits before it queries.
// The expected numbers hang on memberBoxes(), which repeats the values inserted by loadGroup(), so
// the two must change together.
class TstItemGroup : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void slotsSaveColumns_data();
    void slotsSaveColumns();
    void dragMovesMembers_data();
    void dragMovesMembers();
    void pressRules_data();
    void pressRules();
    void clickOpensOneDetailWindow();
    void propertyDialogShift_data();
    void propertyDialogShift();
    void propertyDialogAngle_data();
    void propertyDialogAngle();
    void scriptRotateGroup_data();
    void scriptRotateGroup();

private:
    // Two rectangles of group 5 (ids 1 and 2, 101 x 50 together) and the
    // group row, loaded by the page loader; the group object on the scene.
    vq::ItemGroup *loadGroup(int layer, bool hidden, bool locked, const QString &script = QString());
    bool sendMouse(QGraphicsItem *item, QEvent::Type type, const QPoint &press, const QPoint &at);
    QString saved(const QString &sql);
    vq::GraphicsFileItem *member(int id) const { return scene->getFileItemById(id); }
    // The members' boxes as loaded and the group's middle.
    static QList<QRectF> memberBoxes() { return {QRectF(10, 20, 60, 50), QRectF(51, 40, 60, 30)}; }
    // The middle of the united box: (10 + 111) / 2 = 60.5 across and (20 + 70) / 2 = 45 down.
    static QPointF groupCentre() { return QPointF(60.5, 45); }
    // A member box's middle after the group turned by the angle (degrees,
    // counter-clockwise) about its middle.
    static QPointF turnedCentre(const QRectF &box, double angle)
    {
        // QTransform turns clockwise on a y-down scene, hence the minus sign. For the first box
        // and 45 degrees the offset from the middle is (-20.5, 0), which maps to about (-14.5,
        // 14.5), so the member's middle lands near (46.0, 59.5).
        return groupCentre() + QTransform().rotate(-angle).map(box.center() - groupCentre());
    }
};

// QtTest calls this before each data row. The main window is a singleton that outlives the rows,
// so the user and the layer switch are set again each time instead of being taken over from the
// row before.
void TstItemGroup::init()
{
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    // Rows without an owner are on the page.
    vq::MainWindow::instance()->pageViewAction("actionAnonymLayer")->setChecked(true);
    QVERIFY(openNewTitle(QStringLiteral("Skupiny"), 400, 300));
    showPage();
}

void TstItemGroup::cleanup()
{
    // Detail windows belong to the main window and would stay open into the next row, so they go
    // first, while the title is still open.
    vq::MainWindow::instance()->closeDetailWindows();
    closeTitle();
}

// Returns the first group found on the scene, or null when a statement fails or no group was
// built; callers check the result with QVERIFY before using it. The plain QSqlQuery works on the
// default database connection, so a title has to be open already.
vq::ItemGroup *TstItemGroup::loadGroup(int layer, bool hidden, bool locked, const QString &script)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into item_groups(id, name, layer, hidden, locked, script) "
                                 "values(5, 'dvojice', ?, ?, ?, ?)"));
    query.addBindValue(layer);
    query.addBindValue(hidden ? 1 : 0);
    query.addBindValue(locked ? 1 : 0);
    query.addBindValue(script);
    // One query object is used for all statements. The chain stops at the first failure, and
    // next() has to succeed before value(0) can be read.
    if (!query.exec() || !query.exec(QStringLiteral("select id from pages order by id limit 1")) || !query.next())
        return nullptr;
    const int pageId = query.value(0).toInt();
    // Pen width 0: the members' boxes are their rows' boxes, 10..111 across.
    // No owner (an empty name): the anonymous layer.
    if (!query.exec(QStringLiteral(
            "insert into items(id, pg_id, type, left, top, width, height, layer, pen_width, group_id, created_by) "
            "values(1, %1, 'rect', 10, 20, 60, 50, 3, 0, 5, ''), (2, %1, 'rect', 51, 40, 60, 30, 3, 0, 5, '')")
                        .arg(pageId)))
        return nullptr;
    // The rows were inserted by SQL behind the title's back, so its page cache is reloaded before
    // the page is loaded from it.
    title->reloadPageCache();
    title->loadPage(scene, pageId, 0);
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        if (auto *group = dynamic_cast<vq::ItemGroup *>(item))
            return group;
    }
    return nullptr;
}

// Hands the event directly to the item, past the view and the scene's own search for the item
// under the cursor. A press outside the group therefore still reaches its handler, which has to
// turn it down itself. Scene and screen positions get the same numbers, so distances are equal in
// both.
bool TstItemGroup::sendMouse(QGraphicsItem *item, QEvent::Type type, const QPoint &press, const QPoint &at)
{
    QGraphicsSceneMouseEvent event(type);
    // Follows Qt's convention: a move has no causing button but the left one held down, and a
    // release names the left button while none is held any more.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScreenPos(Qt::LeftButton, press);
    event.setButtonDownScenePos(Qt::LeftButton, QPointF(press));
    event.setScreenPos(at);
    event.setScenePos(QPointF(at));
    // Mapped anew for each event, because the item may have moved since the last one and its own
    // coordinates with it.
    event.setPos(item->mapFromScene(QPointF(at)));
    // Starts out accepted, so a false result means that the handler ignored the event.
    event.setAccepted(true);
    scene->sendEvent(item, &event);
    return event.isAccepted();
}

QString TstItemGroup::saved(const QString &sql)
{
    // Without a commit the file would lack the pending changes. The text returned on failure
    // matches no expected value, so the caller's QCOMPARE fails and shows the reason.
    if (!title->commitChanges())
        return QStringLiteral("<save failed>");
    return sqliteCli(dir->titlePath(), sql).out.trimmed();
}

void TstItemGroup::slotsSaveColumns_data()
{
    // The slot column holds names that are looked up at run time, so renaming a slot of the group
    // is noticed only when its row runs.
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<double>("z");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<QString>("columns");   // layer|hidden|locked
    QTest::newRow("one layer up") << 10 << false << false << "shiftFront" << 11.0 << true << true << "11|0|0";
    QTest::newRow("one layer down") << 10 << false << false << "shiftBack" << 9.0 << true << true << "9|0|0";
    QTest::newRow("down at layer 0 does nothing") << 0 << false << false << "shiftBack" << 0.0 << true << true << "0|0|0";
    QTest::newRow("top layer") << 10 << false << false << "toFront" << 75.0 << true << true << "75|0|0";
    QTest::newRow("middle layer") << 10 << false << false << "toMiddle" << 65.0 << true << true << "65|0|0";
    // From layer 10 even the bottom command raises the group, to 55: the three commands go to
    // fixed layers and not to the ends of the whole range.
    QTest::newRow("bottom layer") << 10 << false << false << "toBack" << 55.0 << true << true << "55|0|0";
    QTest::newRow("hide") << 10 << false << false << "hideSlot" << 10.0 << false << true << "10|1|0";
    // Hiding twice must leave the group hidden; the slot sets the state and does not toggle it.
    QTest::newRow("hide a hidden group") << 10 << true << false << "hideSlot" << 10.0 << false << true << "10|1|0";
    QTest::newRow("unhide") << 10 << true << false << "unhideSlot" << 10.0 << true << true << "10|0|0";
    QTest::newRow("lock") << 10 << false << false << "lock" << 10.0 << true << false << "10|0|1";
    QTest::newRow("unlock") << 10 << false << true << "unlock" << 10.0 << true << true << "10|0|0";
}

void TstItemGroup::slotsSaveColumns()
{
    QFETCH(int, layer);
    QFETCH(bool, hidden);
    QFETCH(bool, locked);
    QFETCH(QString, slot);
    QFETCH(double, z);
    QFETCH(bool, shown);
    QFETCH(bool, selectable);
    QFETCH(QString, columns);
    vq::ItemGroup *group = loadGroup(layer, hidden, locked);
    QVERIFY(group);
    QCOMPARE(group->childItems().size(), 2);
    QCOMPARE(group->zValue(), double(layer));
    QCOMPARE(group->isVisible(), !hidden);
    // Unhiding is on offer only while the group is hidden, checked here as loaded and again after
    // the slot.
    QCOMPARE(group->unhideAction()->isEnabled(), hidden);
    // Gives false when the group has no slot of that name. The group lives in the test's thread,
    // so the call is direct and its effects can be compared on the next line.
    QVERIFY(QMetaObject::invokeMethod(group, slot.toLatin1().constData()));
    QCOMPARE(group->zValue(), z);
    QCOMPARE(group->isVisible(), shown);
    // The members go with the group.
    QCOMPARE(member(1)->graphicsItem()->isVisible(), shown);
    QCOMPARE(member(2)->graphicsItem()->isVisible(), shown);
    // Locking takes away the selectable flag, and unlocking has to give it back to a group that
    // was loaded locked.
    QCOMPARE(bool(group->flags() & QGraphicsItem::ItemIsSelectable), selectable);
    QCOMPARE(group->lockAction->isEnabled(), !group->isLocked());
    QCOMPARE(group->unlockAction->isEnabled(), group->isLocked());
    QCOMPARE(group->unhideAction()->isEnabled(), !shown);
    QCOMPARE(saved(QStringLiteral("select layer || '|' || hidden || '|' || locked from item_groups where id = 5;")),
             columns);
}

void TstItemGroup::dragMovesMembers_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("positions");
    // Both members move by (30, 5): 10|20 becomes 40|25 and 51|40 becomes 81|45.
    QTest::newRow("unlocked group moves") << false << "40|25;81|45";
    QTest::newRow("locked group stays") << true << "10|20;51|40";
}

void TstItemGroup::dragMovesMembers()
{
    QFETCH(bool, locked);
    QFETCH(QString, positions);
    vq::ItemGroup *group = loadGroup(10, false, locked);
    QVERIFY(group);
    const QPoint press(30, 30);
    // The point lies in the first member, 10..70 across and 20..70 down. A locked group takes the
    // press as well; it just does not move afterwards.
    QVERIFY(sendMouse(group, QEvent::GraphicsSceneMousePress, press, press));
    sendMouse(group, QEvent::GraphicsSceneMouseMove, press, press + QPoint(10, 2));
    // Both moves are measured from the press, so the group ends at a shift of (30, 5). Adding up
    // the two offsets would give (40, 7) and fail.
    sendMouse(group, QEvent::GraphicsSceneMouseMove, press, press + QPoint(30, 5));
    sendMouse(group, QEvent::GraphicsSceneMouseRelease, press, press + QPoint(30, 5));
    const QPointF shift = locked ? QPointF() : QPointF(30, 5);
    QCOMPARE(member(1)->graphicsItem()->scenePos(), QPointF(10, 20) + shift);
    QCOMPARE(member(2)->graphicsItem()->scenePos(), QPointF(51, 40) + shift);
    // The inner select fixes the order by id, so that the joined text lists the first member
    // first.
    QCOMPARE(saved(QStringLiteral("select group_concat(left || '|' || top, ';') from "
                                  "(select left, top from items order by id);")),
             positions);
}

void TstItemGroup::pressRules_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("scriptRan");
    QTest::newRow("on a member") << QPoint(30, 30) << "" << true << false;
    // The first member ends at x = 70 and the second begins at y = 40, so (100, 25) hits neither,
    // yet it is within 10..111 by 20..70.
    QTest::newRow("between the members, inside their box") << QPoint(100, 25) << "" << true << false;
    QTest::newRow("outside the members' box") << QPoint(150, 30) << "" << false << false;
    QTest::newRow("script runs at the press") << QPoint(30, 30) << "var a = 1;" << true << true;
    QTest::newRow("script, press outside") << QPoint(150, 30) << "var a = 1;" << false << false;
}

void TstItemGroup::pressRules()
{
    QFETCH(QPoint, press);
    QFETCH(QString, script);
    QFETCH(bool, taken);
    QFETCH(bool, scriptRan);
    vq::ItemGroup *group = loadGroup(10, false, false, script);
    QVERIFY(group);
    QCOMPARE(sendMouse(group, QEvent::GraphicsSceneMousePress, press, press), taken);
    // Taking the press and becoming selected go together; a press that is turned down leaves the
    // group unselected.
    QCOMPARE(group->isSelected(), taken);
    // Before any release.
    QCOMPARE(group->lastScriptHost() != nullptr, scriptRan);
}

void TstItemGroup::clickOpensOneDetailWindow()
{
    vq::ItemGroup *group = loadGroup(10, false, false);
    QVERIFY(group);
    vq::MainWindow *window = vq::MainWindow::instance();
    const QPoint press(30, 30);
    sendMouse(group, QEvent::GraphicsSceneMousePress, press, press);
    // Let go 9 pixels away in both directions and with no move event in between, this must still
    // count as a click.
    sendMouse(group, QEvent::GraphicsSceneMouseRelease, press, press + QPoint(9, 9));
    // Windows are kept by group id. QPointer turns null if the window is destroyed, so a dead
    // window cannot pass the checks below.
    QPointer<QWidget> first = window->groupDetailWindows.value(5);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Detail skupiny"));
    // A second click raises the same window.
    sendMouse(group, QEvent::GraphicsSceneMousePress, press, press);
    sendMouse(group, QEvent::GraphicsSceneMouseRelease, press, press);
    QCOMPARE(window->groupDetailWindows.value(5), first);
    int shown = 0;
    // Counts over all top-level widgets and not just the window kept under id 5, so that a second
    // dialog missing from that table would be found too.
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += qobject_cast<QDialog *>(w) && w->isVisible() && w->windowTitle() == QLatin1String("Detail skupiny");
    QCOMPARE(shown, 1);
    // A deactivated group runs no action on a click.
    window->closeDetailWindows();
    group->deactivateAction->setChecked(true);
    // setChecked() does not emit triggered(), so the slot is invoked by name after the action has
    // its new state.
    QVERIFY(QMetaObject::invokeMethod(group, "setIsDeact"));
    sendMouse(group, QEvent::GraphicsSceneMousePress, press, press);
    sendMouse(group, QEvent::GraphicsSceneMouseRelease, press, press);
    // This tells something only because closeDetailWindows() above emptied the entry; a window
    // left from the earlier clicks would still be found here.
    QVERIFY(!window->groupDetailWindows.value(5));
    QCOMPARE(saved(QStringLiteral("select deactivated from item_groups where id = 5;")), QStringLiteral("1"));
}

// The reference points count row by row through a grid of three by three: 0 is the top left, 4 the
// centre, 7 the bottom middle and 8 the bottom right.
void TstItemGroup::propertyDialogShift_data()
{
    QTest::addColumn<int>("refPoint");     // -1: the chooser untouched
    QTest::addColumn<QString>("edit");     // "x n" left moved by n, "w n" / "h n" size typed
    QTest::addColumn<int>("answer");
    QTest::addColumn<QRect>("box");        // the group's box on the scene afterwards

    // The box: 10..111 across, 20..70 down.
    QTest::newRow("left typed 7 right") << -1 << "x 7" << int(QDialog::Accepted) << QRect(17, 20, 101, 50);
    QTest::newRow("left typed 50 left") << 4 << "x -50" << int(QDialog::Accepted) << QRect(-40, 20, 101, 50);
    // The right edge stays at 111, so the left one becomes 111 - 51 = 60. About the centre it is
    // 60.5 - 25.5 = 35, and about the left edge it stays at 10.
    QTest::newRow("narrower about the right edge") << 8 << "w 51" << int(QDialog::Accepted) << QRect(60, 20, 51, 50);
    QTest::newRow("narrower about the centre") << 4 << "w 51" << int(QDialog::Accepted) << QRect(35, 20, 51, 50);
    QTest::newRow("narrower about the left edge") << 0 << "w 51" << int(QDialog::Accepted) << QRect(10, 20, 51, 50);
    // The bottom stays at 70, so the top becomes 70 - 20 = 50.
    QTest::newRow("lower about the bottom") << 7 << "h 20" << int(QDialog::Accepted) << QRect(10, 50, 101, 20);
    QTest::newRow("cancelled") << 8 << "w 51" << int(QDialog::Rejected) << QRect(10, 20, 101, 50);
}

// The dialog moves its corner about the chosen point while the size is
// typed; the group lands on the box the dialog shows, and the members' rows
// follow their boxes.
void TstItemGroup::propertyDialogShift()
{
    QFETCH(int, refPoint);
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(QRect, box);
    vq::ItemGroup *group = loadGroup(10, false, false);
    QVERIFY(group);
    // Read after a commit of its own, so the cancelled row compares two saved states and sees only
    // what the dialog changed.
    const QString before = saved(QStringLiteral("select group_concat(left || '|' || top || '|' || width || '|' || "
                                                "height, ';') from (select * from items order by id);"));
    vqtest::ModalAnswerer answers;
    QList<int> shown;
    // Queued before editProp is invoked, because that call does not come back until the dialog is
    // answered. The captures are references to locals, which live until the test function ends.
    answers.pushDialog([&](QWidget *d) {
        for (const char *name : {"left", "top", "width", "height"})
            shown << d->findChild<QSpinBox *>(QLatin1String(name))->value();
        if (refPoint >= 0) {
            QWidget *chooser = d->findChild<QWidget *>(QStringLiteral("refPointButton"));
            // The chooser's cells are hit at steps of 20 pixels from an offset of 5. Point 7 gives
            // column 1 and row 2, so the click goes to (25, 45).
            QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier,
                              QPoint(5 + 20 * (refPoint % 3), 5 + 20 * (refPoint / 3)));
        }
        // Skips the letter and the space: "x -50" gives -50. For x it is added to the value shown,
        // for w and h it is the new size itself.
        const int value = edit.mid(2).toInt();
        auto *left = d->findChild<QSpinBox *>(QStringLiteral("left"));
        if (edit.startsWith(QLatin1Char('x')))
            left->setValue(left->value() + value);
        else
            d->findChild<QSpinBox *>(edit.startsWith(QLatin1Char('w')) ? QStringLiteral("width")
                                                                        : QStringLiteral("height"))
                ->setValue(value);
        return answer;
    });
    QVERIFY(QMetaObject::invokeMethod(group, "editProp"));
    // The fields open with the group's united box. An empty list here would mean that the dialog
    // never came up.
    QCOMPARE(shown, (QList<int>{10, 20, 101, 50}));
    // The group's box may be off by one pixel on each side value, while the rows below have to
    // match the rounded boxes of the members exactly.
    const QRectF now = group->sceneBoundingRect();
    QVERIFY2(qAbs(now.x() - box.x()) <= 1 && qAbs(now.y() - box.y()) <= 1 && qAbs(now.width() - box.width()) <= 1
                 && qAbs(now.height() - box.height()) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height())));
    const QString rows = saved(QStringLiteral("select group_concat(left || '|' || top || '|' || width || '|' || "
                                              "height, ';') from (select * from items order by id);"));
    if (answer != int(QDialog::Accepted)) {
        QCOMPARE(rows, before);
        return;
    }
    // The expected rows are built from the members as they now stand on the scene, so this checks
    // that scene and file agree, whatever way the group's new size was shared out.
    QStringList boxes;
    for (int id : {1, 2}) {
        const QRectF r = member(id)->graphicsItem()->sceneBoundingRect();
        boxes << QStringLiteral("%1|%2|%3|%4").arg(qRound(r.x())).arg(qRound(r.y())).arg(qRound(r.width()))
                     .arg(qRound(r.height()));
    }
    QCOMPARE(rows, boxes.join(QLatin1Char(';')));
}

void TstItemGroup::propertyDialogAngle_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("withHandles");   // the group shows its handles
    QTest::addColumn<int>("stored");         // the members' angle column
    QTest::newRow("45 without handles") << 45 << false << 45;
    // Stored as typed, 330 and not -30.
    QTest::newRow("330 with handles") << 330 << true << 330;
    // The field runs from 0 to 360.
    QTest::newRow("-30 is kept out") << -30 << false << 0;
    QTest::newRow("unchanged") << 0 << false << 0;
}

// The angle typed in the group's dialog turns the members about the
// group's middle; each row holds the member's angle and the whole left and
// top of its unturned box around its new middle.
void TstItemGroup::propertyDialogAngle()
{
    QFETCH(int, typed);
    QFETCH(bool, withHandles);
    QFETCH(int, stored);
    vq::ItemGroup *group = loadGroup(10, false, false);
    QVERIFY(group);
    if (withHandles)
        QVERIFY(group->attachRacks());
    // Taken before the dialog opens, to compare the pointer afterwards: the same handles must
    // still be there, or the same absence of them.
    vq::TransformHandles *shown = group->racks();
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *d) {
        // QSpinBox keeps a value set from code within its range, so -30 arrives as 0. The qBound
        // calls below repeat that limit for the expected values.
        d->findChild<QSpinBox *>(QStringLiteral("angle"))->setValue(typed);
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(group, "editProp"));
    QCOMPARE(group->angle(), double(qBound(0, typed, 360)));
    // Handles shown stay; none made for the turn are left behind.
    QCOMPARE(group->racks(), shown);
    QStringList rows;
    for (const QRectF &box : memberBoxes()) {
        const QPointF c = turnedCentre(box, qBound(0, typed, 360));
        // For 45 degrees the first member's middle is about (46.0, 59.5). Less half its size, 30
        // and 25, that gives 16 and 34, so its row reads 45|16|34.
        rows << QStringLiteral("%1|%2|%3").arg(stored).arg(qRound(c.x() - box.width() / 2)).arg(qRound(c.y() - box.height() / 2));
    }
    QCOMPARE(saved(QStringLiteral("select group_concat(angle || '|' || left || '|' || top, ';') from "
                                  "(select angle, left, top from items order by id);")),
             rows.join(QLatin1Char(';')));
    // The loaded member object has to carry the new angle too, not just its row in the file.
    QCOMPARE(member(1)->angle, stored);
}

void TstItemGroup::scriptRotateGroup_data()
{
    QTest::addColumn<QList<double>>("turns");
    QTest::addColumn<double>("angle");       // the group's angle afterwards
    QTest::addColumn<bool>("withHandles");
    // Whole turns are dropped, 400 - 360 = 40, but a negative result keeps its sign: 20 - 30 stays
    // -10 and does not become 330 as in the dialog's field.
    QTest::newRow("400 from 0 is 40") << QList<double>{400} << 40.0 << false;
    QTest::newRow("-30 from 20 is -10") << QList<double>{20, -30} << -10.0 << false;
    QTest::newRow("with handles shown") << QList<double>{-90} << -90.0 << true;
    // A turn that is not a number must leave the angle at 0 and the members in place.
    QTest::newRow("no number: nothing") << QList<double>{qQNaN()} << 0.0 << false;
}

// A page script turns a group by an angle from where it stands: the members
// turn on the page, the title keeps what it had.
void TstItemGroup::scriptRotateGroup()
{
    QFETCH(QList<double>, turns);
    QFETCH(double, angle);
    QFETCH(bool, withHandles);
    vq::ItemGroup *group = loadGroup(10, false, false);
    QVERIFY(group);
    if (withHandles)
        QVERIFY(group->attachRacks());
    vq::TransformHandles *shown = group->racks();
    vq::ScriptFunc q(0);
    for (const double by : turns)
        q.rotateGroup(5, by);
    // There is no group 6 on the page. The call must pass without effect, and above all must not
    // turn group 5.
    q.rotateGroup(6, 45);
    QCOMPARE(group->angle(), angle);
    QCOMPARE(group->racks(), shown);
    for (int id : {1, 2}) {
        QGraphicsItem *item = member(id)->graphicsItem();
        // Qt's rotation() counts clockwise and the group's angle the other way, so their sum has
        // to be a multiple of 360. Both -40 and 320 would be right for a group at 40.
        QCOMPARE(std::remainder(item->rotation() + angle, 360.0), 0.0);
        // The positions are checked only in rows with a single turn; the row with two turns checks
        // the angles alone.
        if (turns.size() == 1) {
            const QRectF box = memberBoxes().at(id - 1);
            const QPointF c = item->mapToScene(item->boundingRect().center());
            const QPointF expected = turnedCentre(box, angle);
            QVERIFY2(QLineF(c, expected).length() < 1e-6,
                     qPrintable(QStringLiteral("%1,%2 not %3,%4").arg(c.x()).arg(c.y()).arg(expected.x()).arg(expected.y())));
        }
    }
    // The commit inside saved() would write any change the turn had left pending, so unchanged
    // rows show that the script's turn stays on the page.
    QCOMPARE(saved(QStringLiteral("select group_concat(angle || '|' || left || '|' || top, ';') from "
                                  "(select angle, left, top from items order by id);")),
             QStringLiteral("0|10|20;0|51|40"));
}

// Supplies main() with a QApplication, which the main window and the dialogs need.
QTEST_MAIN(TstItemGroup)
#include "tst_itemgroup.moc"
