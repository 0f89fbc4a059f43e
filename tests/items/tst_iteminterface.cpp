// The item interface and file-item base: the common slots, layers, locking,
// hiding, the position clamp, saved moves, handles and the click and drag
// handling, checked on a real title file and read back with sqlite3.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "script/ScriptFunc.h"
#include "items/GraphicsFileItemGI.h"
#include "items/ItemGroup.h"
#include "items/RectItem.h"
#include "imagemap/ImageMapEntry.h"
#include "props/ItemRestr.h"
#include "script/ScriptHost.h"
#include "mainwindow/MainWindow.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSqlDatabase>
#include <QWebFrame>
#include <QWebPage>
#include <QSqlQuery>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <climits>

// Drives items on a page scene through their slots, setPos, hover calls and hand-made mouse
// events, then checks the item, its row in the title and in places the saved file. The title,
// scene and view are made once and shared; before a test function or data row runs, init empties
// the scene, the undo log and the login, while rows already inserted stay in the title. A typical
// test inserts a row, builds an item from it, acts on the item and reads the row back. Reads
// through value() use the title's open connection and see uncommitted changes, whereas saved()
// commits first and asks sqlite3 about the file.
class TstItemInterface : public QObject
{
    Q_OBJECT

private:
    vqtest::TempTitleDir dir;
    // Title, scene and view are plain owning pointers: made in initTestCase, deleted in
    // cleanupTestCase. vq::openTitle points to the same title object in between.
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;

    // Returns the first column of the first row. A failed statement and an empty result both give
    // an invalid QVariant, which toInt() turns into 0 and toString() into an empty text.
    static QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

    // Counts what was logged since the last clearUndo() or commit. Setup steps such as addRow come
    // before a clearUndo() where a test compares exact numbers.
    static int undoRows() { return value(QStringLiteral("select count(*) from undolog;")).toInt(); }

    // Inserts a 40 x 20 rectangle on layer 3 of the active page and returns its id. The position
    // clamp and guide line cases are worked out from this size, so changing it changes their
    // expected values.
    int addRow(int left, int top, const QString &owner = QString())
    {
        vq::FileItem record;
        record.FileItem::type = QStringLiteral("rect");
        record.left = left;
        record.top = top;
        record.width = 40;
        record.height = 20;
        record.layer = 3;
        record.visible = true;
        const int id = title->insertRectRow(record, title->activePageId());
        if (!owner.isEmpty()) {
            QSqlQuery query(QSqlDatabase::database());
            // The owner goes in with a separate update after the insert, so it has to be there
            // before addItem() reads the row.
            query.prepare(QStringLiteral("update items set created_by = ? where id = ?;"));
            query.addBindValue(owner);
            query.addBindValue(id);
            query.exec();
        }
        return id;
    }

    // An item of the row on the page scene.
    vq::GraphicsFileItemGI *addItem(int id)
    {
        // The item gets its own copy of the row as it is now, so columns a test needs must be
        // written before this call. The scene owns the item once it is added, and the clear() in
        // init deletes it.
        auto *item = new vq::GraphicsFileItemGI(view, vq::VarnelFile::getItem(id));
        scene->addItem(item);
        return item;
    }

    // Sends one left-button event straight to the item, without a view finding the item under the
    // pointer. Screen and scene positions get the same numbers, so a distance in screen pixels is
    // also the distance in the scene.
    void mouse(QGraphicsItem *item, QEvent::Type type, const QPoint &screenPress, const QPoint &screen,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        // As in Qt's own events, a move has no causing button but the left one is held, and a
        // release is caused by the left button with none held any more.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        // The press position goes along with moves and releases too, since click and drag
        // distances are measured from it.
        event.setButtonDownScreenPos(Qt::LeftButton, screenPress);
        event.setButtonDownScenePos(Qt::LeftButton, QPointF(screenPress));
        event.setScreenPos(screen);
        event.setScenePos(QPointF(screen));
        event.setModifiers(modifiers);
        scene->sendEvent(item, &event);
    }

    // Saves the title and reads one value back from the file with sqlite3.
    QString saved(const QString &sql)
    {
        // A failed commit returns a text that matches no expected value, so the comparison fails
        // and shows the reason. A successful commit also empties the undo log, so undo rows have
        // to be counted before calling this.
        if (!title->commitChanges())
            return QStringLiteral("<save failed>");
        return vqtest::sqliteCli(dir.titlePath(), sql).out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Called for its effect of creating the main window; later steps and the tests fetch the
        // same instance.
        vq::MainWindow::instance();
        vq::titlecontext::setDocFolder(dir.path(), 0);
        vq::FileDocument document;
        title = new vq::VarnelFile(dir.titlePath(), document);
        // The global is set before the scene and the items are made, so code that reaches the
        // title through it finds the one under test.
        vq::openTitle = title;
        // If this fails, Qt Test skips the test functions but still calls cleanupTestCase, which
        // then deletes null pointers for the scene and the view; that is harmless in C++.
        QVERIFY(title->isOpen());
        scene = new vq::VarnelScene;
        view = new QGraphicsView(scene);
        vq::MainWindow::instance()->setPageScene(scene);
    }

    void cleanupTestCase()
    {
        // Taken down in reverse: the main window lets go of the scene before it is deleted, the
        // view goes before the scene it shows, and the global is cleared before the title so that
        // it never points to a deleted object.
        vq::MainWindow::instance()->setPageScene(nullptr);
        delete view;
        delete scene;
        vq::openTitle = nullptr;
        delete title;
    }

    // Qt Test calls this before each test function and each data row. Item pointers from an
    // earlier run are dead after the clear(), and a login set by handlesOnSelection does not reach
    // the next test.
    void init()
    {
        scene->clear();
        title->clearUndo();
        vq::MainWindow::instance()->setCurrentUserLogin(QString());
    }

    // Other code calls these slots by name.
    void commonSlotsExist()
    {
        vq::GraphicsFileItemGI *item = addItem(addRow(1, 1));
        // invokeMethod returns false for an unknown slot name, and the name goes in the failure
        // message. The slots really run, in this order, so the lock is followed by its unlock and
        // the hide by its unhide.
        for (const char *slot : {"slot_updateOverstrike", "shiftFront", "shiftBack", "toFront", "toMiddle",
                                 "toBack", "lockAnonymous", "unlockAnonymous", "setIgnoreMoveSlot",
                                 "hideSlot", "unhideSlot", "hoverLeavedSlot"})
            QVERIFY2(QMetaObject::invokeMethod(item, slot), slot);
        QVERIFY(QMetaObject::invokeMethod(vq::MainWindow::instance(), "slot_postprocessing"));
        QVERIFY(QMetaObject::invokeMethod(vq::MainWindow::instance(), "itemPosChanged"));
        vq::ItemGroup group(view, 12345);
        QVERIFY(QMetaObject::invokeMethod(&group, "slot_updateOverstrike"));
    }

    // The three layer commands set a given value whatever the start: 3 becomes 75, 90 becomes 65,
    // 0 becomes 55. The shifts go one step, and the layer stops at 0, where shifting back changes
    // and logs nothing.
    void layerCommands_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("startZ");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("writes");
        QTest::newRow("front") << QByteArray("toFront") << 3 << 75 << true;
        QTest::newRow("middle") << QByteArray("toMiddle") << 90 << 65 << true;
        QTest::newRow("back") << QByteArray("toBack") << 0 << 55 << true;
        QTest::newRow("up") << QByteArray("shiftFront") << 3 << 4 << true;
        QTest::newRow("down") << QByteArray("shiftBack") << 1 << 0 << true;
        QTest::newRow("down at 0") << QByteArray("shiftBack") << 0 << 0 << false;
    }

    // The three layers and the steps, saved as items.layer; the row copy
    // follows so that a later dialog starts from the stored layer.
    void layerCommands()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, startZ);
        QFETCH(int, expected);
        QFETCH(bool, writes);
        const int id = addRow(1, 1);
        // The start layer is written to the row before the item is built, because the item takes
        // its z value from the row copy. The log is then cleared so that the count below covers
        // the command alone.
        QVERIFY(title->updateItemColumns(id, QStringLiteral("layer = ?"), {startZ}));
        title->clearUndo();
        vq::GraphicsFileItemGI *item = addItem(id);
        QCOMPARE(item->zValue(), double(startZ));
        QVERIFY(QMetaObject::invokeMethod(item, slot.constData()));
        QCOMPARE(item->zValue(), double(expected));
        QCOMPARE(item->layer, expected);
        // One changed layer makes one undo row. This check stands before saved(), whose commit
        // would empty the log.
        QCOMPARE(undoRows(), writes ? 1 : 0);
        QCOMPARE(saved(QStringLiteral("select layer from items where id = %1;").arg(id)), QString::number(expected));
    }

    void lockAndHide()
    {
        const int id = addRow(1, 1);
        vq::GraphicsFileItemGI *item = addItem(id);
        // Locking has two sides: the row gets the name in locked_by, and the item loses its
        // selectable flag so that it can no longer be selected.
        QVERIFY(QMetaObject::invokeMethod(item, "lockAnonymous"));
        QVERIFY(item->isLocked());
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(QMetaObject::invokeMethod(item, "hideSlot"));
        QVERIFY(!item->isVisible());
        QVERIFY(item->unhideAction()->isEnabled());
        // Joining both columns with '|' lets a single-value query check them together.
        QCOMPARE(saved(QStringLiteral("select locked_by || '|' || hidden from items where id = %1;").arg(id)),
                 QStringLiteral("anonymous|1"));
        // Hiding a hidden item writes nothing but keeps it hidden.
        title->clearUndo();
        // Shows the item directly, past unhideSlot, so the row still says hidden while the item is
        // visible. hideSlot must then hide the item again without a second write.
        item->setVisible(true);
        QVERIFY(QMetaObject::invokeMethod(item, "hideSlot"));
        QVERIFY(!item->isVisible());
        QCOMPARE(undoRows(), 0);
        QVERIFY(QMetaObject::invokeMethod(item, "unlockAnonymous"));
        QVERIFY(QMetaObject::invokeMethod(item, "unhideSlot"));
        QVERIFY(item->isVisible());
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(!item->unhideAction()->isEnabled());
        // In SQLite, joining with NULL gives NULL for the whole text. quote() prevents that and
        // also tells a NULL apart from an empty text.
        QCOMPARE(saved(QStringLiteral("select quote(locked_by) || '|' || hidden from items where id = %1;").arg(id)),
                 QStringLiteral("''|0"));
    }

    void positionClamp_data()
    {
        QTest::addColumn<int>("ortogMove");
        QTest::addColumn<QRect>("limits");   // left, top, right, bottom as x, y, width, height
        QTest::addColumn<QPointF>("current");
        QTest::addColumn<QPointF>("proposed");
        QTest::addColumn<QPointF>("expected");
        // The rectangle just carries four numbers; INT_MIN stands for no left or top limit and
        // INT_MAX for no right or bottom limit. They are read back with x(), y(), width() and
        // height(): right() would give 199 for a limit of 200.
        const QRect open(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        QTest::newRow("open limits") << 0 << open << QPointF(10, 10) << QPointF(-500, 900) << QPointF(-500, 900);
        // Bit 1 of ortogMove keeps x and allows vertical moves, bit 2 keeps y and allows
        // horizontal ones. With both set, bit 1 decides, so (30, 40) from (10, 10) ends at (10,
        // 40).
        QTest::newRow("vertical only") << 1 << open << QPointF(10, 10) << QPointF(30, 40) << QPointF(10, 40);
        QTest::newRow("horizontal only") << 2 << open << QPointF(10, 10) << QPointF(30, 40) << QPointF(30, 10);
        QTest::newRow("both bits: vertical") << 3 << open << QPointF(10, 10) << QPointF(30, 40) << QPointF(10, 40);
        // Box 40 x 20 kept within 0..200 x 0..100.
        QTest::newRow("inside") << 0 << QRect(0, 0, 200, 100) << QPointF(10, 10) << QPointF(50, 50) << QPointF(50, 50);
        // The limit holds for the far edge of the box, not its position: at x 190 the box would
        // end at 230, so it stops at 200 - 40 = 160. The bottom works alike, 100 - 20 = 80.
        QTest::newRow("right edge") << 0 << QRect(0, 0, 200, 100) << QPointF(10, 10) << QPointF(190, 10) << QPointF(160, 10);
        QTest::newRow("bottom edge") << 0 << QRect(0, 0, 200, 100) << QPointF(10, 10) << QPointF(10, 95) << QPointF(10, 80);
        QTest::newRow("left edge") << 0 << QRect(0, 0, 200, 100) << QPointF(10, 10) << QPointF(-5, 10) << QPointF(0, 10);
        // Already past the right limit: stays, may move back, never further out.
        QTest::newRow("past right, moved right") << 0 << QRect(0, 0, 200, 100) << QPointF(180, 10) << QPointF(190, 10) << QPointF(180, 10);
        // At x 180 the box ends at 220, beyond 200, so the current position takes the place of 160
        // as the largest x. Thus 190 is pulled back to 180, while 180 and 170 are accepted
        // although both still lie past the limit.
        QTest::newRow("past right, stays") << 0 << QRect(0, 0, 200, 100) << QPointF(180, 10) << QPointF(180, 12) << QPointF(180, 12);
        QTest::newRow("past right, moved back") << 0 << QRect(0, 0, 200, 100) << QPointF(180, 10) << QPointF(170, 10) << QPointF(170, 10);
        // The same rule on the left: the item sits at 20 with a limit of 50 and may stay there, so
        // a purely vertical move does not make it jump to 50.
        QTest::newRow("past left, stays") << 0 << QRect(50, 0, 200, 100) << QPointF(20, 10) << QPointF(20, 12) << QPointF(20, 12);
        QTest::newRow("past bottom, moved down") << 0 << QRect(0, 0, 200, 100) << QPointF(10, 90) << QPointF(10, 95) << QPointF(10, 90);
        // Contradicting limits: left wins.
        QTest::newRow("left wins") << 0 << QRect(100, 0, 120, 100) << QPointF(100, 10) << QPointF(150, 10) << QPointF(100, 10);
    }

    // The limits are put into the row copy alone and not saved; the item reads them from its own
    // copy.
    void positionClamp()
    {
        QFETCH(int, ortogMove);
        QFETCH(QRect, limits);
        QFETCH(QPointF, current);
        QFETCH(QPointF, proposed);
        QFETCH(QPointF, expected);
        vq::FileItem row = vq::VarnelFile::getItem(addRow(int(current.x()), int(current.y())));
        row.ortogMove = ortogMove;
        row.leftLimit = limits.x();
        row.topLimit = limits.y();
        row.rightLimit = limits.width();
        row.bottomLimit = limits.height();
        auto *item = new vq::GraphicsFileItemGI(view, row);
        scene->addItem(item);
        // The start position is taken as the row has it, without clamping; the cases that begin
        // past a limit depend on this.
        QCOMPARE(item->pos(), current);
        // A plain setPos() goes through the clamp, so it also covers moves made by code and not
        // just drags with the mouse.
        item->setPos(proposed);
        QCOMPARE(item->pos(), expected);
        // Without limitPosition the item goes anywhere.
        item->limitPosition = false;
        // The switch turns off the direction bits as well as the limits: in the "vertical only"
        // case the item now reaches (30, 40).
        item->setPos(proposed);
        QCOMPARE(item->pos(), proposed);
    }

    // Saving a moved item's position updates its row copy too; a row that
    // keeps no position changes is not written.
    void savedMoveUpdatesTheRowCopy()
    {
        const int id = addRow(10, 20);
        vq::GraphicsFileItemGI *item = addItem(id);
        item->setSelected(true);
        item->setPos(33, 44);
        // The move sets the changed mark and saving clears it, so a second save would not see the
        // old move as new.
        QVERIFY(item->isPositionChanged());
        vq::MainWindow::instance()->itemPosChanged();
        QVERIFY(!item->isPositionChanged());
        QCOMPARE(item->left, 33);
        QCOMPARE(item->top, 44);
        QCOMPARE(value(QStringLiteral("select left || ',' || top from items where id = %1;").arg(id)).toString(),
                 QStringLiteral("33,44"));
        // With ignoreMove set the item itself still moves to (50, 50), but its row must keep
        // 33,44.
        item->ignoreMove = true;
        item->setPos(50, 50);
        vq::MainWindow::instance()->itemPosChanged();
        QCOMPARE(value(QStringLiteral("select left || ',' || top from items where id = %1;").arg(id)).toString(),
                 QStringLiteral("33,44"));
    }

    void moveTwiceUndoOnceSave_data()
    {
        QTest::addColumn<bool>("redo");
        QTest::newRow("undo") << false;
        QTest::newRow("undo and redo") << true;
    }

    void moveTwiceUndoOnceSave()
    {
        QFETCH(bool, redo);
        const int id = addRow(10, 10);
        // Commits the new row first, so the file already holds 10,10 and the undo log starts
        // without the insert.
        QVERIFY(title->commitChanges());
        // The rectangle as the item factory makes it for the page.
        vq::FileItem row = vq::VarnelFile::getItem(id);
        // The factory returns the general graphics type; the cast below makes sure that the test
        // runs on a real RectItem and not on the base class used elsewhere here.
        QGraphicsItem *item = title->createItem(scene, row);
        QVERIFY(dynamic_cast<vq::RectItem *>(item));
        QCOMPARE(item->pos(), QPointF(10, 10));
        item->setSelected(true);
        item->setPos(100, 10);
        // Saving after each move makes two undo steps, 10 to 100 and 100 to 200. Undoing once must
        // go back to 100, not to 10, and redo must bring 200 again.
        vq::MainWindow::instance()->itemPosChanged();
        item->setPos(200, 10);
        vq::MainWindow::instance()->itemPosChanged();
        QCOMPARE(title->undo(false), 2);
        if (redo)
            QCOMPARE(title->redo(), 2);
        // The later save has to write the state after the undo or redo, not the last position set
        // by a move.
        QCOMPARE(saved(QStringLiteral("select left from items where id = %1;").arg(id)),
                 redo ? QStringLiteral("200") : QStringLiteral("100"));
    }

    void deleteUndoSave()
    {
        const int id = addRow(7, 8);
        QVERIFY(title->commitChanges());
        QSqlQuery query(QSqlDatabase::database());
        // The row is deleted with plain SQL, not through a method of the title, and undo must
        // still bring it back. The id is compared too, since a row restored under a new id would
        // no longer match references to it.
        QVERIFY(query.exec(QStringLiteral("delete from items where id = %1;").arg(id)));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(saved(QStringLiteral("select id || ',' || left || ',' || top from items where id = %1;").arg(id)),
                 QStringLiteral("%1,7,8").arg(id));
    }

    // Nothing of the undo log is ever in the file.
    void savedFileHoldsNoUndoLog()
    {
        const int id = addRow(1, 1);
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.exec(QStringLiteral("update items set left = 5 where id = %1;").arg(id)));
        // Puts a free text into the log next to the entry made by the update, so both kinds are
        // present when the file is saved.
        title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        QVERIFY(undoRows() > 0);
        QCOMPARE(saved(QStringLiteral("select count(*) from sqlite_master where name like '%undo%' "
                                      "or name in ('items_ins_trig', 'items_upd_trig');")),
                 QStringLiteral("0"));
        // Asked directly because saved() returns only the output text, while here it matters that
        // sqlite3 reports an error for the table that is not in the file.
        const vqtest::CliResult r = vqtest::sqliteCli(dir.titlePath(), QStringLiteral("select count(*) from undolog;"));
        QVERIFY(!r.ok);
        // The log is still there on the title's own connection, empty.
        QCOMPARE(undoRows(), 0);
    }

    void handlesOnSelection()
    {
        // The row has no owner set and nobody is logged in; such an item gets its handles on
        // selection and loses them on deselection.
        vq::GraphicsFileItemGI *own = addItem(addRow(1, 1));
        own->setSelected(true);
        QVERIFY(own->racks());
        QVERIFY(own->racks()->hasResizeFrame());
        own->setSelected(false);
        QVERIFY(!own->racks());

        vq::GraphicsFileItemGI *other = addItem(addRow(1, 1, QStringLiteral("bob")));
        other->setSelected(true);
        QVERIFY(!other->racks());
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("bob"));
        // Qt ignores setSelected(true) on an item already selected. It is deselected first so that
        // the selection really changes and the owner is compared with the new login.
        other->setSelected(false);
        other->setSelected(true);
        QVERIFY(other->racks());

        vq::GraphicsFileItemGI *locked = addItem(addRow(1, 1));
        locked->lockItem();
        // Qt refuses to select an item without the selectable flag. Setting it again lets the
        // selection happen, so the missing handles are due to the lock itself.
        locked->setFlag(QGraphicsItem::ItemIsSelectable, true);
        locked->setSelected(true);
        QVERIFY(!locked->racks());
    }

    // A release within 9 screen pixels of the press is a click and runs the
    // row's script; 10 pixels, or a press that moved, is none.
    void clickRunsScript_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("click");
        QTest::newRow("same place") << QPoint(100, 100) << true;
        // The distance counts per axis: 9 right and 9 down is almost 13 pixels diagonally and
        // still a click.
        QTest::newRow("9 right, 9 down") << QPoint(109, 109) << true;
        QTest::newRow("10 right") << QPoint(110, 100) << false;
        QTest::newRow("10 up") << QPoint(100, 90) << false;
    }

    void clickRunsScript()
    {
        QFETCH(QPoint, release);
        QFETCH(bool, click);
        const int id = addRow(90, 90);
        QVERIFY(title->updateItemColumns(id, QStringLiteral("script = ?"), {QStringLiteral("var x = 1;")}));
        vq::GraphicsFileItemGI *item = addItem(id);
        const QPoint press(100, 100);
        mouse(item, QEvent::GraphicsSceneMousePress, press, press);
        QVERIFY(item->isSelected());
        mouse(item, QEvent::GraphicsSceneMouseRelease, press, release);
        // The item has no script host until a script has run, so a null pointer here means that
        // the release did not count as a click.
        QCOMPARE(item->lastScriptHost() != nullptr, click);
        // No move event was sent, so even a release 10 pixels away leaves the item in place.
        QCOMPARE(item->pos(), QPointF(90, 90));
    }

    void dragMovesSelection()
    {
        const int id = addRow(90, 90);
        vq::GraphicsFileItemGI *item = addItem(id);
        vq::GraphicsFileItemGI *other = addItem(addRow(10, 10));
        other->setSelected(true);
        const QPoint press(100, 100);
        // A press with Ctrl keeps the other selected item.
        mouse(item, QEvent::GraphicsSceneMousePress, press, press, Qt::ControlModifier);
        // One pixel less than the platform's drag distance must not move anything, so a shaky hand
        // does not turn a click into a drag.
        const int small = QApplication::startDragDistance() - 1;
        mouse(item, QEvent::GraphicsSceneMouseMove, press, press + QPoint(small, 0));
        QCOMPARE(item->pos(), QPointF(90, 90));
        // The flag is global and may still be set by earlier work; it is cleared so that the check
        // below proves this move sets it.
        vq::itemDraggedSincePress = false;
        mouse(item, QEvent::GraphicsSceneMouseMove, press, press + QPoint(30, 5));
        // The whole selection moves by the pointer's way from the press, here (30, 5): 90,90
        // becomes 120,95 and the other item goes from 10,10 to 40,15.
        QCOMPARE(item->pos(), QPointF(120, 95));
        QCOMPARE(other->pos(), QPointF(40, 15));
        QCOMPARE(vq::ScriptFunc::lastDragId, id);
        QVERIFY(vq::itemDraggedSincePress);
        mouse(item, QEvent::GraphicsSceneMouseRelease, press, press + QPoint(30, 5));
        QVERIFY(item->wasMoved());
        // The release alone saves the position; nothing here calls itemPosChanged(). The row copy
        // follows in the same step.
        QCOMPARE(value(QStringLiteral("select left || ',' || top from items where id = %1;").arg(id)).toString(),
                 QStringLiteral("120,95"));
        QCOMPARE(item->left, 120);
    }

    void lockedItemNeverMoves()
    {
        vq::GraphicsFileItemGI *item = addItem(addRow(90, 90));
        item->lockItem();
        const QPoint press(100, 100);
        // The events reach the item directly even though it is locked, so the item's own handlers
        // have to refuse the move.
        mouse(item, QEvent::GraphicsSceneMousePress, press, press);
        mouse(item, QEvent::GraphicsSceneMouseMove, press, press + QPoint(40, 40));
        mouse(item, QEvent::GraphicsSceneMouseRelease, press, press + QPoint(40, 40));
        QCOMPARE(item->pos(), QPointF(90, 90));
    }

    // The movement-restriction dialog: accepted new limits are saved in one
    // statement and an item outside them goes onto the left and top limits.
    void movementRestrictions()
    {
        const int id = addRow(300, 300);
        vq::GraphicsFileItemGI *item = addItem(id);
        title->clearUndo();
        vqtest::ModalAnswerer answers;
        // The answer is queued before the slot is called, because a modal dialog blocks the caller
        // until it is closed. A dialog of another type is rejected, and the checks below then
        // fail.
        answers.pushDialog([](QWidget *dialog) {
            auto *restr = qobject_cast<vq::ItemRestr *>(dialog);
            if (!restr)
                return int(QDialog::Rejected);
            restr->findChild<QRadioButton *>(QStringLiteral("ortogHorizontal"))->setChecked(true);
            restr->findChild<QLineEdit *>(QStringLiteral("limitLeft"))->setText(QStringLiteral("10"));
            restr->findChild<QLineEdit *>(QStringLiteral("limitRight"))->setText(QStringLiteral("200"));
            restr->findChild<QLineEdit *>(QStringLiteral("limitTop"))->setText(QStringLiteral("20"));
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(item, "editItemRestrSlot"));
        // At 300,300 the item is past the right limit of 200. It then takes both the left and the
        // top limit, although 300 breaks no top limit and the new direction setting allows
        // horizontal moves only.
        QCOMPARE(item->pos(), QPointF(10, 20));
        QCOMPARE(item->ortogMove & 3, 2);
        // The bottom field was left alone, so its column stays NULL; quote() keeps that from
        // turning the whole joined text into NULL.
        QCOMPARE(value(QStringLiteral("select ortog_move || ',' || left_limit || ',' || right_limit || ',' || top_limit "
                                      "|| ',' || quote(bottom_limit) || ',' || left || ',' || top from items where id = %1;")
                           .arg(id)).toString(),
                 QStringLiteral("2,10,200,20,NULL,10,20"));
        // Accepted unchanged, or rejected: nothing is written.
        const int rows = undoRows();
        answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
        item->editItemRestr(0.0, 0.0);
        answers.pushDialog([](QWidget *dialog) {
            // The fields are changed before rejecting, so this shows that typed values do not
            // reach the item or its row when the dialog is cancelled.
            for (auto *field : dialog->findChildren<QLineEdit *>())
                field->setText(QStringLiteral("0"));
            return int(QDialog::Rejected);
        });
        item->editItemRestr(0.0, 0.0);
        QCOMPARE(undoRows(), rows);
        QCOMPARE(item->leftLimit, 10);
    }

    void shiftImageMaps()
    {
        const int id = addRow(1, 1);
        vq::ImageMapRegion region;
        region.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("0,0;10,0;10,10")));
        region.setActions({vq::ImageMapAction{id, 0}});
        QList<vq::ImageMapRegion> regions{region};
        // Saving gives the regions their database ids, and adoptSavedRows takes these over into
        // the list. The shifts below work on this list, so it must describe the stored rows.
        QVERIFY(vq::ImageMapRegion::adoptSavedRows(regions, title->saveImageMap(id, regions)));
        QVERIFY(regions.first().id() > 0);
        QString text = QStringLiteral("hsbOff|ImageMap:\"Answer\",\"0,0;4,0;4,4\",\"A\"||vsbOff");
        // A zero shift leaves the text alone, including the empty part between the two bars. The
        // real shift after it rebuilds the text and drops that part.
        vq::GraphicsFileItem::shiftImageMaps(id, regions, text, QPoint(0, 0));
        QVERIFY(text.contains(QLatin1String("||")));
        vq::GraphicsFileItem::shiftImageMaps(id, regions, text, QPoint(5, -1));
        // The other parts first, the entries after them.
        QCOMPARE(text, QStringLiteral("hsbOff|vsbOff|ImageMap:\"Answer\",\"5,-1;9,-1;9,3\",\"A\""));
        QCOMPARE(value(QStringLiteral("select region from items where id = %1;").arg(id)).toString(), text);
        // The stored regions move along with the text: 0,0;10,0;10,10 shifted by (5, -1) gives
        // 5,-1;15,-1;15,9.
        QCOMPARE(vq::VarnelFile::readImageMap(id).first().text(), QStringLiteral("5,-1;15,-1;15,9"));
        // A text without image-map parts is not saved, even with empty parts dropped.
        QString plain = QStringLiteral("a||b");
        title->clearUndo();
        vq::GraphicsFileItem::shiftImageMaps(id, regions, plain, QPoint(1, 1));
        QCOMPARE(plain, QStringLiteral("a||b"));
        // Counts just the entries beginning with UPDATE, so other statements logged by the call do
        // not affect the result.
        QCOMPARE(value(QStringLiteral("select count(*) from undolog where statement like 'UPDATE%';")).toInt(), 0);
    }

    // Hovering a picture's image map outlines the regions under the pointer
    // that name an item or a group.
    void imageMapHoverPolygons()
    {
        vq::GraphicsFileItemGI *item = addItem(addRow(0, 0));
        QAction *show = vq::MainWindow::instance()->findChild<QAction *>(QStringLiteral("actionShowOverstrike"));
        if (show)
            show->setChecked(true);
        vq::ImageMapRegion named;
        named.cycles.append(vq::ImageMapCycle(1, 0, QStringLiteral("0,0;20,0;20,20;0,20")));
        named.setActions({vq::ImageMapAction{5, 0}});
        // Same shape as the first region, so the pointer is inside both. They differ in the
        // action, and the count of 1 shows that the second kind gets no outline.
        vq::ImageMapRegion audio = named;
        audio.setActions({vq::ImageMapAction{6, 2}});
        item->setImageMaps({named, audio});
        // Pointer positions are divided by this scale before they are compared with the map: 10 on
        // the item is 5 on the map.
        item->mapScale = QPointF(2.0, 2.0);
        item->itemHoverEnter(QPointF(10, 10));   // map point (5, 5)
        QCOMPARE(item->overstrikePolygonCount(), 1);
        QVERIFY(!item->overstrikeFrameItem());
        item->itemHoverEnter(QPointF(60, 10));   // map point (30, 5): outside
        QCOMPARE(item->overstrikePolygonCount(), 0);
        item->itemHoverLeave();
        QCOMPARE(item->overstrikePolygonCount(), 0);
    }

    // The script runs after the title's common script, with "q" bound to the item.
    void runScriptWithCommonText()
    {
        vq::FileItem include;
        include.FileItem::type = QStringLiteral("script");
        include.name = QStringLiteral("include");
        include.src = QStringLiteral("var common = 7;");
        include.visible = true;
        // The script row named "include" is what the title runs as common script. It stays in the
        // title after this test, so scripts run by later tests would get it too.
        QVERIFY(title->insertScriptRow(include, title->activePageId()) > 0);
        const int id = addRow(1, 1);
        vq::GraphicsFileItemGI *item = addItem(id);
        item->runScript(QStringLiteral("var mine = common + 1;"));
        QWebFrame *frame = item->lastScriptHost()->page()->mainFrame();
        // The sum 7 + 1 works only if the common script has run earlier in the same page.
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("mine")).toInt(), 8);
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("q.id()")).toInt(), id);
        vq::ScriptHost *first = item->lastScriptHost();
        // An empty script still gets a new host, and the common script runs in it again.
        item->runScript(QString());
        QVERIFY(item->lastScriptHost() != first);
        QCOMPARE(item->lastScriptHost()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("common")).toInt(), 7);
    }

    void guideLineSnap_data()
    {
        QTest::addColumn<int>("guideY");
        QTest::addColumn<int>("expectedTop");
        // The item's box is rows 100 to 119; the bottom edge snaps with bottom + 1.
        QTest::newRow("19 above the top") << 81 << 81;
        // A guide line pulls an edge from less than 20 away: 81 is 19 from the top at 100 and
        // snaps, 80 is 20 away and does not.
        QTest::newRow("20 above the top") << 80 << 100;
        QTest::newRow("on bottom + 1") << 120 << 100;
        // The bottom edge is moved from 120 to 119, so the top goes from 100 to 99; a guide at 125
        // likewise gives 105.
        QTest::newRow("one above bottom + 1") << 119 << 99;
        QTest::newRow("5 below bottom + 1") << 125 << 105;
        // Both edges are 10 away from 110, and the top wins: it moves to 110. A snap of the bottom
        // edge would have given 90.
        QTest::newRow("as far from top as from bottom + 1") << 110 << 110;
    }

    void guideLineSnap()
    {
        QFETCH(int, guideY);
        QFETCH(int, expectedTop);
        QAction *snap = vq::MainWindow::snapToPointsAction();
        QVERIFY(snap);
        // Qt ignores setChecked() on an action that is not checkable, so this has to come first.
        snap->setCheckable(true);
        snap->setChecked(true);
        scene->setGuideLinesShown(true);
        scene->setGuideLines({double(guideY)}, {});
        vq::GraphicsFileItemGI *item = addItem(addRow(70, 100));
        vq::GraphicsFileItemGI *other = addItem(addRow(0, 0));
        other->setSelected(true);
        const QPoint press(80, 110);
        mouse(item, QEvent::GraphicsSceneMousePress, press, press, Qt::ControlModifier);
        QVERIFY(item->racks());
        // The pointer moves to the right only, so any change of the top comes from the snap.
        mouse(item, QEvent::GraphicsSceneMouseMove, press, press + QPoint(30, 0));
        QCOMPARE(item->pos(), QPointF(100, expectedTop));
        // The rest of the selection follows, snap included.
        QCOMPARE(other->pos(), QPointF(30, expectedTop - 100));
        mouse(item, QEvent::GraphicsSceneMouseRelease, press, press + QPoint(30, 0));
        // The action and the scene outlive this test and init does not reset them, so snapping and
        // guide lines are switched off here.
        snap->setChecked(false);
        scene->setGuideLinesShown(false);
    }

    void hoverFrameComesAndGoes()
    {
        QAction *show = vq::MainWindow::instance()->findChild<QAction *>(QStringLiteral("actionShowOverstrike"));
        if (show)
            show->setChecked(true);
        vq::GraphicsFileItemGI *item = addItem(addRow(90, 90));
        item->itemHoverEnter(QPointF(5, 5));
        QVERIFY(item->overstrikeFrameItem());
        item->itemHoverLeave();
        QVERIFY(!item->overstrikeFrameItem());
        // A frame that was there before the hover stays.
        item->showOverstrikeFrame(2, false);
        // Leaving may remove just the frame that the hover itself made; entering must therefore
        // remember that one was already there.
        item->itemHoverEnter(QPointF(5, 5));
        item->itemHoverLeave();
        QVERIFY(item->overstrikeFrameItem());
    }
};

QTEST_MAIN(TstItemInterface)
#include "tst_iteminterface.moc"
