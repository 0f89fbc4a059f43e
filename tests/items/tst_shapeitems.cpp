// The ellipse, line and point items on a real title file: their property
// dialogs and what they save (read back with sqlite3), the fill tool with the
// page script's colour lists and the undo log, another user's shapes changing
// on the screen only, the line's measurement label, snapping to points and
// crossings, and rows with broken geometry.
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "app/UserCredentials.h"
#include "items/EllipseItem.h"
#include "items/LineItem.h"
#include "items/PointItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/LineProp.h"
#include "props/PointProp.h"
#include "props/RectProp.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "items/ShapePainting.h"
#include "items/SnapPoints.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMenu>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using vqtest::sqliteCli;

// Runs each shape type through its row in the title file, its item on the scene and back. A test
// puts a raw row in with makeItem, acts on the item through its dialog, the fill tool or a changed
// row, then checks both the item and, through column, the saved row. Tests with a table run once
// per row, with init and cleanup around each run, so every run starts on a new title with ids from
// 1. Settings that outlive a title, such as the fill colour lists and the snap action, are put
// back in cleanup.
class TstShapeItems : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogSaves_data();
    void dialogSaves();
    void lineDialogKeepsLengthInStep();
    void menus();
    void menuShowsLockMadeBeforeIt_data();
    void menuShowsLockMadeBeforeIt();
    void fillTool_data();
    void fillTool();
    void fillIgnoredByPageScript();
    void fillUndone();
    void otherUsersShapeChangesScreenOnly_data();
    void otherUsersShapeChangesScreenOnly();
    void lineMeasureLabel();
    void lineBoxFollowsLineAndPen_data();
    void lineBoxFollowsLineAndPen();
    void snapPoints_data();
    void snapPoints();
    void brokenRows_data();
    void brokenRows();

private:
    // Inserts a row of the type with the given columns, reads it back and
    // builds its item through the item factory.
    QGraphicsItem *makeItem(const QString &type, const QString &columns, const QString &values);
    // The sql text goes straight between select and from, so it may be a column, an expression
    // such as typeof(width), or a star.
    QString column(int id, const QString &sql) const;

    // Id for the next inserted row. makeItem takes it before inserting, so a failed insert uses up
    // a number too.
    int nextId = 1;
};

// Qt Test calls this before every test function and again before every row of a data table.
void TstShapeItems::init()
{
    // The user is static state: a default user and an empty login are set before the title is
    // opened, so nothing carries over from an earlier test.
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    QVERIFY(openNewTitle(QStringLiteral("Tvary"), 400, 300));
    showPage(QSize(400, 300));
    nextId = 1;
}

// Runs after a failed test as well. The lists and the snap action are shared by the whole program,
// so leaving them set would change the results of the next run.
void TstShapeItems::cleanup()
{
    vq::ScriptFunc::fillOnlyColors.clear();
    vq::ScriptFunc::fillIgnoreColors.clear();
    vq::MainWindow::snapToPointsAction()->setChecked(false);
    closeTitle();
}

// Columns must be parted by a comma and one space, as the split below looks for exactly that;
// values is plain SQL text in the same order. For "width, height" with "10, 10" the insert names
// width, height, left, top, layer and gives 10, 10, 0, 0, 0. Returns null when the insert fails,
// so callers check the result.
QGraphicsItem *TstShapeItems::makeItem(const QString &type, const QString &columns, const QString &values)
{
    const int id = nextId++;
    // The columns the schema requires, unless the row names them.
    QStringList names = columns.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    // The values stay one entry, never split, so a comma inside quoted text does no harm. Required
    // columns are appended to both lists afterwards, which keeps names and values in step.
    QStringList given = values.isEmpty() ? QStringList() : QStringList{values};
    for (const char *required : {"left", "top", "width", "height", "layer"}) {
        if (!names.contains(QLatin1String(required))) {
            names << QLatin1String(required);
            given << QStringLiteral("0");
        }
    }
    // No connection is named, so the query runs on Qt's default one.
    QSqlQuery query;
    // The values are filled in by the last arg call, so a percent sign and digit inside them
    // cannot be taken for a place marker.
    const QString sql = QStringLiteral("insert into items(id, pg_id, type, %1) values(%2, 1, '%3', %4)")
                            .arg(names.join(QStringLiteral(", ")))
                            .arg(id)
                            .arg(type)
                            .arg(given.join(QStringLiteral(", ")));
    if (!query.exec(sql)) {
        // The caller only sees a null pointer; the statement and the SQL error are logged here to
        // explain it.
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return nullptr;
    }
    // The row is read back instead of being built in memory, so the item gets what SQLite really
    // stored, such as text in a number column.
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return title->createItem(scene, row);
}

// Commits as a side effect: anything pending in the title is in the file after this call. A test
// that wants to undo must do so before calling it.
QString TstShapeItems::column(int id, const QString &sql) const
{
    // sqlite3 reads the file itself and would not see uncommitted changes. A failed commit gives a
    // marker text that matches no expected value, so the comparison fails with a readable reason.
    if (!title->commitChanges())
        return QStringLiteral("<commit failed>");
    return sqliteCli(dir->titlePath(), QStringLiteral("select %1 from items where id = %2;").arg(sql).arg(id)).out;
}

// "read" lists the columns to fetch and "saved" their expected values in the same order, joined by
// bars. "shownPos" is where the item must stand on the scene after the dialog.
void TstShapeItems::dialogSaves_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QPointF>("shownPos");
    // The ellipse keeps its stored measure flag: its dialog has no such box.
    QTest::newRow("ellipse") << "ellipse"
                             << "left, top, width, height, layer, brush_color, measure, pen_width"
                             << "10, 20, 100, 50, 3, '#ffffffff', 1, 1"
                             << "left, top, width, height, layer, brush_color, measure, prop"
                             << "30|40|120|60|5|#ff0000ff|1|NoFill" << QPointF(30, 40);
    // The second end left of the first gives a negative width.
    QTest::newRow("line") << "line" << "left, top, width, height, layer, pen_color, pen_width, pen_style, measure"
                          << "10, 20, 100, 50, 3, '#ff000000', 4, 3, 0"
                          << "left, top, width, height, layer, pen_color, pen_width, pen_style, measure, prop"
                          << "15|25|-10|70|7|#ff00ff00|4|3|1|NoFill" << QPointF(15, 25);
    // The point's dialog is only given a place, a layer and a colour, so the stored width 50 and
    // height 20 must come back unchanged.
    QTest::newRow("point") << "point" << "left, top, width, height, layer, pen_color"
                           << "10, 20, 50, 20, 3, '#ff000000'"
                           << "left, top, width, height, layer, pen_color, prop"
                           << "200|150|50|20|9|#ffff0000|NoFill" << QPointF(200, 150);
}

// Opens the same item's dialog three times: accepted with changes, accepted as it is, and
// cancelled. Each answer is queued before editProp is called, because the modal dialog holds up
// the test until it is closed.
void TstShapeItems::dialogSaves()
{
    QFETCH(QString, type);
    QFETCH(QString, columns);
    QFETCH(QString, values);
    QFETCH(QString, read);
    QFETCH(QString, saved);
    QFETCH(QPointF, shownPos);
    QGraphicsItem *item = makeItem(type, columns, values);
    QVERIFY(item);
    auto *fileItem = dynamic_cast<vq::GraphicsFileItem *>(item);
    QVERIFY(fileItem);
    // Filled in by the answer below and compared later, since the check macros return from the
    // function they stand in and cannot be used in a lambda that returns an int. This local hides
    // the fixture's title in this method; column still uses the fixture's.
    QString title;
    bool measureBox = false;
    int shownX2 = 0;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        title = dialog->windowTitle();
        // A spin box that is not found is passed over here; the missing value then shows in the
        // comparison of the saved row.
        auto spin = [dialog](const char *name, int value) {
            if (QSpinBox *box = dialog->findChild<QSpinBox *>(QLatin1String(name)))
                box->setValue(value);
        };
        // All three dialogs have this box, and it is what puts NoFill in the prop column of each
        // table row.
        dialog->findChild<QCheckBox *>(QStringLiteral("cbNoFill"))->setChecked(true);
        // The dialog's class decides which fields are set. The ellipse comes through this branch,
        // as it uses the same dialog class as a rectangle.
        if (auto *rect = qobject_cast<vq::RectProp *>(dialog)) {
            measureBox = dialog->findChild<QCheckBox *>(QStringLiteral("cbMeasure")) != nullptr;
            spin("left", 30);
            spin("top", 40);
            spin("width", 120);
            spin("height", 60);
            spin("layer", 5);
            rect->setBrushColor(QColor(0, 0, 255));
        } else if (auto *line = qobject_cast<vq::LineProp *>(dialog)) {
            // Read before it is changed: the dialog shows end points, not sizes, so left 10 and
            // width 100 must appear as 110.
            shownX2 = dialog->findChild<QSpinBox *>(QStringLiteral("x2"))->value();
            spin("x1", 15);
            spin("y1", 25);
            // With x1 at 15 this gives a width of 5 - 15 = -10, and y2 below gives a height of 95
            // - 25 = 70.
            spin("x2", 5);
            spin("y2", 95);
            spin("layer", 7);
            line->setColor(QColor(0, 255, 0));
            dialog->findChild<QCheckBox *>(QStringLiteral("cbMeasure"))->setChecked(true);
        } else if (auto *point = qobject_cast<vq::PointProp *>(dialog)) {
            spin("left", 200);
            spin("top", 150);
            spin("layer", 9);
            point->setColor(QColor(255, 0, 0));
        }
        return int(QDialog::Accepted);
    });
    // QGraphicsItem is no QObject, so the cast goes across to the item's other base. The call by
    // name returns false if the class has no such slot, which fails the test.
    QVERIFY(QMetaObject::invokeMethod(dynamic_cast<QObject *>(item), "editProp"));
    QVERIFY(answers.shown().size() >= 1);
    // Turns "left, top" into an SQL expression that joins the columns with bars, so the whole row
    // comes back as one text.
    QCOMPARE(column(fileItem->id, QString(read).replace(QStringLiteral(", "), QStringLiteral(" || '|' || "))),
             saved);
    QCOMPARE(item->pos(), shownPos);
    if (type == QLatin1String("ellipse")) {
        QCOMPARE(title, QStringLiteral("Vlastnosti položky"));
        QVERIFY(!measureBox);
        auto *ellipse = static_cast<vq::EllipseItem *>(item);
        // The rectangle starts at 0, 0 in the item's own coordinates; the stored left and top are
        // in pos() only.
        QCOMPARE(ellipse->rect(), QRectF(0, 0, 120, 60));
        QCOMPARE(ellipse->brush().color(), QColor(0, 0, 255));
        QCOMPARE(ellipse->zValue(), 5.0);
    } else if (type == QLatin1String("line")) {
        QCOMPARE(title, QStringLiteral("Vlastnosti čáry"));
        QCOMPARE(shownX2, 110);
        auto *line = static_cast<vq::LineItem *>(item);
        QCOMPARE(line->line(), QLineF(0, 0, -10, 70));
        QCOMPARE(line->pen().color(), QColor(0, 255, 0));
        // Only the colour changed of the pen: width and style stay.
        QCOMPARE(line->pen().width(), 4);
        // The stored pen_style 3 is the number of Qt::DotLine.
        QCOMPARE(line->pen().style(), Qt::DotLine);
        QVERIFY(line->measureLabel());
    } else {
        QCOMPARE(title, QStringLiteral("Vlastnosti bodu"));
        auto *point = static_cast<vq::PointItem *>(item);
        QCOMPARE(point->markerColor(), QColor(255, 0, 0));
        QCOMPARE(point->zValue(), 9.0);
    }

    // Opened again and accepted unchanged, nothing more is written.
    const QString before = column(fileItem->id, QStringLiteral("*"));
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    QVERIFY(QMetaObject::invokeMethod(dynamic_cast<QObject *>(item), "editProp"));
    QCOMPARE(column(fileItem->id, QStringLiteral("*")), before);
    // Cancelled, nothing at all.
    answers.pushDialog([](QWidget *dialog) {
        // Every number is moved, so a cancelled dialog that saved or applied any of them would be
        // noticed below.
        for (QSpinBox *box : dialog->findChildren<QSpinBox *>())
            box->setValue(box->value() + 3);
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(dynamic_cast<QObject *>(item), "editProp"));
    QCOMPARE(column(fileItem->id, QStringLiteral("*")), before);
    QCOMPARE(item->pos(), shownPos);
}

// Length and angle are worked out from the end points, and setting either one moves the second end
// while the other is kept.
void TstShapeItems::lineDialogKeepsLengthInStep()
{
    // A page in centimetres at 2 : 1 (20 pixels per unit).
    vq::FilePage *page = title->pagesCache().value(1, nullptr);
    QVERIFY(page);
    page->scale = QStringLiteral("2:1#2");
    page->unit = QStringLiteral("cm");
    vq::LineProp dialog(1, nullptr);
    dialog.setX1(10);
    dialog.setY1(10);
    dialog.setX2(70);
    dialog.setY2(90);
    auto *length = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("length"));
    auto *angle = dialog.findChild<QSpinBox *>(QStringLiteral("angle"));
    QVERIFY(angle);
    // The ends are 60 and 80 pixels apart, so the line is 100 pixels long, and 100 / 20 = 5.0.
    QCOMPARE(length->value(), 5.0);
    QCOMPARE(length->suffix(), QStringLiteral(" cm"));
    // Screen y grows downwards while angles grow anticlockwise, so a line going down to the right
    // has a negative angle: 53.13 degrees, rounded and negated.
    QCOMPARE(angle->value(), -53);
    // 90 degrees points straight up. The length stays at 100 pixels, hence dx 0 and dy -100.
    angle->setValue(90);
    QCOMPARE(dialog.dx(), 0);
    QCOMPARE(dialog.dy(), -100);
    // 2.0 cm at 20 pixels each is 40 pixels, still pointing up.
    length->setValue(2.0);
    QCOMPARE(dialog.dy(), -40);
}

void TstShapeItems::menus()
{
    auto *ellipse = dynamic_cast<vq::EllipseItem *>(makeItem("ellipse", "width, height", "10, 10"));
    auto *point = dynamic_cast<vq::PointItem *>(makeItem("point", "locked_by", "'x'"));
    QVERIFY(ellipse && point);
    QStringList texts;
    // Separators have no text of their own and are written as a dash, so the comparison covers the
    // grouping as well as the order of the entries.
    for (QAction *action : ellipse->contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy",
                                 "Do spodní vrstvy", "Posunout dolů", "-", "Uzamknout", "Odemknout",
                                 "Neukládat změnu pozice", "Skrýt", "Odkrýt trvale",
                                 "Omezení přesunu...", "-", "JavaScript...", "-", "Vlastnosti..."}));
    // A point has no script and never rotates or acts.
    QVERIFY(point->metaObject()->indexOfSlot("editScript()") < 0);
    QVERIFY(point->isDeactivated());
    QVERIFY(!point->rotatable);
    // This point's row was stored with locked_by set.
    QVERIFY(!(point->flags() & QGraphicsItem::ItemIsSelectable));
}

// Width and height are columns all these types accept, so one insert serves every row.
void TstShapeItems::menuShowsLockMadeBeforeIt_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("rectangle") << "rect";
    QTest::newRow("ellipse") << "ellipse";
    QTest::newRow("line") << "line";
}

// The menu is made when first opened: it shows the item's state of that
// moment, and later changes still reach its entries.
void TstShapeItems::menuShowsLockMadeBeforeIt()
{
    QFETCH(QString, type);
    auto *item = dynamic_cast<vq::GraphicsFileItem *>(makeItem(type, "width, height", "20, 10"));
    QVERIFY(item);
    // Must come before the first contextMenu call: the test is about a lock that the menu's
    // actions were not there to see.
    item->lockItem();
    QMenu *menu = nullptr;
    if (auto *rect = dynamic_cast<vq::RectItem *>(item))
        menu = rect->contextMenu();
    else if (auto *ellipse = dynamic_cast<vq::EllipseItem *>(item))
        menu = ellipse->contextMenu();
    else if (auto *line = dynamic_cast<vq::LineItem *>(item))
        menu = line->contextMenu();
    QVERIFY(menu);
    // The two actions are only used from here on, after the menu has been made.
    QVERIFY(menu->actions().contains(item->lockAction));
    QVERIFY(!item->lockAction->isEnabled());
    QVERIFY(item->unlockAction->isEnabled());
    // Now the menu exists, so the change has to reach actions already made; the two are always
    // enabled the opposite way round.
    item->unlockItem();
    QVERIFY(item->lockAction->isEnabled());
    QVERIFY(!item->unlockAction->isEnabled());
}

// "at" is in the item's own coordinates; "saved" is the brush colour, a bar and the pen colour.
// Exactly one of the two may change in each row.
void TstShapeItems::fillTool_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("saved");
    // Pen width 6 around an ellipse of 100 x 60: the outline covers x 0.
    QTest::newRow("ellipse inside") << "ellipse" << QPointF(50, 30) << "#ff123456|#ffff0000";
    // A 6 wide pen covers x from -3 to 3 at the left edge, so the click at x 0 colours the pen and
    // leaves the brush white.
    QTest::newRow("ellipse outline") << "ellipse" << QPointF(0, 30) << "#ffffffff|#ff123456";
    // The place lies about 7 from the line's end, outside the 3 that half the pen covers, so this
    // shows that a line takes the colour wherever it is asked.
    QTest::newRow("line anywhere") << "line" << QPointF(-5, -5) << "#ffffffff|#ff123456";
    QTest::newRow("point") << "point" << QPointF(0, 0) << "#ffffffff|#ff123456";
}

void TstShapeItems::fillTool()
{
    QFETCH(QString, type);
    QFETCH(QPointF, at);
    QFETCH(QString, saved);
    QGraphicsItem *item = makeItem(type, "left, top, width, height, brush_color, pen_color, pen_width",
                                   "10, 20, 100, 60, '#ffffffff', '#ffff0000', 6");
    auto *fileItem = dynamic_cast<vq::GraphicsFileItem *>(item);
    QVERIFY(fileItem);
    fileItem->fillAt(QColor(0x12, 0x34, 0x56), at.x(), at.y());
    QCOMPARE(column(fileItem->id, QStringLiteral("brush_color || '|' || pen_color")), saved);
    // The marker is 9 x 9 pixels, so 4, 4 is its middle; the picture must have been drawn again,
    // not just the row changed.
    if (auto *point = dynamic_cast<vq::PointItem *>(item))
        QCOMPARE(point->pixmap().toImage().pixelColor(4, 4).rgb(), qRgb(0x12, 0x34, 0x56));
}

// The brush colour here is near red but not equal to it: 250, 10, 10 against 255, 0, 0. The test
// so covers that close shades are excluded too, not just the exact colour.
void TstShapeItems::fillIgnoredByPageScript()
{
    auto *ellipse = dynamic_cast<vq::EllipseItem *>(
        makeItem("ellipse", "width, height, brush_color, pen_color, pen_width",
                 "100, 60, '#fffa0a0a', '#ff000000', 2"));
    QVERIFY(ellipse);
    // The page's script excludes red from the fill tool.
    vq::ScriptHost host(ellipse->id);
    // The script fills a static list that fillAt consults, so it works on items made before the
    // script ran.
    host.run(QStringLiteral("q.fillIgnoreColor('red');"));
    QCOMPARE(vq::ScriptFunc::fillIgnoreColors, QList<QRgb>{qRgb(255, 0, 0)});
    ellipse->fillAt(QColor(0, 0, 255), 50, 30);
    // Both the item and the file must keep the old colour; a fill that only skipped saving would
    // fail here.
    QCOMPARE(ellipse->brush().color().rgba(), 0xfffa0a0au);
    QCOMPARE(column(ellipse->id, QStringLiteral("brush_color")), QStringLiteral("#fffa0a0a"));
    // The black outline is not excluded.
    ellipse->fillAt(QColor(0, 0, 255), 0, 30);
    QCOMPARE(column(ellipse->id, QStringLiteral("pen_color")), QStringLiteral("#ff0000ff"));
    // The same click as the first one now works, which shows that the list alone had stopped it.
    host.run(QStringLiteral("q.clearFillIgnoreColor();"));
    ellipse->fillAt(QColor(0, 0, 255), 50, 30);
    QCOMPARE(column(ellipse->id, QStringLiteral("brush_color")), QStringLiteral("#ff0000ff"));
}

void TstShapeItems::fillUndone()
{
    auto *ellipse = dynamic_cast<vq::EllipseItem *>(
        makeItem("ellipse", "width, height, brush_color", "100, 60, '#ffffffff'"));
    QVERIFY(ellipse);
    // Puts the inserted row in the file first, so the fill is the only change still pending when
    // undo is called.
    QVERIFY(title->commitChanges());
    ellipse->fillAt(QColor(0, 128, 0), 50, 30);
    // Read through the title's own connection, which sees the new colour before it is committed.
    QCOMPARE(vq::VarnelFile::getItem(ellipse->id).brushColor, QStringLiteral("#ff008000"));
    // Undone before the title is saved, the stored colour is the old one.
    QVERIFY(title->undo(false) > 0);
    // column commits after the undo, so this also shows that no trace of the fill is written by a
    // later save.
    QCOMPARE(column(ellipse->id, QStringLiteral("brush_color")), QStringLiteral("#ffffffff"));
}

void TstShapeItems::otherUsersShapeChangesScreenOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("ellipse") << "ellipse";
    QTest::newRow("line") << "line";
    QTest::newRow("point") << "point";
}

// Fills and then edits an item whose created_by differs from the current user. Both changes must
// be seen on the scene, while the stored row stays the same in every column.
void TstShapeItems::otherUsersShapeChangesScreenOnly()
{
    QFETCH(QString, type);
    QGraphicsItem *item = makeItem(type, "left, top, width, height, brush_color, pen_color, pen_width, created_by",
                                   "10, 20, 100, 60, '#ffffffff', '#ff000000', 4, 'eva'");
    auto *fileItem = dynamic_cast<vq::GraphicsFileItem *>(item);
    QVERIFY(fileItem);
    QVERIFY(!fileItem->isOwnItem());
    const QString stored = column(fileItem->id, QStringLiteral("*"));
    vqtest::ModalAnswerer answers;
    // For the ellipse, 50, 30 is the middle of 100 x 60 and hits the brush; the line and the point
    // take the colour in their pen.
    fileItem->fillAt(QColor(0, 0, 255), 50, 30);
    if (auto *ellipse = dynamic_cast<vq::EllipseItem *>(item))
        QCOMPARE(ellipse->brush().color(), QColor(0, 0, 255));
    else if (auto *line = dynamic_cast<vq::LineItem *>(item))
        QCOMPARE(line->pen().color(), QColor(0, 0, 255));
    else
        QCOMPARE(static_cast<vq::PointItem *>(item)->markerColor(), QColor(0, 0, 255));
    // Starts from the stored row and changes just left and layer, so top stays 20 and the item is
    // expected at 60, 20.
    vq::FileItem edited = vq::VarnelFile::getItem(fileItem->id);
    edited.left = 60;
    edited.layer = 8;
    fileItem->applyProp(edited, true);
    QCOMPARE(item->pos(), QPointF(60, 20));
    QCOMPARE(item->zValue(), 8.0);
    // column commits first, so a change merely waiting to be saved would be found as well.
    QCOMPARE(column(fileItem->id, QStringLiteral("*")), stored);
}

// The label's text is checked through its tooltip, as the label itself is a picture.
void TstShapeItems::lineMeasureLabel()
{
    vq::FilePage *page = title->pagesCache().value(1, nullptr);
    QVERIFY(page);
    // This scale makes 10 pixels one centimetre: the line of 60 by 80 is 100 pixels long and reads
    // 10.0 cm.
    page->scale = QStringLiteral("1:1#1");
    page->unit = QStringLiteral("cm");
    auto *line = dynamic_cast<vq::LineItem *>(
        makeItem("line", "left, top, width, height, measure", "20, 30, 60, 80, 1"));
    QVERIFY(line);
    QGraphicsPixmapItem *label = line->measureLabel();
    QVERIFY(label);
    // With this flag the label keeps its size on the screen at any zoom.
    QVERIFY(label->flags() & QGraphicsItem::ItemIgnoresTransformations);
    QCOMPARE(label->toolTip(), QStringLiteral("10.0 cm"));
    QVERIFY(!label->pixmap().isNull());
    // Beside the middle of the line (50, 70).
    QVERIFY(QLineF(label->sceneBoundingRect().center(), QPointF(50, 70)).length() < 40);
    const QPointF before = label->scenePos();
    // Moves the line from 20, 30 by 100, 60; the label has to follow by the same amount without
    // being made anew.
    line->setPos(120, 90);
    QCOMPARE(label->scenePos(), before + QPointF(100, 60));
    // A longer line shows its new length; measure off removes the label.
    vq::FileItem edited = vq::VarnelFile::getItem(line->id);
    // Left and top repeat the place the line was just moved to, so applying the row changes the
    // length only.
    edited.left = 120;
    edited.top = 90;
    edited.width = 0;
    // Straight down, 150 pixels at 10 per centimetre, which gives the 15.0 cm below.
    edited.height = 150;
    vq::LineItem::applyRow(edited, line, true);
    QCOMPARE(line->measureLabel()->toolTip(), QStringLiteral("15.0 cm"));
    edited.measure = false;
    vq::LineItem::applyRow(edited, line, true);
    QVERIFY(!line->measureLabel());
    QCOMPARE(column(line->id, QStringLiteral("measure || '|' || height")), QStringLiteral("0|150"));
}

// Cap and join are passed as plain ints and cast back to the Qt enums in the test. The first row
// repeats the line and pen width the item is built with.
void TstShapeItems::lineBoxFollowsLineAndPen_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("join");
    QTest::addColumn<double>("miter");
    const int round = Qt::RoundCap;
    const int bevel = Qt::BevelJoin;
    QTest::newRow("unchanged") << QLineF(0, 0, 60, 80) << 3.0 << round << bevel << 2.0;
    QTest::newRow("longer line") << QLineF(0, 0, 160, 10) << 3.0 << round << bevel << 2.0;
    QTest::newRow("wider pen") << QLineF(0, 0, 60, 80) << 12.0 << round << bevel << 2.0;
    QTest::newRow("both") << QLineF(5, 5, -40, 90) << 1.0 << round << bevel << 2.0;
    // The same line and width as before with other ends and corners.
    QTest::newRow("square cap") << QLineF(0, 0, 60, 80) << 12.0 << int(Qt::SquareCap) << bevel << 2.0;
    QTest::newRow("flat cap") << QLineF(0, 0, 60, 80) << 12.0 << int(Qt::FlatCap) << bevel << 2.0;
    QTest::newRow("miter join") << QLineF(0, 0, 60, 80) << 12.0 << int(Qt::SquareCap) << int(Qt::MiterJoin) << 2.0;
    QTest::newRow("miter limit") << QLineF(0, 0, 60, 80) << 12.0 << int(Qt::SquareCap) << int(Qt::MiterJoin)
                                 << 9.0;
}

// The line's box is that of its stroked shape after every change of line
// or pen, as a plain Qt line of the same line and pen has it.
void TstShapeItems::lineBoxFollowsLineAndPen()
{
    QFETCH(QLineF, line);
    QFETCH(double, penWidth);
    QFETCH(int, cap);
    QFETCH(int, join);
    QFETCH(double, miter);
    auto *item = dynamic_cast<vq::LineItem *>(
        makeItem("line", "left, top, width, height, pen_width", "20, 30, 60, 80, 3"));
    QVERIFY(item);
    // Asked for before anything changes, so that a box remembered from here and not renewed would
    // differ from the plain line's box below.
    const QRectF first = item->boundingRect();
    // A plain Qt item needs no scene for this and serves as the reference: given the same line and
    // pen, it must have the same box.
    QGraphicsLineItem plain(item->line());
    plain.setPen(item->pen());
    QCOMPARE(first, plain.boundingRect());
    item->setLine(line);
    QPen pen = item->pen();
    pen.setWidthF(penWidth);
    pen.setCapStyle(Qt::PenCapStyle(cap));
    pen.setJoinStyle(Qt::PenJoinStyle(join));
    pen.setMiterLimit(miter);
    // Line and pen are set one after the other, and the box is not asked for in between; it has to
    // be right for both together.
    item->setPen(pen);
    plain.setLine(line);
    plain.setPen(pen);
    QCOMPARE(item->boundingRect(), plain.boundingRect());
    // Also compared with the item's own shape, so that the box and the area used for hits cannot
    // drift apart.
    QCOMPARE(item->boundingRect(), item->shape().controlPointRect());
}

// "from" is the place handed in and "to" what it must be afterwards. Where nothing snaps, the two
// are equal, as the place has to be left alone.
void TstShapeItems::snapPoints_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("snaps");
    // Rectangle corners (100, 100) to (200, 150); lines (300, 100)-(400, 200)
    // and (300, 200)-(400, 100) crossing at (350, 150); an ellipse of centre
    // (100, 250); a point at (250, 250).
    QTest::newRow("off") << false << 1.0 << QPointF(110, 108) << QPointF(110, 108) << false;
    QTest::newRow("corner") << true << 1.0 << QPointF(110, 108) << QPointF(100, 100) << true;
    QTest::newRow("bottom-right corner") << true << 1.0 << QPointF(190, 160) << QPointF(200, 150) << true;
    // Neither line has an end here: the target is worked out from the two lines, 13 away from the
    // start.
    QTest::newRow("crossing of lines") << true << 1.0 << QPointF(345, 162) << QPointF(350, 150) << true;
    QTest::newRow("line end") << true << 1.0 << QPointF(395, 95) << QPointF(400, 100) << true;
    // The row 60, 230, 80, 40 has its centre at 60 + 40, 230 + 20.
    QTest::newRow("ellipse centre only") << true << 1.0 << QPointF(110, 255) << QPointF(100, 250) << true;
    QTest::newRow("point") << true << 1.0 << QPointF(240, 260) << QPointF(250, 250) << true;
    QTest::newRow("exactly on a point") << true << 1.0 << QPointF(250, 250) << QPointF(250, 250) << true;
    // The limit itself is outside: 20 does not snap, and 19.9 in the next row does.
    QTest::newRow("20 pixels is too far") << true << 1.0 << QPointF(250, 270) << QPointF(250, 270) << false;
    QTest::newRow("just inside") << true << 1.0 << QPointF(250, 269.9) << QPointF(250, 250) << true;
    // The distance counts in screen pixels: 7 units at 300 % are 21 pixels, and the 6 units of the
    // next row are 18.
    QTest::newRow("at 300 % 20 pixels are 6.7 units") << true << 3.0 << QPointF(250, 257) << QPointF(250, 257) << false;
    QTest::newRow("at 300 % near enough") << true << 3.0 << QPointF(250, 256) << QPointF(250, 250) << true;
}

void TstShapeItems::snapPoints()
{
    QFETCH(bool, on);
    QFETCH(double, zoom);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, snaps);
    QVERIFY(makeItem("rect", "left, top, width, height", "100, 100, 100, 50"));
    QVERIFY(makeItem("line", "left, top, width, height", "300, 100, 100, 100"));
    QVERIFY(makeItem("line", "left, top, width, height", "400, 100, -100, 100"));
    QVERIFY(makeItem("ellipse", "left, top, width, height", "60, 230, 80, 40"));
    QGraphicsItem *point = makeItem("point", "left, top", "250, 250");
    QVERIFY(point);
    vq::MainWindow::snapToPointsAction()->setChecked(on);
    // The zoom is set on the view alone; the items and the places passed in stay in scene units.
    view->setTransform(QTransform::fromScale(zoom, zoom));
    QPointF p = from;
    // The place is changed through the argument, and the result tells if it snapped. The two are
    // checked apart because a place already on a point snaps without moving.
    QCOMPARE(vq::snapToItemPoints(view, scene, p, nullptr), snaps);
    QCOMPARE(p, to);
    // The excluded item's own points are never used.
    p = QPointF(250, 252);
    // The other items' points are all far more than 20 pixels away, so with this point left out
    // nothing is near enough.
    QVERIFY(!vq::snapToItemPoints(view, scene, p, point));
    QCOMPARE(p, QPointF(250, 252));
    // The same place is 2 units off the point, at most 6 pixels at 300 %, so the result depends
    // only on the snap action.
    QCOMPARE(vq::snapToItemPoints(view, scene, p, nullptr), on);
}

// "geometry" means something different for each type: a line's two ends as a rectangle that may
// have negative sizes, an ellipse's rectangle, or the offset and size of a point's marker.
void TstShapeItems::brokenRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<double>("rotation");
    // Text that is no number, and empty text, both count as 0, which leaves a line of no length at
    // its stored place.
    QTest::newRow("line without size") << "line" << "left, top, width, height" << "5, 6, 'abc', ''"
                                      << QPointF(5, 6) << QRectF(0, 0, 0, 0) << 0.0;
    QTest::newRow("line back and down") << "line" << "left, top, width, height" << "50, 60, -40, 30"
                                       << QPointF(50, 60) << QRectF(0, 0, -40, 30) << 0.0;
    // Each size is held within 100000 either way and keeps its sign: 5e12 becomes 100000 and
    // -9000000 becomes -100000.
    QTest::newRow("line beyond the size limit") << "line" << "left, top, width, height" << "0, 0, 5e12, -9000000"
                                               << QPointF(0, 0) << QRectF(0, 0, 100000, -100000) << 0.0;
    QTest::newRow("ellipse without size") << "ellipse" << "left, top, width, height" << "'x', 7, '', 'y'"
                                         << QPointF(0, 7) << QRectF(0, 0, 0, 0) << 0.0;
    // Sizes are rounded to whole pixels, not cut off: 30.6 gives 31 and 10.2 gives 10.
    QTest::newRow("ellipse with a real size") << "ellipse" << "left, top, width, height" << "1, 2, 30.6, 10.2"
                                             << QPointF(1, 2) << QRectF(0, 0, 31, 10) << 0.0;
    // A point ignores its stored size and angle. The 9 x 9 marker is offset by half its size, so
    // its middle lies on the stored place.
    QTest::newRow("point with size and angle") << "point" << "left, top, width, height, angle" << "40, 50, 50, 20, 30"
                                              << QPointF(40, 50) << QRectF(-4.5, -4.5, 9, 9) << 0.0;
    QTest::newRow("point at no place") << "point" << "left, top" << "'abc', ''"
                                      << QPointF(0, 0) << QRectF(-4.5, -4.5, 9, 9) << 0.0;
}

void TstShapeItems::brokenRows()
{
    QFETCH(QString, type);
    QFETCH(QString, columns);
    QFETCH(QString, values);
    QFETCH(QPointF, pos);
    QFETCH(QRectF, geometry);
    QFETCH(double, rotation);
    // Every row also gets a pen colour that names no colour, so the types have to load with that
    // as well.
    QGraphicsItem *item = makeItem(type, columns + QStringLiteral(", pen_color"), values + QStringLiteral(", 'none'"));
    QVERIFY(item);
    QCOMPARE(item->pos(), pos);
    QCOMPARE(item->rotation(), rotation);
    // A path holding a single move counts as empty in Qt, so a shape of no size passes when it has
    // any element at all.
    QVERIFY(!item->shape().isEmpty() || item->shape().elementCount() > 0);
    if (auto *line = dynamic_cast<vq::LineItem *>(item)) {
        QCOMPARE(QRectF(line->line().p1(), line->line().p2()), geometry);
        // The name has to be qualified, as QGraphicsItem has a type() method of its own.
        QCOMPARE(line->vq::FileItem::type, QStringLiteral("line"));
    } else if (auto *ellipse = dynamic_cast<vq::EllipseItem *>(item)) {
        QCOMPARE(ellipse->rect(), geometry);
    } else {
        auto *point = dynamic_cast<vq::PointItem *>(item);
        QVERIFY(point);
        QCOMPARE(QRectF(point->offset(), point->pixmap().size()), geometry);
        QCOMPARE(point->pixmap().size(), QSize(9, 9));
        QCOMPARE(point->width, 0);
        // A colour text that names no colour draws black.
        QCOMPARE(point->pixmap().toImage().pixelColor(4, 4).rgb(), qRgb(0, 0, 0));
    }
    // Loading wrote nothing back.
    const int id = dynamic_cast<vq::GraphicsFileItem *>(item)->id;
    // section() from field 1 keeps the part after the first bar, the pen colour. It must still be
    // the text from the insert, although the item was drawn in black.
    QCOMPARE(column(id, QStringLiteral("typeof(width) || '|' || pen_color")).section(QLatin1Char('|'), 1),
             QStringLiteral("none"));
}

// Makes the main function that runs all the private slots. The moc include after it is needed
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstShapeItems)
#include "tst_shapeitems.moc"
