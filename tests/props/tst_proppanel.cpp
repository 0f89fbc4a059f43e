// The property panel on a real page scene: what it shows for the selection,
// what its boxes, check boxes and chooser change on the page and in the
// title, and the geometry about the reference point.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "items/GraphicsFileItem.h"
#include "items/ImageItem.h"
#include "items/ItemGroup.h"
#include "items/SvgTextItem.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/PropPanel.h"
#include "props/RefPoint.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsView>
#include <QImage>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Runs a query with one placeholder, filled with the id, on the default connection, and gives the
// first column of the first row as text. A failed query or an id without a row gives "<no row>",
// which no expected value matches, while a null column comes back as an empty string.
QString panelCell(const QString &sql, int id)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QStringLiteral("<no row>");
    return query.value(0).toString();
}

// The stored place and size in one string, such as "10,20,100,50", so one comparison covers all
// four columns. In SQLite a null in any of them makes the whole string null, which reads as empty
// here.
QString storedBox(int id)
{
    return panelCell(QStringLiteral("select left || ',' || top || ',' || width || ',' || height from items where id = ?;"),
                     id);
}

} // namespace

// The tests share the main window, but init() gives each a new title, page and panel. Most follow
// one path: write rows, let showActPage() build the graphics items, select them, change something
// through the panel, then compare the database row with what the panel shows. The title, scene,
// view and directory come from the fixture.
class TestPropPanel : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

    vq::MainWindow *window = nullptr;
    // Owned here and made without a parent, so cleanup() decides when it goes.
    std::unique_ptr<vq::PropPanel> panel;

    // Writes a row to the active page and returns its id. The tests call title->showActPage()
    // before they ask for the graphics item of that id.
    int addRect(int left, int top, int width, int height, int angle = 0, int layer = 1)
    {
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        record.left = left;
        record.top = top;
        record.width = width;
        record.height = height;
        record.angle = angle;
        record.layer = layer;
        record.visible = true;
        return title->insertRectRow(record, title->activePageId());
    }

    // The region is a list of points, "x,y;x,y", and the points may have fractions. No left, top,
    // width or height is set on the record, so what the panel shows for a polyline has to come
    // from its points.
    int addPolyline(const QString &region)
    {
        vq::FileItem record;
        record.type = QStringLiteral("polyline");
        record.region = region;
        record.layer = 3;
        record.visible = true;
        return title->insertItem(record, title->activePageId());
    }

    // Null when the window has no item with this id. Tests look items up by id after showActPage()
    // instead of keeping pointers across it.
    QGraphicsItem *graphics(int id)
    {
        vq::GraphicsFileItem *item = window->itemById(id);
        return item ? item->graphicsItem() : nullptr;
    }

    // Clears first and then selects one item at a time, so the panel sees the selection grow step
    // by step and not in one change. The list must not hold null pointers.
    void select(const QList<QGraphicsItem *> &items)
    {
        scene->clearSelection();
        for (QGraphicsItem *item : items)
            item->setSelected(true);
    }

    // The six values in a fixed order: x, y, width, height, rotation, layer. All the expected
    // lists below use this order.
    QList<int> boxes() const
    {
        return {panel->posX(), panel->posY(), panel->itemWidth(), panel->itemHeight(), panel->rotation(),
                panel->layer()};
    }

    // Picks a spin box by its place among the panel's children, so a change in the order they are
    // made moves these indexes. Index 0 is used as x and 5 as the layer; an index past the end
    // gives null.
    QSpinBox *box(int index) const { return panel->findChildren<QSpinBox *>().value(index); }

    // Clicks the chooser with the mouse, so its own hit testing is part of the test. Points are
    // numbered row by row from the top left, 0 to 8: for 7 the column is 7 % 3 = 1 and the row 7 /
    // 3 = 2, so the click lands at (25, 40).
    void chooseRefPoint(int number)
    {
        auto *chooser = panel->findChild<vq::RefPoint *>();
        const int at[] = {10, 25, 40};
        QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, QPoint(at[number % 3], at[number / 3]));
        QCOMPARE(chooser->refPoint(), number);
    }

private slots:
    void initTestCase() { vq::MainWindow::instance(); }

    // The panel is made last, when the title is open and its page is shown. It has to be visible,
    // because a hidden panel does not refresh its boxes (see the end of showsOneItem), and the
    // comparisons of box values would then mean nothing.
    void init()
    {
        vq::titlecontext::setTitleWritable(true);
        QVERIFY(openNewTitle(QStringLiteral("Panel"), 800, 600));
        window = vq::MainWindow::instance();
        showPage(QSize(400, 300));
        panel.reset(new vq::PropPanel(nullptr));
        QVERIFY(panel->isVisible());
    }

    // The panel goes before the title is closed, so nothing that happens to the page while closing
    // can reach it.
    void cleanup()
    {
        panel.reset();
        closeTitle();
    }

    void nothingAndTwoSelected()
    {
        const int a = addRect(10, 20, 100, 50);
        const int b = addRect(200, 20, 100, 50);
        title->showActPage();
        // One item is shown first and then deselected, so the zeros below prove that the boxes
        // were cleared and not merely that they started at zero.
        select({graphics(a)});
        select({});
        QCOMPARE(panel->mode(), 0);
        QCOMPARE(boxes(), (QList<int>{0, 0, 0, 0, 0, 0}));
        for (QSpinBox *spin : panel->findChildren<QSpinBox *>())
            QVERIFY(!spin->isEnabled());
        for (QCheckBox *check : panel->findChildren<QCheckBox *>()) {
            QVERIFY(!check->isEnabled());
            QVERIFY(!check->isChecked());
        }
        // Toggled in code with nothing selected: nothing on the page changes.
        panel->findChildren<QCheckBox *>().at(2)->setChecked(true);
        QVERIFY(graphics(a)->isVisible());
        // Unchecked again while nothing is selected, so that the next selection does not start
        // from a box this test has set.
        panel->findChildren<QCheckBox *>().at(2)->setChecked(false);

        select({graphics(a), graphics(b)});
        // Mode 2 stands for several selected items; 0 is none and 1 is one. With two items there
        // is no single position or size to show, so the boxes are zero and disabled, but the check
        // boxes stay enabled because a flag can be set on all of them.
        QCOMPARE(panel->mode(), 2);
        QCOMPARE(boxes(), (QList<int>{0, 0, 0, 0, 0, 0}));
        for (QSpinBox *spin : panel->findChildren<QSpinBox *>())
            QVERIFY(!spin->isEnabled());
        for (QCheckBox *check : panel->findChildren<QCheckBox *>())
            QVERIFY(check->isEnabled());
        QCOMPARE(panel->findChild<vq::RefPoint *>()->mode(), 2);
    }

    // Goes from a rectangle to a turned one, a group and a polyline on the same panel, so values
    // and limits left over from the previous selection would show up.
    void showsOneItem()
    {
        const int rect = addRect(10, 20, 100, 50, 30, 65);
        const int line = addPolyline(QStringLiteral("10.4,5.5;30.6,20"));
        const int g1 = addRect(300, 300, 50, 40);
        const int g2 = addRect(400, 350, 50, 40);
        const int group = title->createGroup({g1, g2}, 7, false, false, QString(), QString());
        QVERIFY(group > 0);
        title->showActPage();
        select({graphics(rect)});
        QCOMPARE(boxes(), (QList<int>{10, 20, 100, 50, 30, 65}));
        QCOMPARE(box(1)->minimum(), 0);
        QCOMPARE(box(4)->minimum(), 0);
        // A turn outside the box's range shows as the same turn within it, so
        // that moving the item keeps it.
        const int turned = addRect(10, 20, 100, 50, -30, 2);
        title->showActPage();
        select({graphics(turned)});
        QCOMPARE(panel->rotation(), 330);
        box(0)->setValue(12);
        // Adding 360 before the remainder accepts either way of storing the turn: -30 gives 330,
        // and 330 gives 690 % 360 = 330.
        QCOMPARE(panelCell(QStringLiteral("select (angle + 360) % 360 from items where id = ?;"), turned),
                 QStringLiteral("330"));
        select({window->groupById(group)});
        // A group raises the minimum of these two boxes to 20. The polyline selected next has to
        // bring it back to 0, or small values could not be entered for single items.
        QCOMPARE(box(1)->minimum(), 20);
        QCOMPARE(box(4)->minimum(), 20);
        QCOMPARE(panel->layer(), 7);
        select({graphics(line)});
        // Measured from the points 10.4,5.5 and 30.6,20: left 10.4 becomes 10, top 5.5 becomes 6,
        // width 20.2 becomes 20 and height 14.5 becomes 15.
        QCOMPARE(boxes(), (QList<int>{10, 6, 20, 15, 0, 3}));
        QCOMPARE(box(1)->minimum(), 0);
        QCOMPARE(box(4)->minimum(), 0);
        // Hidden: the boxes are enabled but keep what they showed.
        select({});
        panel->hide();
        // Selected directly, after select({}) has set the boxes to zero while the panel could
        // still be seen. The mode follows the new selection, but the values stay at those zeros.
        graphics(rect)->setSelected(true);
        QCOMPARE(panel->mode(), 1);
        QVERIFY(box(0)->isEnabled());
        QCOMPARE(boxes(), (QList<int>{0, 0, 0, 0, 0, 0}));
    }

    // A width or height edit about the chosen point: the stored box after it.
    void resizeAboutPoint_data()
    {
        QTest::addColumn<QString>("region");   // a polyline's region, or empty for a rectangle
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("width");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("stored");   // left,top of the row after the edit
        // Points in the left column hold the left edge, so a new width leaves left at 10.
        for (int point : {0, 3, 6})
            QTest::addRow("width 60 at %d", point) << QString() << point << true << 60 << "10,20";
        // Points in the middle column hold the centre: the box loses 40 of its 100 units of width,
        // half on each side, so left goes from 10 to 30.
        for (int point : {1, 4, 7})
            QTest::addRow("width 60 at %d", point) << QString() << point << true << 60 << "30,20";
        // Points in the right column hold the right edge at 10 + 100 = 110, so left becomes 110 -
        // 60 = 50.
        for (int point : {2, 5, 8})
            QTest::addRow("width 60 at %d", point) << QString() << point << true << 60 << "50,20";
        // An odd difference: 39 units are lost, half of that is 19.5, and the exact left of 29.5
        // is expected in the row as 30.
        QTest::newRow("width 61 at 4") << QString() << 4 << true << 61 << "30,20";
        // The bottom edge stays at 20 + 50 = 70, so top becomes 70 - 80 = -10. Negative positions
        // are valid and must not be clamped to the page.
        QTest::newRow("height 80 at 7") << QString() << 7 << false << 80 << "10,-10";
        QTest::newRow("height 80 at 1") << QString() << 1 << false << 80 << "10,20";
        // In the whole numbers the panel shows, the right edge is 10 + 20 = 30, so left becomes 30
        // - 40 = -10. The part after the comma is empty because the top is not checked for a
        // polyline.
        QTest::newRow("polyline width 40 at 5") << "10.4,5.5;30.6,20" << 5 << true << 40 << "-10,";
    }

    // Calls the panel's setters directly, without the spin boxes. After the edit the panel must
    // report the moved position too, not just the new size.
    void resizeAboutPoint()
    {
        QFETCH(QString, region);
        QFETCH(int, point);
        QFETCH(bool, width);
        QFETCH(int, value);
        QFETCH(QString, stored);
        const int id = region.isEmpty() ? addRect(10, 20, 100, 50) : addPolyline(region);
        title->showActPage();
        select({graphics(id)});
        chooseRefPoint(point);
        if (width)
            panel->setItemWidth(value);
        else
            panel->setItemHeight(value);
        if (region.isEmpty()) {
            // The expected row is put together from the stored column and the edited value:
            // "30,20" with width 60 gives "30,20,60,50". The side that was not edited keeps its
            // old size.
            QCOMPARE(storedBox(id), stored + (width ? QStringLiteral(",%1,50") : QStringLiteral(",100,%1")).arg(value));
            QCOMPARE(panel->posX(), stored.section(QLatin1Char(','), 0, 0).toInt());
            QCOMPARE(panel->posY(), stored.section(QLatin1Char(','), 1, 1).toInt());
        } else {
            QCOMPARE(panel->posX(), stored.section(QLatin1Char(','), 0, 0).toInt());
            // A polyline is checked on the item's own points, because the edit has to scale and
            // move those.
            const QPolygonF polygon = window->itemById(id)->regionPolygon();
            QCOMPARE(vq::PropPanel::polygonLeft(polygon), -10);
            QCOMPARE(vq::PropPanel::polygonWidth(polygon), 40);
        }
    }

    // A width edit about the middle writes the size and the place it moves
    // the box to: one Zpět takes back both, one Znovu brings both again.
    void oneEditIsOneUndoStep_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("width");
        QTest::addColumn<QString>("edited");
        QTest::newRow("width 60 at the middle") << 4 << true << "30,20,60,50";
        QTest::newRow("height 80 at the bottom") << 7 << false << "10,-10,100,80";
    }

    void oneEditIsOneUndoStep()
    {
        QFETCH(int, point);
        QFETCH(bool, width);
        QFETCH(QString, edited);
        const int id = addRect(10, 20, 100, 50);
        title->showActPage();
        select({graphics(id)});
        chooseRefPoint(point);
        // Drops the steps recorded so far, such as the insert of the rectangle, so that the counts
        // below belong to the edit alone.
        title->clearUndo();
        if (width)
            panel->setItemWidth(60);
        else
            panel->setItemHeight(80);
        QCOMPARE(storedBox(id), edited);
        // One call takes back two changes, the size and the place. The next call returns 0 because
        // nothing is left, which shows that the edit was not split into two steps.
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(storedBox(id), QStringLiteral("10,20,100,50"));
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(title->redo(), 2);
        QCOMPARE(storedBox(id), edited);
    }

    void polygonMeasures_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QList<int>>("measures");
        // 10.5 becomes 11 and -5.5 becomes -6. The width is 30.4 - 10.5 = 19.9, so 20, and the
        // height is 20 + 5.5 = 25.5, so 26.
        QTest::newRow("halves away from zero") << "10.5,-5.5;30.4,20" << QList<int>{11, -6, 20, 26};
        // The width is 30.6 - 10.4 = 20.2, so 20. Rounding the edges first would give 31 - 10 =
        // 21.
        QTest::newRow("difference before rounding") << "10.4,0;30.6,0" << QList<int>{10, 0, 20, 0};
        // No points at all: every measure is 0, so a caller needs no check for an empty polygon.
        QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0};
    }

    // The measures are static functions on a polygon, so a record that parses the region is
    // enough; no row, page or selection is needed.
    void polygonMeasures()
    {
        QFETCH(QString, region);
        QFETCH(QList<int>, measures);
        vq::FileItem record;
        record.region = region;
        const QPolygonF polygon = record.regionPolygon();
        QCOMPARE((QList<int>{vq::PropPanel::polygonLeft(polygon), vq::PropPanel::polygonTop(polygon),
                             vq::PropPanel::polygonWidth(polygon), vq::PropPanel::polygonHeight(polygon)}),
                 measures);
    }

    void groupResize_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("width");
        QTest::addColumn<int>("value");
        QTest::newRow("width 140 at 4") << 4 << true << 140;
        QTest::newRow("height 80 at 8") << 8 << false << 80;
    }

    // The two members span x 100 to 200 and y 100 to 160. Width 140 about point 4 should keep the
    // centre at x = 150, and height 80 about point 8 should keep the corner (200, 160).
    void groupResize()
    {
        QFETCH(int, point);
        QFETCH(bool, width);
        QFETCH(int, value);
        const int a = addRect(100, 100, 40, 40);
        const int b = addRect(160, 130, 40, 30);
        const int group = title->createGroup({a, b}, 5, false, false, QString(), QString());
        title->showActPage();
        vq::ItemGroup *item = window->groupById(group);
        QVERIFY(item);
        select({item});
        const QRectF before = item->sceneBoundingRect();
        QCOMPARE(panel->itemWidth(), 100);
        chooseRefPoint(point);
        if (width)
            panel->setItemWidth(value);
        else
            panel->setItemHeight(value);
        // Looked up again by id, so the check does not depend on the resize having kept the same
        // group object.
        item = window->groupById(group);
        const QRectF after = item->sceneBoundingRect();
        if (width) {
            // The tolerance of 1.5 leaves room for rounding when the members are scaled to whole
            // units.
            QVERIFY2(qAbs(after.width() - 140) < 1.5, qPrintable(QString::number(after.width())));
            QVERIFY2(qAbs(after.center().x() - before.center().x()) < 1.5,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before.center().x()).arg(after.center().x())));
        } else {
            QVERIFY2(qAbs(after.height() - 80) < 1.5, qPrintable(QString::number(after.height())));
            QVERIFY2((after.bottomRight() - before.bottomRight()).manhattanLength() < 1.5,
                     qPrintable(QStringLiteral("%1,%2").arg(after.right()).arg(after.bottom())));
        }
    }

    void alignment_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("tops");
        // All go to the smallest left edge, 10, and the tops stay as they were.
        QTest::newRow("left") << 3 << QList<int>{10, 10, 10} << QList<int>{0, 40, 80};
        // All go to the largest right edge, 150: 150 - 100 = 50, 150 - 80 = 70 and 150 - 60 = 90.
        QTest::newRow("right") << 5 << QList<int>{50, 70, 90} << QList<int>{0, 40, 80};
        // A corner aligns in both directions. The largest bottom edge is 140, so the tops become
        // 140 - 100 = 40, 140 - 80 = 60 and 140 - 60 = 80.
        QTest::newRow("bottom right") << 8 << QList<int>{50, 70, 90} << QList<int>{40, 60, 80};
        QTest::newRow("top") << 1 << QList<int>{10, 50, 90} << QList<int>{0, 0, 0};
        // The centre names no edge, so nothing moves.
        QTest::newRow("centre") << 4 << QList<int>{10, 50, 90} << QList<int>{0, 40, 80};
    }

    void alignment()
    {
        QFETCH(int, number);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, tops);
        // Right edges 110, 130, 150; bottom edges 100, 120, 140.
        const QList<int> ids{addRect(10, 0, 100, 100), addRect(50, 40, 80, 80), addRect(90, 80, 60, 60)};
        title->showActPage();
        select({graphics(ids[0]), graphics(ids[1]), graphics(ids[2])});
        // With several items selected the chosen point is an edge to align to, no longer the fixed
        // point of a resize.
        panel->refPointChanged(number);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(panelCell(QStringLiteral("select left from items where id = ?;"), ids[i]).toInt(), lefts[i]);
            QCOMPARE(panelCell(QStringLiteral("select top from items where id = ?;"), ids[i]).toInt(), tops[i]);
        }
        QCOMPARE(boxes(), (QList<int>{0, 0, 0, 0, 0, 0}));
    }

    // A group in the selection stops the alignment altogether: point 3 would otherwise pull the
    // single item from 300 to the group's left edge at 10.
    void alignmentWithAGroup()
    {
        const int single = addRect(300, 300, 40, 40);
        const int a = addRect(10, 10, 40, 40);
        const int b = addRect(100, 10, 40, 40);
        const int group = title->createGroup({a, b}, 5, false, false, QString(), QString());
        title->showActPage();
        select({graphics(single), window->groupById(group)});
        panel->refPointChanged(3);
        QCOMPARE(storedBox(single), QStringLiteral("300,300,40,40"));
        QCOMPARE(storedBox(a), QStringLiteral("10,10,40,40"));
        QCOMPARE(storedBox(b), QStringLiteral("100,10,40,40"));
        // One item alone is not aligned either.
        select({graphics(single)});
        panel->refPointChanged(3);
        QCOMPARE(storedBox(single), QStringLiteral("300,300,40,40"));
    }

    // Boxes spanning the whole int range: sums do not wrap.
    void extentsIn64Bits()
    {
        // The right edge is 2147483000 + 1000 = 2147484000, more than an int can hold. The sum has
        // to be made in 64 bits and then limited to INT_MAX; wrapped, it would be negative and the
        // other item's edge, 10, would win.
        const int far = addRect(2147483000, 0, 1000, 10);
        const int near = addRect(0, 0, 10, 10);
        title->showActPage();
        select({graphics(far), graphics(near)});
        const QList<vq::GraphicsFileItem *> items{window->itemById(far), window->itemById(near)};
        int right = 0;
        QVERIFY(panel->selectionRight(items, right));
        QCOMPARE(right, INT_MAX);
        int bottom = 0;
        QVERIFY(panel->selectionBottom(items, bottom));
        QCOMPARE(bottom, 10);
        panel->refPointChanged(5);
        // Aligned to the limited edge: 2147483647 - 10 = 2147483637, which still fits the column
        // and the int.
        QCOMPARE(panelCell(QStringLiteral("select left from items where id = ?;"), near).toInt(), INT_MAX - 10);
        // Not in the alignment mode: nothing computed.
        select({graphics(near)});
        // A value other than 0 shows that the output argument is left untouched when the function
        // returns false.
        right = 7;
        QVERIFY(!panel->selectionRight(items, right));
        QCOMPARE(right, 7);
    }

    void groupFlagsAndLayer()
    {
        const int a = addRect(10, 10, 40, 40);
        const int b = addRect(100, 10, 40, 40);
        const QList<int> others{addRect(300, 10, 20, 20), addRect(400, 10, 20, 20)};
        const int group = title->createGroup({a, b}, 5, false, false, QString(), QString());
        title->showActPage();
        vq::ItemGroup *item = window->groupById(group);
        QVERIFY(item);

        // Layer of a group: written and raised at once.
        select({item});
        box(5)->setValue(44);
        QCOMPARE(panelCell(QStringLiteral("select layer from item_groups where id = ?;"), group), QStringLiteral("44"));
        // Checked without another showActPage(), so the change has to reach the item on the page
        // as well as the row.
        QCOMPARE(item->zValue(), 44.0);

        // Hiding a group saves each member.
        panel->findChildren<QCheckBox *>().at(2)->setChecked(true);
        for (int id : {a, b})
            QCOMPARE(panelCell(QStringLiteral("select hidden from items where id = ?;"), id), QStringLiteral("1"));
        // The qualified call picks the base class version and bypasses any override in ItemGroup.
        QVERIFY(!item->FileItemGroup::isVisible());
        // A group whose members are all hidden drops out of the selection;
        // chosen again it shows its hidden flag and can be shown again.
        select({item});
        QVERIFY(panel->findChildren<QCheckBox *>().at(2)->isChecked());
        panel->findChildren<QCheckBox *>().at(2)->setChecked(false);
        for (int id : {a, b})
            QCOMPARE(panelCell(QStringLiteral("select hidden from items where id = ?;"), id), QStringLiteral("0"));

        // Deactivating a selection of the group and two items: the first
        // of the selection decides, and the scene hands out its selection
        // in no set order. With the group first only the group row changes;
        // with an item first the selected items' rows change and the
        // group's row stays.
        title->showActPage();
        item = window->groupById(group);
        select({item, graphics(others[0]), graphics(others[1])});
        // Read before the check box is toggled, because the toggle may itself change the selection
        // and its order.
        const bool groupFirst = dynamic_cast<vq::ItemGroup *>(scene->selectedItems().first()) != nullptr;
        qInfo("the group comes %s in the selection", groupFirst ? "first" : "after an item");
        panel->findChildren<QCheckBox *>().at(0)->setChecked(true);
        QCOMPARE(panelCell(QStringLiteral("select coalesce(deactivated, 0) from item_groups where id = ?;"), group),
                 groupFirst ? QStringLiteral("1") : QStringLiteral("0"));
        // The members' own rows stay at 0 in both orders. The coalesce makes a flag that was never
        // written read as 0.
        for (int id : {a, b})
            QCOMPARE(panelCell(QStringLiteral("select coalesce(deactivated, 0) from items where id = ?;"), id),
                     QStringLiteral("0"));
        for (int id : others)
            QCOMPARE(panelCell(QStringLiteral("select coalesce(deactivated, 0) from items where id = ?;"), id),
                     groupFirst ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // Locking takes an item out of the selection; an item deleted meanwhile
    // (as a script run by the change may do) is passed over.
    void lockWhileTheSelectionChanges()
    {
        const int a = addRect(10, 10, 40, 40);
        const int b = addRect(100, 10, 40, 40);
        const int c = addRect(200, 10, 40, 40);
        title->showActPage();
        select({graphics(a), graphics(b), graphics(c)});
        QList<int> order;
        // The order is taken from the panel's own helper before anything changes, so the test
        // knows which item comes last.
        for (vq::GraphicsFileItem *item : vq::PropPanel::selectedFileItems(scene->selectedItems()))
            order << item->id;
        QCOMPARE(order.size(), 3);
        // The first change of the selection deletes the last item of the run.
        QGraphicsItem *doomed = graphics(order.last());
        // The lambda has to disconnect itself, but the connection exists only after connect()
        // returns. The shared pointer gives it a place that can be filled afterwards.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(scene, &QGraphicsScene::selectionChanged, this, [this, doomed, once]() {
            // Disconnected first, since removing a selected item changes the selection again and
            // would run this a second time on the same item.
            disconnect(*once);
            // The item leaves the window's list and then the scene before it is deleted, so
            // neither is left with a pointer to it.
            window->removePostprocessingItem(dynamic_cast<vq::GraphicsFileItem *>(doomed));
            scene->removeItem(doomed);
            delete doomed;
        });
        panel->findChildren<QCheckBox *>().at(1)->setChecked(true);
        for (int id : order.mid(0, 2))
            QCOMPARE(panelCell(QStringLiteral("select locked_by from items where id = ?;"), id),
                     QStringLiteral("anonymous"));
        // The row of the deleted item still exists, but it must not have been locked: the run has
        // to notice that the item is gone and skip it.
        QCOMPARE(panelCell(QStringLiteral("select coalesce(locked_by, '') from items where id = ?;"), order.last()),
                 QString());
    }

    // The main window makes its panel once, from its action, in the place
    // the saved panel layout gives it, and keeps that place.
    void mainWindowPanel()
    {
        // Set before the action first runs, since the place is looked up when the panel is made.
        vq::setPanelPos(QStringLiteral("PropPanel:docked&top"));
        QAction *action = window->formAction("actionShowPropPanel");
        QVERIFY(action);
        action->setEnabled(true);
        action->setChecked(true);
        // setChecked() does not emit triggered(), so the slot is called by hand after each change
        // of the check mark.
        window->on_actionShowPropPanel_triggered();
        auto *made = qobject_cast<vq::PropPanel *>(window->panelByName(QStringLiteral("PropPanel")));
        QVERIFY(made);
        QCOMPARE(made->parentWidget(), static_cast<QWidget *>(window));
        QCOMPARE(window->toolBarArea(made), Qt::TopToolBarArea);
        // isHidden() looks at the panel's own state, so the result does not depend on the main
        // window being on the screen.
        QVERIFY(!made->isHidden());
        // It follows the page scene the window shows.
        const int id = addRect(10, 20, 100, 50);
        title->showActPage();
        select({graphics(id)});
        QCOMPARE(made->mode(), 1);
        action->setChecked(false);
        window->on_actionShowPropPanel_triggered();
        QVERIFY(made->isHidden());
        action->setChecked(true);
        window->on_actionShowPropPanel_triggered();
        // The same pointer as before: unchecking the action hides the panel, and checking it again
        // shows that one instead of making another.
        QCOMPARE(window->panelByName(QStringLiteral("PropPanel")), static_cast<QWidget *>(made));
        QVERIFY(!made->isHidden());
        window->savePanelLayout();
        QVERIFY2(vq::prefs.panelPos.contains(QStringLiteral("PropPanel:docked&top")), qPrintable(vq::prefs.panelPos));
        // The window outlives this test, so its panel is hidden again and the saved layout is
        // cleared for the tests that follow.
        action->setChecked(false);
        window->on_actionShowPropPanel_triggered();
        vq::setPanelPos(QString());
    }

    void typingMovesAndSaves()
    {
        const int id = addRect(10, 20, 100, 50);
        title->showActPage();
        select({graphics(id)});
        // A spin box reports every value on the way, so 15 and then 150 stand for digits typed one
        // after another. Both have to reach the row, without a separate confirmation.
        box(0)->setValue(15);
        QCOMPARE(storedBox(id), QStringLiteral("15,20,100,50"));
        box(0)->setValue(150);
        QCOMPARE(storedBox(id), QStringLiteral("150,20,100,50"));
        QCOMPARE(graphics(id)->scenePos().x(), 150.0);
    }

    // A picture with an SVG text item laid over it: the x box moves both,
    // the width box resizes both and rewrites the text item's zoom.
    void svgTextOverlayFollows()
    {
        QImage picture(160, 120, QImage::Format_ARGB32);
        picture.fill(0xff2060a0u);
        QVERIFY(picture.save(dir->filePath(QStringLiteral("images/p.png"))));
        // Inserts a row with the same place and size for both items and returns its id, or -1 if
        // the insert fails. The values are bound in the order of the question marks: page, type,
        // layer, src.
        auto row = [this](const QString &type, int layer, const QString &src) {
            QSqlQuery query(QSqlDatabase::database());
            query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, "
                                         "zoom, created_by) values(?, ?, 10, 20, 80, 60, ?, '', ?, '1:1', '');"));
            for (const QVariant &value : {QVariant(title->activePageId()), QVariant(type), QVariant(layer), QVariant(src)})
                query.addBindValue(value);
            return query.exec() ? query.lastInsertId().toInt() : -1;
        };
        auto *image = new vq::ImageItem(view, vq::VarnelFile::getItem(row(QStringLiteral("image"), 1,
                                                                            QStringLiteral("images/p.png"))));
        scene->addItem(image);
        image->postprocess();
        // Same box as the picture but on layer 3 above layer 1, which makes it the overlay. It is
        // not selected below, so whatever happens to it comes from the picture.
        auto *text = new vq::SvgTextItem(view, vq::VarnelFile::getItem(row(QStringLiteral("web"), 3, QString())),
                                         QByteArray(), 0);
        scene->addItem(text);
        select({image});
        QCOMPARE(boxes().mid(0, 4), (QList<int>{10, 20, 80, 60}));
        box(0)->setValue(50);
        QCOMPARE(storedBox(image->id), QStringLiteral("50,20,80,60"));
        QCOMPARE(text->pos(), QPointF(50, 20));
        QCOMPARE(panelCell(QStringLiteral("select left || ',' || top from items where id = ?;"), text->id),
                 QStringLiteral("50,20"));
        chooseRefPoint(0);
        // Point 0 holds the top left corner, so the position stays at 50,20 while the width grows
        // from 80 to 120. That is 120 / 80 = 3:2, the zoom expected in the text row.
        panel->setItemWidth(120);
        QCOMPARE(storedBox(image->id), QStringLiteral("50,20,120,60"));
        QCOMPARE(panelCell(QStringLiteral("select width || ';' || zoom from items where id = ?;"), text->id),
                 QStringLiteral("120;3:2"));
        // Deselected first, so the panel no longer refers to the picture when it is deleted. Both
        // items were made by this test, which therefore deletes them itself.
        select({});
        delete text;
        delete image;
    }

    void groupMoveIsSaved()
    {
        const int a = addRect(10, 10, 40, 40);
        const int b = addRect(100, 10, 40, 40);
        const int group = title->createGroup({a, b}, 5, false, false, QString(), QString());
        title->showActPage();
        select({window->groupById(group)});
        QCOMPARE(panel->posX(), 10);
        // The box takes the group's new left edge, but the members are saved one by one: all shift
        // by 30 - 10 = 20, so the second goes from 100 to 120 and their distance is kept.
        box(0)->setValue(30);
        QCOMPARE(storedBox(a), QStringLiteral("30,10,40,40"));
        QCOMPARE(storedBox(b), QStringLiteral("120,10,40,40"));
    }
};

// Makes a QApplication, which the widgets need, and runs the slots in the order they are declared.
// The moc file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestPropPanel)
#include "tst_proppanel.moc"
