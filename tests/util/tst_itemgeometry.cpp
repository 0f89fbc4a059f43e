/*
 * Checks the geometry helpers for page items, the reading of item rows, and the search for the
 * largest free rectangle. Most tests are driven by tables of exact results, while the free
 * rectangle search is also compared with a plain recursive version on random input. initTestCase()
 * fills one database on the default connection, and the row reading and overlap tests depend on
 * the ids and sizes stored there. Other tests build their items from rows in memory and need no
 * database row. The user login and the page scene belong to the shared main window, so a test that
 * sets them affects the ones after it.
 */
#include "ThreadCpuClock.h"
#include "NewTitle.h"

#include "items/FitSize.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QElapsedTimer>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QPen>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// A page item as the item classes make them: a Qt item plus the row.
class TestRectItem : public QGraphicsRectItem, public vq::GraphicsFileItem
{
public:
    // QGraphicsRectItem is the first base, so it is already built when this is handed to
    // GraphicsFileItem as the graphics item.
    explicit TestRectItem(const vq::FileItem &row)
        : QGraphicsRectItem(0, 0, row.width, row.height),
          vq::GraphicsFileItem(nullptr, row, this, nullptr, true)
    {
        // A pen would widen boundingRect() by half its width on each side. Without one the bounds
        // are exactly the row's width and height, which the size checks rely on.
        setPen(Qt::NoPen);
        setPos(row.left, row.top);
    }
    void buildContextMenu(QGraphicsSceneContextMenuEvent *) override {}
};

// Fields not set here keep the defaults of FileItem. createdBy is one of them, and ownItems() uses
// such a row as the one without an owner.
vq::FileItem makeRow(int id, int left, int top, int width, int height)
{
    vq::FileItem row;
    row.id = id;
    row.type = QStringLiteral("rect");
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    return row;
}

// The reference point of a w x h box, in item coordinates.
QPointF boxRefPoint(int refPoint, double w, double h)
{
    // Points are numbered row by row, from 0 at the top left through 4 at the centre to 8 at the
    // bottom right. Point 5 of a 120 x 64 box is (1 * 120, 0.5 * 64) = (120, 32). The index must
    // be 0 to 8, as nothing here checks it.
    static const double fx[] = {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1};
    static const double fy[] = {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1};
    return QPointF(fx[refPoint] * w, fy[refPoint] * h);
}

// Compares each axis on its own, not the distance. A NaN coordinate makes the comparison false, so
// it counts as not near.
bool near(const QPointF &a, const QPointF &b, double tolerance)
{
    return std::fabs(a.x() - b.x()) <= tolerance && std::fabs(a.y() - b.y()) <= tolerance;
}

QString pointText(const QPointF &p)
{
    // Fifteen significant digits, so that a tiny miss still shows in a failure message.
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 15).arg(p.y(), 0, 'g', 15);
}

// The search for the largest free rectangle written plainly, step by step,
// as the reference for the program's version.
struct PlainFreeRect
{
    // Rectangles that meet this one compete for bestPref as well as for best.
    QRect pref;
    double ratio;
    QList<QRect> obstacles;
    QRect best;
    // Starting at 0 with a strict comparison later means that best stays a null rectangle when the
    // obstacles cover the whole area.
    double bestScore = 0;
    QRect bestPref;
    double bestPrefScore = 0;

    // Finds the first obstacle from start on that meets r and recurses into the strips left,
    // right, above and below it. Obstacles before the one found need no second look: r misses
    // them, so its parts do too. If no obstacle is met, r is free and gets scored.
    void step(const QRect &r, int start)
    {
        for (int i = start; i < obstacles.size(); ++i) {
            const QRect o = obstacles.at(i);
            if (!o.intersects(r))
                continue;
            // QRect edges are inclusive, hence the - 1 here and the + 1 on the other side. With r
            // spanning x 0 to 99 and an obstacle spanning 40 to 59, the parts are 0 to 39 and 60
            // to 99, each 40 wide. The strips keep the full height or width of r, so they overlap
            // at the corners. Their order decides ties, because the first of equal scores is kept.
            if (o.left() > r.left())
                step(QRect(QPoint(r.left(), r.top()), QPoint(o.left() - 1, r.bottom())), i + 1);
            if (r.right() > o.right())
                step(QRect(QPoint(o.right() + 1, r.top()), QPoint(r.right(), r.bottom())), i + 1);
            if (o.top() > r.top())
                step(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), o.top() - 1)), i + 1);
            if (r.bottom() > o.bottom())
                step(QRect(QPoint(r.left(), o.bottom() + 1), QPoint(r.right(), r.bottom())), i + 1);
            // The parts replace r, which is not free itself and must not be scored.
            return;
        }
        // The width of the largest box of the given width to height ratio that fits into r. For
        // 100 x 50 and a ratio of 1.5 it is min(100, 75) = 75.
        const double score = qMin(double(r.width()), r.height() * ratio);
        if (r.intersects(pref)) {
            // Leaving here cannot lose a better best: a rectangle stored in bestPref goes on to
            // the comparison below, so bestScore is never less than bestPrefScore.
            if (score <= bestPrefScore)
                return;
            bestPref = r;
            bestPrefScore = score;
        }
        if (score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
};

} // namespace

class TestItemGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rotateExactCases_data();
    void rotateExactCases();
    void rotateKeepsReferencePoint_data();
    void rotateKeepsReferencePoint();
    void rotateIgnoresOtherItems();
    void groupedItemKeepsCentre();
    void transformOriginKeepsPosition();
    void unrotatedGeometry();
    void roundLineVector_data();
    void roundLineVector();
    void floorAndAlign();
    void translatePolygonDetaches();
    void thickLineOutline_data();
    void thickLineOutline();
    void getItemReadsRows();
    void getItemById();
    void ownItems();
    void overlapPercent_data();
    void overlapPercent();
    void overlapPrefersPageScene();
    void snapScale_data();
    void snapScale();
    void fitSize_data();
    void fitSize();
    void freeRectBasics();
    void freeRectMatchesPlainSearch();
    void freeRectManyObstacles();

private:
    // Holds title.vq and the second database, old.vq. It is removed with the test object, after
    // cleanupTestCase() has closed the connection.
    QTemporaryDir dir;
};

void TestItemGeometry::initTestCase()
{
    QVERIFY(dir.isValid());
    // Without a name this becomes the default connection, the one used when getItem() is called
    // with an id alone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(dir.filePath(QStringLiteral("title.vq")));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral(
        "create table items (id integer primary key, pg_id integer, type text, \"left\" integer, "
        "\"top\" integer, width integer, height integer, src text, prev_img text, "
        "brush_color text, pen_color text, created_by text, angle integer, home integer, "
        "created_on text, updated_on text, expose_layer integer, sync_id blob, highres_img text)")));
    // Rows 1 to 3 are 100 x 100, with 3 equal to 1 and 2 shifted by 50. Row 4 lies inside row 1,
    // rows 6 and 7 share one unit of their 8, and rows 5 and 8 have a zero and a negative size.
    // Row 9 fills every column that exists at this point.
    const QStringList rows = {
        "insert into items (id, type, \"left\", \"top\", width, height) values (1, 'rect', 0, 0, 100, 100)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (2, 'rect', 50, 0, 100, 100)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (3, 'rect', 0, 0, 100, 100)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (4, 'rect', 10, 10, 20, 30)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (5, 'rect', 0, 0, 0, 50)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (6, 'rect', 0, 0, 8, 1)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (7, 'rect', 7, 0, 8, 1)",
        "insert into items (id, type, \"left\", \"top\", width, height) values (8, 'rect', 0, 0, -10, -10)",
        "insert into items values (9, 3, 'image', 11, 12, 13, 14, 'images/a.png', 'p.png', '#ff00ff00', "
        "'#ff000000', 'jan', 30, 1, '2014-01-02 03:04:05', '', 2, x'0102', 'images/a_hi.png')",
    };
    for (const QString &sql : rows)
        QVERIFY2(q.exec(sql), qPrintable(sql));
    // The other columns of an items table, empty in these rows.
    const char *const later[] = {"group_id", "album_id", "region", "src2", "layer", "name", "pen_width",
                                 "pen_style", "locked_by", "script", "deactivated", "ignore_move", "hidden",
                                 "href", "zoom", "measure", "keep_aspect_ratio", "snap_mark", "snap_accept",
                                 "snap_revoke", "snap_target", "ortog_move", "left_limit", "right_limit",
                                 "top_limit", "bottom_limit", "prop", "im_id"};
    // Must come after the inserts: row 9 is inserted without a column list, so its values have to
    // match the table's columns one to one, and further columns would make that insert fail.
    for (const char *column : later)
        QVERIFY2(q.exec(QStringLiteral("alter table items add %1").arg(QLatin1String(column))), column);
}

void TestItemGeometry::cleanupTestCase()
{
    {
        // The handle lives in its own block because removeDatabase() expects no QSqlDatabase
        // object for the connection to be left.
        QSqlDatabase db = QSqlDatabase::database();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

void TestItemGeometry::rotateExactCases_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("refPoint");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("pos");

    // left 10, top 20 in every row
    QTest::newRow("101 wide, middle-right, 180") << 101 << 40 << 5 << 180.0 << QPointF(110, 20);
    QTest::newRow("101 wide, middle-left, 180") << 101 << 40 << 3 << 180.0 << QPointF(-90, 20);
    QTest::newRow("top-middle, 180") << 100 << 50 << 1 << 180.0 << QPointF(10, -30);
    QTest::newRow("bottom-middle, 180") << 100 << 51 << 7 << 180.0 << QPointF(10, 70);
    QTest::newRow("bottom-right, 180") << 100 << 60 << 8 << 180.0 << QPointF(110, 80);
    QTest::newRow("top-left, 180") << 100 << 60 << 0 << 180.0 << QPointF(-90, -40);
    // Quarter turns land on whole units despite the trigonometry's noise.
    QTest::newRow("middle-right, 90") << 100 << 50 << 5 << 90.0 << QPointF(60, -30);
    QTest::newRow("top-middle, 90") << 100 << 50 << 1 << 90.0 << QPointF(-15, -5);
    QTest::newRow("bottom-left, -90") << 100 << 60 << 6 << -90.0 << QPointF(-70, 0);
    // A true fraction is cut towards zero: the offset (-27.5, -17.5).
    QTest::newRow("top-left, 90, odd") << 10 << 45 << 0 << 90.0 << QPointF(-17, 3);
    QTest::newRow("centre, 37") << 100 << 60 << 4 << 37.0 << QPointF(10, 20);
    // Numbers outside 0 to 8 give the result of point 4, where turning about the centre needs no
    // shift.
    QTest::newRow("9 acts as centre") << 100 << 60 << 9 << 37.0 << QPointF(10, 20);
    QTest::newRow("out of range acts as centre") << 100 << 60 << -3 << 37.0 << QPointF(10, 20);
    for (int ref = 0; ref < 9; ++ref)
        QTest::addRow("angle 0, point %d", ref) << 77 << 33 << ref << 0.0 << QPointF(10, 20);
    // In a box of no size the reference points coincide with the centre, so no angle moves the
    // item.
    QTest::newRow("empty box, corner") << 0 << 0 << 8 << 45.0 << QPointF(10, 20);
    QTest::newRow("empty box, top-left") << 0 << 0 << 0 << 45.0 << QPointF(10, 20);
}

void TestItemGeometry::rotateExactCases()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, refPoint);
    QFETCH(double, angle);
    QFETCH(QPointF, pos);
    TestRectItem item(makeRow(1, 10, 20, w, h));
    item.setPos(-500, -500); // the row decides, not the current position
    vq::rotateItemAtRefPoint(&item, refPoint, angle);
    QCOMPARE(item.pos(), pos);
    QCOMPARE(item.rotation(), angle);
    // The origin is the true centre, with its half kept: 50.5 for a width of 101, even where the
    // shift uses whole halves.
    QCOMPARE(item.transformOriginPoint(), QPointF(w / 2.0, h / 2.0));
}

void TestItemGeometry::rotateKeepsReferencePoint_data()
{
    QTest::addColumn<int>("refPoint");
    QTest::addColumn<double>("angle");
    const double angles[] = {30.0, -45.0, 90.0, 135.0, 270.0};
    for (int ref = 0; ref < 9; ++ref) {
        for (double a : angles)
            QTest::addRow("point %d, %g", ref, a) << ref << a;
    }
}

void TestItemGeometry::rotateKeepsReferencePoint()
{
    QFETCH(int, refPoint);
    QFETCH(double, angle);
    const int w = 120;
    const int h = 64;
    TestRectItem item(makeRow(1, 300, 200, w, h));
    vq::rotateItemAtRefPoint(&item, refPoint, angle);
    // The turned item shows its reference point where the unrotated box has
    // it; the offset is cut to whole units, so it may miss by under one.
    const QPointF local = boxRefPoint(refPoint, w, h);
    const QPointF shown = item.mapToScene(local);
    const QPointF wanted = QPointF(300, 200) + local;
    QVERIFY2(near(shown, wanted, 1.0), qPrintable(pointText(shown) + " vs " + pointText(wanted)));
    // The point opposite the reference point has to move, otherwise an item that was not turned at
    // all would pass the check above. Opposite is 8 - refPoint: 0 for 8, 3 for 5. The centre is
    // its own opposite, so corner 0 stands in for it.
    QVERIFY(!near(item.mapToScene(boxRefPoint(8 - refPoint == 4 ? 0 : 8 - refPoint, w, h)),
                  QPointF(300, 200) + boxRefPoint(8 - refPoint == 4 ? 0 : 8 - refPoint, w, h), 1.0));
}

void TestItemGeometry::rotateIgnoresOtherItems()
{
    // A Qt item without a row has no place to be turned from and stays as it is, rotation
    // included. Null items are accepted by these calls too, and unrotatedPos() gives (0, 0) for
    // one.
    QGraphicsRectItem plain(0, 0, 10, 10);
    plain.setPos(3, 4);
    vq::rotateItemAtRefPoint(&plain, 5, 90);
    QCOMPARE(plain.pos(), QPointF(3, 4));
    QCOMPARE(plain.rotation(), 0.0);
    vq::rotateItemAtRefPoint(nullptr, 5, 90);
    vq::setItemRotation(nullptr, 10);
    vq::centerTransformOrigin(nullptr);
    vq::setTransformOriginKeepPos(nullptr, QPointF(1, 1));
    QCOMPARE(vq::unrotatedPos(nullptr), QPointF());
}

void TestItemGeometry::groupedItemKeepsCentre()
{
    QGraphicsScene scene;
    auto *group = new QGraphicsItemGroup;
    scene.addItem(group);
    group->setPos(40, 50);
    // The group takes the item as its child and the scene owns the group, so the scene deletes
    // both.
    auto *item = new TestRectItem(makeRow(1, 10, 20, 60, 30));
    group->addToGroup(item);
    item->setPos(10, 20);
    // The centre of the 60 x 30 box, in the group's coordinates. It has to stay put while the
    // rotation changes.
    const QPointF centre = item->mapToParent(QPointF(30, 15));
    vq::setItemRotation(item, 33);
    QCOMPARE(item->rotation(), 33.0);
    QVERIFY(near(item->mapToParent(QPointF(30, 15)), centre, 1e-9));
    // In a group the origin stays at (0, 0), so it is the item's position that makes up for the
    // turn and holds the centre.
    QCOMPARE(item->transformOriginPoint(), QPointF(0, 0));
    vq::setItemRotation(item, -120);
    QVERIFY(near(item->mapToParent(QPointF(30, 15)), centre, 1e-9));

    // Through the reference-point rotation a grouped item is first put at its
    // row's place, then keeps the centre it has there.
    vq::rotateItemAtRefPoint(item, 4, 75);
    // The item still has its earlier rotation of -120 when it is put at (10, 20). Its centre there
    // is (10, 20) plus (30, 15) turned by -120, about (8.0, -13.5), and the turn to 75 must keep
    // that point.
    const QPointF atRow = QPointF(10, 20) + QTransform().rotate(-120).map(QPointF(30, 15));
    QVERIFY(near(item->mapToParent(QPointF(30, 15)), atRow, 1e-9));
    QCOMPARE(item->rotation(), 75.0);
    QCOMPARE(item->transformOriginPoint(), QPointF(0, 0));
}

void TestItemGeometry::transformOriginKeepsPosition()
{
    QGraphicsRectItem item(0, 0, 100, 50);
    item.setPos(10, 20);
    item.setRotation(30);
    const QPointF corner = item.mapToScene(QPointF(100, 50));
    const QPointF origin = item.mapToScene(QPointF(0, 0));
    vq::setTransformOriginKeepPos(&item, QPointF(50, 25));
    QCOMPARE(item.transformOriginPoint(), QPointF(50, 25));
    QVERIFY(near(item.mapToScene(QPointF(100, 50)), corner, 1e-9));
    QVERIFY(near(item.mapToScene(QPointF(0, 0)), origin, 1e-9));
    // The position has to change for the picture to stay. Moving the origin to (50, 25) under a
    // turn of 30 shifts the position from (10, 20) to about (-9.2, 41.7).
    QVERIFY(item.pos() != QPointF(10, 20));

    const QPointF pos = item.pos();
    // An origin that differs only by rounding noise leaves both the position and the stored origin
    // alone.
    vq::setTransformOriginKeepPos(&item, QPointF(50 + 1e-13, 25 - 1e-13));
    QCOMPARE(item.pos(), pos);
    QCOMPARE(item.transformOriginPoint(), QPointF(50, 25));

    vq::centerTransformOrigin(&item);
    QCOMPARE(item.transformOriginPoint(), item.boundingRect().center());
}

void TestItemGeometry::unrotatedGeometry()
{
    QGraphicsScene scene;
    // The rectangle starts at (5, 7) and not at (0, 0), so position and top left corner differ:
    // (30, 40) against (30 + 5, 40 + 7) = (35, 47). Mixing the two up would show.
    auto *item = new QGraphicsRectItem(5, 7, 100, 50);
    item->setPen(Qt::NoPen);
    scene.addItem(item);
    item->setPos(30, 40);
    vq::setItemRotation(item, 40);
    QVERIFY(near(vq::unrotatedPos(item), QPointF(30, 40), 1e-9));
    QVERIFY(near(vq::unrotatedSceneTopLeft(item), QPointF(35, 47), 1e-9));
    const QSizeF size = vq::sceneAxisSize(item);
    QVERIFY(std::fabs(size.width() - 100) < 1e-9 && std::fabs(size.height() - 50) < 1e-9);
    const QRectF rect = vq::unrotatedSceneRect(item);
    QVERIFY(near(rect.topLeft(), QPointF(35, 47), 1e-9));
    QVERIFY(near(rect.bottomRight(), QPointF(135, 97), 1e-9));

    // An item turned about a reference point: turned back about its centre
    // it sits where its position was moved to.
    TestRectItem page(makeRow(1, 200, 100, 80, 40));
    scene.addItem(&page);
    vq::rotateItemAtRefPoint(&page, 0, -25);
    QVERIFY(near(vq::unrotatedPos(&page), page.pos(), 1e-9));
    const QRectF pageRect = vq::unrotatedSceneRect(&page);
    QVERIFY(std::fabs(pageRect.width() - 80) < 1e-9 && std::fabs(pageRect.height() - 40) < 1e-9);
    QVERIFY(near(pageRect.topLeft(), page.pos(), 1e-9));
    // The item is a local variable, while a scene owns what it contains; taking it out ends that
    // ownership.
    scene.removeItem(&page);

    item->setScale(2);
    // The size is measured along the item's own axes but in scene units: still turned by 40, the
    // 100 x 50 item at scale 2 gives 200 x 100.
    const QSizeF scaled = vq::sceneAxisSize(item);
    QVERIFY(std::fabs(scaled.width() - 200) < 1e-9 && std::fabs(scaled.height() - 100) < 1e-9);
}

void TestItemGeometry::roundLineVector_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // A vector that would round to (0, 0) keeps a direction: its larger component becomes 1 or -1,
    // or both do when they are equal in size. Here 0.3 beats 0.2, which gives (1, 0). The zero
    // vector stays zero.
    QTest::newRow("small, x larger") << 0.3 << -0.2 << 1 << 0;
    QTest::newRow("small, equal") << 0.3 << 0.3 << 1 << 1;
    QTest::newRow("small, equal, signs") << -0.25 << 0.25 << -1 << 1;
    QTest::newRow("small, y larger") << -0.4 << 0.45 << 0 << 1;
    QTest::newRow("small, y only") << 0.0 << -0.2 << 0 << -1;
    QTest::newRow("halves away from zero") << 2.5 << -0.5 << 3 << -1;
    QTest::newRow("plain") << 7.49 << -7.51 << 7 << -8;
    QTest::newRow("zero") << 0.0 << 0.0 << 0 << 0;
    // Values beyond the range of int stop at its ends.
    QTest::newRow("huge saturates") << 1e12 << -1e12 << INT_MAX << INT_MIN;
}

void TestItemGeometry::roundLineVector()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, x);
    QFETCH(int, y);
    // Start values that no row expects, so an output left unwritten is noticed.
    int rx = 99;
    int ry = 99;
    vq::roundLineVector(dx, dy, rx, ry);
    QCOMPARE(rx, x);
    QCOMPARE(ry, y);
}

void TestItemGeometry::floorAndAlign()
{
    // Rounds towards minus infinity, so -0.5 becomes -1 where a cast to int would give 0.
    QCOMPARE(vq::floorPoint(-0.5, 1.5), QPoint(-1, 1));
    QCOMPARE(vq::floorPoint(2.0, -3.0), QPoint(2, -3));
    QCOMPARE(vq::alignedRect(QRectF(0.5, 0.5, 1, 1)), QRect(0, 0, 2, 2));
    QCOMPARE(vq::alignedRect(QRectF(1, 1, 2, 2)), QRect(1, 1, 2, 2));
    // The result is the smallest whole rectangle around the input: x from -1.2 to 1.2 widens to -2
    // to 2. The input has no height, but its y of 0.3 lies between 0 and 1, which makes the result
    // one unit high.
    QCOMPARE(vq::alignedRect(QRectF(-1.2, 0.3, 2.4, 0)), QRect(-2, 0, 4, 1));
}

void TestItemGeometry::translatePolygonDetaches()
{
    QPolygonF polygon;
    polygon << QPointF(1, 2) << QPointF(3, 4);
    // QPolygonF shares its data between copies until one is changed. Moving the polygon must leave
    // this copy at the old points.
    const QPolygonF shared = polygon;
    vq::translatePolygon(polygon, 10, -1);
    QCOMPARE(polygon, QPolygonF() << QPointF(11, 1) << QPointF(13, 3));
    QCOMPARE(shared, QPolygonF() << QPointF(1, 2) << QPointF(3, 4));
}

void TestItemGeometry::thickLineOutline_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<double>("width");
    QTest::addColumn<QPolygonF>("outline");
    QTest::addColumn<QPointF>("corner1");
    QTest::addColumn<QPointF>("corner2");
    // Half the width, 1, is added around both ends, and the outer hull of the two squares has six
    // corners. corner1 is the far corner at the left end and corner2 the one at the right end. The
    // comparison includes the order of the points, so the starting corner matters too.
    QTest::newRow("falling right") << QLineF(0, 0, 10, 10) << 2.0
        << QPolygonF(QPolygonF() << QPointF(1, -1) << QPointF(-1, -1) << QPointF(-1, 1)
                        << QPointF(9, 11) << QPointF(11, 11) << QPointF(11, 9))
        << QPointF(-1, -1) << QPointF(11, 11);
    // Swapping the ends changes nothing, because they are ordered by x first.
    QTest::newRow("reversed points") << QLineF(10, 10, 0, 0) << 2.0
        << QPolygonF(QPolygonF() << QPointF(1, -1) << QPointF(-1, -1) << QPointF(-1, 1)
                        << QPointF(9, 11) << QPointF(11, 11) << QPointF(11, 9))
        << QPointF(-1, -1) << QPointF(11, 11);
    QTest::newRow("horizontal") << QLineF(0, 0, 10, 0) << 2.0
        << QPolygonF(QPolygonF() << QPointF(11, 1) << QPointF(11, -1) << QPointF(9, -1)
                        << QPointF(-1, -1) << QPointF(-1, 1) << QPointF(1, 1))
        << QPointF(-1, 1) << QPointF(11, -1);
    QTest::newRow("rising right") << QLineF(0, 10, 10, 0) << 4.0
        << QPolygonF(QPolygonF() << QPointF(12, 2) << QPointF(12, -2) << QPointF(8, -2)
                        << QPointF(-2, 8) << QPointF(-2, 12) << QPointF(2, 12))
        << QPointF(-2, 12) << QPointF(12, -2);
    // Equal x: the second point counts as the left one.
    QTest::newRow("vertical") << QLineF(5, 0, 5, 10) << 2.0
        << QPolygonF(QPolygonF() << QPointF(6, 1) << QPointF(6, -1) << QPointF(4, -1)
                        << QPointF(4, 9) << QPointF(4, 11) << QPointF(6, 11))
        << QPointF(4, 11) << QPointF(6, -1);
}

void TestItemGeometry::thickLineOutline()
{
    QFETCH(QLineF, line);
    QFETCH(double, width);
    QFETCH(QPolygonF, outline);
    QFETCH(QPointF, corner1);
    QFETCH(QPointF, corner2);
    QPointF c1;
    QPointF c2;
    const QPolygonF result = vq::thickLineOutline(line.x1(), line.y1(), line.x2(), line.y2(),
                                                  width, c1, c2);
    QCOMPARE(result, outline);
    QCOMPARE(c1, corner1);
    QCOMPARE(c2, corner2);
    // The outline is the area a width x width square sweeps along the line.
    for (int i = 0; i <= 20; ++i) {
        const QPointF p = line.pointAt(i / 20.0);
        QVERIFY(result.containsPoint(p, Qt::OddEvenFill));
    }
    // A swept square reaches at most half its diagonal from the line, about 0.707 of the width,
    // and does so at 45 degrees. At 0.75 of the width plus a little, a point is outside; the test
    // asks for that on at least one side.
    const QPointF normal = QPointF(-line.dy(), line.dx()) / line.length();
    QVERIFY(!result.containsPoint(line.center() + normal * (width * 0.75 + 0.01), Qt::OddEvenFill)
            || !result.containsPoint(line.center() - normal * (width * 0.75 + 0.01), Qt::OddEvenFill));
}

void TestItemGeometry::getItemReadsRows()
{
    const vq::FileItem row = vq::VarnelFile::getItem(9);
    QCOMPARE(row.id, 9);
    QCOMPARE(row.type, QStringLiteral("image"));
    QCOMPARE(row.left, 11);
    QCOMPARE(row.top, 12);
    QCOMPARE(row.width, 13);
    QCOMPARE(row.height, 14);
    QCOMPARE(row.src, QStringLiteral("images/a.png"));
    QCOMPARE(row.prevImg, QStringLiteral("p.png"));
    QCOMPARE(row.highresImg, QStringLiteral("images/a_hi.png"));
    QCOMPARE(row.brushColor, QStringLiteral("#ff00ff00"));
    QCOMPARE(row.penColor, QStringLiteral("#ff000000"));
    QCOMPARE(row.createdBy, QStringLiteral("jan"));
    QCOMPARE(row.createdOn, QStringLiteral("2014-01-02 03:04:05"));
    QCOMPARE(row.angle, 30);
    QVERIFY(row.home);
    QCOMPARE(row.exposeLayer, 2);
    // The length is given so that the bytes are compared as raw data of exactly two bytes.
    QCOMPARE(row.syncId, QByteArray("\x01\x02", 2));
    // No column of the table holds refPoint, so reading a row leaves it at 4, the centre.
    QCOMPARE(row.refPoint, 4);

    // Null columns read as empty texts and zeros.
    const vq::FileItem sparse = vq::VarnelFile::getItem(4);
    QCOMPARE(sparse.id, 4);
    // A null column must read as an empty string that is not a null QString; the two differ in
    // isNull().
    QVERIFY(!sparse.src.isNull() && sparse.src.isEmpty());
    QCOMPARE(sparse.angle, 0);
    QVERIFY(!sparse.home);

    const vq::FileItem missing = vq::VarnelFile::getItem(1000);
    // A missing row is reported by the id -1, with the other fields empty or zero.
    QCOMPARE(missing.id, -1);
    QCOMPARE(missing.width, 0);
    QVERIFY(missing.type.isEmpty());

    // Another title on a connection of its own, made before highres_img.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(dir.filePath(QStringLiteral("old.vq")));
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec(vqtest::itemsTableWithout({QStringLiteral("im_id"), QStringLiteral("highres_img"),
                                                  QStringLiteral("src2"), QStringLiteral("prop")})));
        QVERIFY(q.exec(QStringLiteral("insert into items (id, pg_id, type, \"left\", \"top\", width, height, "
                                      "layer, src) values (9, 1, 'text', 5, 0, 6, 0, 0, "
                                      "'x''; drop table items; --')")));
        // Both databases have a row 9. The type "text" instead of "image" proves that the passed
        // connection was read and not the default one. Columns the older table lacks read as
        // empty.
        const vq::FileItem old = vq::VarnelFile::getItem(9, &other);
        QCOMPARE(old.type, QStringLiteral("text"));
        QCOMPARE(old.left, 5);
        // The quote and the SQL after it are plain data and come back unchanged.
        QCOMPARE(old.src, QStringLiteral("x'; drop table items; --"));
        QVERIFY(!old.highresImg.isNull() && old.highresImg.isEmpty());
        other.close();
        const vq::FileItem closed = vq::VarnelFile::getItem(9, &other);
        // A closed connection gives the same result as a missing row.
        QCOMPARE(closed.id, -1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void TestItemGeometry::getItemById()
{
    vq::FreeHandScene scene;
    auto *lower = new TestRectItem(makeRow(5, 0, 0, 10, 10));
    auto *upper = new TestRectItem(makeRow(5, 0, 0, 10, 10));
    auto *other = new TestRectItem(makeRow(6, 0, 0, 10, 10));
    auto *plain = new QGraphicsRectItem(0, 0, 10, 10);
    // Two items share id 5, and the higher Z value decides which one is found. The plain item lies
    // above both but has no row, so it must not be returned.
    lower->setZValue(1);
    upper->setZValue(2);
    plain->setZValue(3);
    scene.addItem(lower);
    scene.addItem(upper);
    scene.addItem(other);
    scene.addItem(plain);
    QCOMPARE(vq::FreeHandScene::getItemById(&scene, 5), static_cast<QGraphicsItem *>(upper));
    QCOMPARE(vq::FreeHandScene::getItemById(&scene, 6), static_cast<QGraphicsItem *>(other));
    QCOMPARE(vq::FreeHandScene::getItemById(&scene, 7), static_cast<QGraphicsItem *>(nullptr));
    QCOMPARE(vq::FreeHandScene::getItemById(nullptr, 5), static_cast<QGraphicsItem *>(nullptr));
}

void TestItemGeometry::ownItems()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("jan"));
    vq::FileItem row = makeRow(1, 0, 0, 10, 10);
    TestRectItem unowned(row);
    row.createdBy = QStringLiteral("jan");
    TestRectItem mine(row);
    row.createdBy = QStringLiteral("eva");
    TestRectItem theirs(row);
    const vq::GraphicsItemExtension *ext = &mine;
    // A row without an owner belongs to whoever is logged in, and also counts as own when nobody
    // is, as the last check shows.
    QVERIFY(unowned.isOwnItem());
    QVERIFY(ext->isOwnItem());
    QVERIFY(!theirs.isOwnItem());
    // The extension is a second base class, so its address need not equal that of the graphics
    // item. graphicsItem() gives the right pointer.
    QCOMPARE(ext->graphicsItem(), static_cast<QGraphicsItem *>(&mine));
    window->setCurrentUserLogin(QString());
    QVERIFY(!mine.isOwnItem());
    QVERIFY(unowned.isOwnItem());
}

void TestItemGeometry::overlapPercent_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("percent");
    // The shared area is taken as a percentage of the smaller item: rows 1 and 2 share 50 x 100 of
    // 10000, which is 50. Row 4 inside row 1 gives 100 in either order.
    QTest::newRow("half") << 1 << 2 << 50;
    QTest::newRow("identical") << 1 << 3 << 100;
    QTest::newRow("small inside large") << 4 << 1 << 100;
    QTest::newRow("large around small") << 1 << 4 << 100;
    QTest::newRow("zero width") << 5 << 1 << 0;
    // Rows 6 and 7 share x from 7 to 8, one unit of 8. That is 12.5 percent and rounds to 13.
    QTest::newRow("half rounds away") << 6 << 7 << 13;
    QTest::newRow("disjoint") << 4 << 7 << 0;
    QTest::newRow("missing row") << 1 << 999 << 0;
    QTest::newRow("negative size") << 8 << 1 << 0;
}

void TestItemGeometry::overlapPercent()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, percent);
    QCOMPARE(vq::itemOverlapPercent(a, b), percent);
}

void TestItemGeometry::overlapPrefersPageScene()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::FreeHandScene scene;
    window->setPageScene(&scene);
    QCOMPARE(window->pageScene(), &scene);
    // Item 2 is shown away from where its row has it: the scene decides.
    auto *shown = new TestRectItem(makeRow(2, 500, 500, 100, 100));
    scene.addItem(shown);
    QCOMPARE(vq::itemOverlapPercent(1, 2), 0);
    // Now the top 75 units are free and 100 x 25 is shared with row 1, a quarter of the area.
    shown->setPos(0, 75);
    QCOMPARE(vq::itemOverlapPercent(1, 2), 25);
    // Items not on the page still come from their rows.
    QCOMPARE(vq::itemOverlapPercent(1, 3), 100);
    // The window outlives this local scene, so the pointer is cleared before the scene goes.
    // Without a page scene, item 2 is at its row's place again and shares half.
    window->setPageScene(nullptr);
    QCOMPARE(vq::itemOverlapPercent(1, 2), 50);
}

void TestItemGeometry::snapScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("snapped");
    QTest::newRow("1.95") << 1.95 << 2.0;
    QTest::newRow("2.15") << 2.15 << 2.15;
    QTest::newRow("3.04") << 3.04 << 3.0;
    QTest::newRow("0.99") << 0.99 << 1.0;
    // Zero and negative scales become a tiny positive one, so the result can be divided by.
    QTest::newRow("zero") << 0.0 << 5e-10;
    QTest::newRow("negative") << -2.0 << 5e-10;
    QTest::newRow("0.51") << 0.51 << 0.5;
    // Below 1 it is the reciprocal that is drawn to a whole number: 1 / 0.334 is about 2.99, which
    // gives 1/3. For 0.5946 it is about 1.68, too far from 2.
    QTest::newRow("0.334") << 0.334 << 1.0 / 3;
    QTest::newRow("0.5946") << 0.5946 << 0.5946;
    // The fourth root of 2, so four steps double the scale. Every fourth step is a power of two
    // and is left out; the steps between them must come back unsnapped.
    const double step = 1.189207115002721;
    for (int k = -7; k <= 7; ++k) {
        const double s = std::pow(step, k);
        if (k % 4 != 0)
            QTest::addRow("ladder %d", k) << s << s;
    }
}

void TestItemGeometry::snapScale()
{
    QFETCH(double, scale);
    QFETCH(double, snapped);
    QCOMPARE(vq::snapScale(scale), snapped);
}

void TestItemGeometry::fitSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("bound");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("wide bound") << QSize(100, 100) << QSize(1000, 50) << QSize(50, 50);
    // The exact width would be 0.01. A side never falls below 1 as long as both input sizes are
    // positive.
    QTest::newRow("width rounds to 0") << QSize(1, 1000) << QSize(10, 10) << QSize(1, 10);
    QTest::newRow("height rounds to 0") << QSize(1000, 1) << QSize(10, 10) << QSize(10, 1);
    QTest::newRow("3000 x 2000") << QSize(3000, 2000) << QSize(1000, 1000) << QSize(1000, 667);
    // The height sets the scale of 0.2, and 496 * 0.2 = 99.2. Being more than 99, it is stretched
    // to the full 100. In the next two rows the exact widths are 98.8 and 99, and both give 99.
    QTest::newRow("one short, stretched") << QSize(496, 250) << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("one short, kept") << QSize(494, 250) << QSize(100, 50) << QSize(99, 50);
    QTest::newRow("one short exactly") << QSize(99, 50) << QSize(100, 50) << QSize(99, 50);
    QTest::newRow("height one short, stretched") << QSize(250, 496) << QSize(50, 100) << QSize(50, 100);
    QTest::newRow("same ratio") << QSize(40, 30) << QSize(400, 300) << QSize(400, 300);
    // Multiplying two such sides gives 4e18, far beyond 32 bits.
    QTest::newRow("huge") << QSize(2000000000, 1) << QSize(2000000000, 2000000000) << QSize(2000000000, 1);
    QTest::newRow("empty size") << QSize(0, 0) << QSize(10, 10) << QSize(0, 0);
    QTest::newRow("zero width") << QSize(0, 10) << QSize(10, 10) << QSize(0, 0);
    QTest::newRow("empty bound") << QSize(10, 10) << QSize(0, 10) << QSize(0, 0);
    QTest::newRow("negative") << QSize(-5, 10) << QSize(10, 10) << QSize(0, 0);
}

void TestItemGeometry::fitSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, bound);
    QFETCH(QSize, fitted);
    QCOMPARE(vq::fitSize(size.width(), size.height(), bound.width(), bound.height()), fitted);
}

void TestItemGeometry::freeRectBasics()
{
    // The outputs start with leftover values, because the search has to reset them even when
    // nothing meets the preferred rectangle.
    QRect best(1, 1, 1, 1);
    QRect bestPref(1, 1, 1, 1);
    double score = 7;
    double prefScore = 7;
    const QRect area(0, 0, 100, 50);
    vq::findFreeRect(best, score, bestPref, prefScore, QRect(500, 500, 10, 10), area, 1.5, {});
    QCOMPARE(best, area);
    QCOMPARE(score, 75.0);
    QVERIFY(bestPref.isNull());
    QCOMPARE(bestPref, QRect());
    QCOMPARE(prefScore, 0.0);

    // A column in the middle: the left part comes first and wins the tie.
    const QList<QRect> column = {QRect(40, 0, 20, 100)};
    vq::findFreeRect(best, score, bestPref, prefScore, QRect(90, 0, 5, 5), QRect(0, 0, 100, 100),
                     1.0, column);
    // The column leaves 40 x 100 on either side, both scoring min(40, 100) = 40. The preferred
    // rectangle at x 90 meets only the right part, so the two answers differ.
    QCOMPARE(best, QRect(0, 0, 40, 100));
    QCOMPARE(score, 40.0);
    QCOMPARE(bestPref, QRect(60, 0, 40, 100));
    QCOMPARE(prefScore, 40.0);
}

void TestItemGeometry::freeRectMatchesPlainSearch()
{
    // A fixed seed gives the same 300 rounds on each run, so a failure can be repeated.
    QRandomGenerator random(20261217);
    for (int round = 0; round < 300; ++round) {
        const QRect area(0, 0, 40 + random.bounded(200), 40 + random.bounded(200));
        QList<QRect> obstacles;
        const int n = random.bounded(8);
        // Obstacles may stick out of the area or miss it altogether, which tests the edges of the
        // cutting as well.
        for (int i = 0; i < n; ++i)
            obstacles << QRect(random.bounded(-20, 240), random.bounded(-20, 240),
                               1 + random.bounded(80), 1 + random.bounded(80));
        const QRect pref(random.bounded(240), random.bounded(240), 1 + random.bounded(60),
                         1 + random.bounded(60));
        const double ratio = 0.5 + random.bounded(3.0);
        PlainFreeRect plain{pref, ratio, obstacles, QRect(), 0, QRect(), 0};
        plain.step(area, 0);
        QRect best;
        QRect bestPref;
        double score = -1;
        double prefScore = -1;
        vq::findFreeRect(best, score, bestPref, prefScore, pref, area, ratio, obstacles);
        // The rectangles are compared, not just the scores, so the order in which ties are met has
        // to match the plain search.
        QCOMPARE(best, plain.best);
        QCOMPARE(score, plain.bestScore);
        QCOMPARE(bestPref, plain.bestPref);
        QCOMPARE(prefScore, plain.bestPrefScore);
    }
}

void TestItemGeometry::freeRectManyObstacles()
{
    // Thirty cascaded windows: every cut leaves two parts that meet all the
    // later windows, so a search that visits each part anew doubles per window.
    QList<QRect> obstacles;
    // With thirty windows, doubling at each would mean 2^30 parts, about a billion.
    for (int i = 0; i < 30; ++i)
        obstacles << QRect(300 + 30 * i, 100 + 30 * i, 200, 150);
    const QRect area(0, 0, 1920, 1080);
    QRect best;
    QRect bestPref;
    double score = 0;
    double prefScore = 0;
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock timer;
    timer.start();
    vq::findFreeRect(best, score, bestPref, prefScore, QRect(1900, 1060, 10, 10), area, 1.0, obstacles);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(area.contains(best));
    for (const QRect &o : obstacles)
        QVERIFY(!o.intersects(best));
    // Right of window 21 and above window 22: 790 x 760.
    QCOMPARE(score, 760.0);
    QCOMPARE(score, double(qMin(best.width(), best.height())));
    QVERIFY(bestPref.contains(QPoint(1905, 1065)));
    QVERIFY(prefScore > 0);
}

QTEST_MAIN(TestItemGeometry)
#include "tst_itemgeometry.moc"
