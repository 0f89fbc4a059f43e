// The pieces under the image-map editor: the region type and cycle dialogs,
// the clipping of rings to the map, the ring operations of the handles,
// their look over the picture and the order labels of the regions.
#include "imagemap/ImageMapCycleDialog.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogBackgroundW.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogRegionTypeDialog.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapRingClip.h"

#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

using Points = QList<QPoint>;
using PointsF = QList<QPointF>;

// Turns a ring into one text, so a failed comparison prints the points of both rings in full. Two
// points give "(1,2) (3,4)"; an empty list gives an empty text.
QString pointsText(const Points &points)
{
    QStringList parts;
    for (const QPoint &p : points)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// A model without an editor on a map of the size, for rings built from
// point lists.
struct RingBench {
    explicit RingBench(int width = 100, int height = 100)
        : model(nullptr, -1, -1, &stored, QSize(width, height))
    {
    }
    // The first point makes the region node with its first handle; each further point is inserted
    // after the one before it, so the ring runs in the order of the list. The list must not be
    // empty, since first() needs an element.
    vq::ImageMapEditRegion *add(const PointsF &points, int ord = 0)
    {
        vq::ImageMapEditRegion *node = model.addRegionNode(0, qMakePair(7, 0), points.first());
        vq::ImageMapDialogPoint *last = node->rings.first();
        for (int i = 1; i < points.size(); ++i)
            last = model.insertHandleAfter(last, points.at(i));
        node->ord = ord;
        return node;
    }
    // Adds one more ring to an existing node. The number of rings is read before the new one is
    // there, so the second ring of a node gets index 1, after the 0 that add() gives the first.
    void addRing(vq::ImageMapEditRegion *node, const PointsF &points)
    {
        vq::ImageMapDialogPoint *last = model.addHandle(qMakePair(7, node->rings.size()), node, points.first());
        for (int i = 1; i < points.size(); ++i)
            last = model.insertHandleAfter(last, points.at(i));
    }
    // Each call makes a new region node, so two rings taken from the same bench belong to
    // different regions.
    vq::ImageMapDialogPoint *ring(const PointsF &points) { return add(points)->rings.first(); }
    // Must stay declared before the model: members are built in this order, and the model's
    // constructor is given the address of this list.
    QList<vq::ImageMapRegion> stored;
    vq::ImageMapModel model;
};

// Lets the data rows write whole-number rings as plain integer points where the bench wants
// QPointF.
PointsF toF(const Points &points)
{
    PointsF out;
    for (const QPoint &p : points)
        out << QPointF(p);
    return out;
}

// Walks the next links from the given handle, so the result starts with that handle. A lone handle
// has no next, and the null test ends the walk after one position; a closed ring ends it on coming
// back to the head.
QList<QPointF> ringPositions(vq::ImageMapDialogPoint *head)
{
    QList<QPointF> out;
    vq::ImageMapDialogPoint *h = head;
    do {
        out << h->pos();
        h = h->next;
    } while (h && h != head);
    return out;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the rows for the
// slot of the same name without the ending, which then runs once for each row and reads the
// columns by name with QFETCH.
class TstImageMapEditorScene : public QObject
{
    Q_OBJECT

private slots:
    void regionType_data();
    void regionType();
    void cycleDialog();
    void ringClip_data();
    void ringClip();
    void ringClipStaysInside();
    void liesOn_data();
    void liesOn();
    void rectangleRings();
    void handleColours_data();
    void handleColours();
    void orderLabels();
    void contextMenu();
    void correctAnswersTakeClicks();
    void modelGeometry();
    void stripTexts();
    void loadingClipsToTheMap();
    void backgroundResamples();
};

// In the mask 2 shows the page button, 4 the exercise and 8 the box; the kinds are 1, 2 and 3 in
// that order. Where the asked kind is not shown, these rows expect the highest kind that is: mask
// 2 | 4 with kind 3 gives 2, mask 8 | 4 with kind 1 gives 3. A mask with none of the three bits
// shows all three buttons.
void TstImageMapEditorScene::regionType_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<int>("result");
    QTest::newRow("pages and exercises, box asked") << (2 | 4) << 3 << "PE" << 2;
    QTest::newRow("pages and boxes, exercise asked") << (2 | 8) << 2 << "PB" << 3;
    QTest::newRow("boxes and exercises, page asked") << (8 | 4) << 1 << "EB" << 3;
    QTest::newRow("exercises only, page asked") << 4 << 1 << "E" << 2;
    QTest::newRow("mask 0 is every kind") << 0 << 0 << "PEB" << 3;
    QTest::newRow("kind 5 is a box") << 0 << 5 << "PEB" << 3;
    QTest::newRow("all, page") << (2 | 4 | 8) << 1 << "PEB" << 1;
    QTest::newRow("all, exercise") << (2 | 4 | 8) << 2 << "PEB" << 2;
    QTest::newRow("pages only, exercise asked") << 2 << 2 << "P" << 1;
    QTest::newRow("boxes only, exercise asked") << 8 << 2 << "B" << 3;
    QTest::newRow("unknown bits only") << 1 << 2 << "PEB" << 2;
}

void TstImageMapEditorScene::regionType()
{
    QFETCH(int, mask);
    QFETCH(int, kind);
    QFETCH(QString, visible);
    QFETCH(int, result);
    vq::ImageMapDialogRegionTypeDialog dialog(mask, kind);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Typ oblasti"));
    auto *page = dialog.findChild<QRadioButton *>(QStringLiteral("rbPage"));
    auto *exc = dialog.findChild<QRadioButton *>(QStringLiteral("rbExc"));
    auto *box = dialog.findChild<QRadioButton *>(QStringLiteral("rbBox"));
    QVERIFY(page && exc && box);
    QCOMPARE(page->text(), QStringLiteral("Stránka"));
    QCOMPARE(exc->text(), QStringLiteral("Cvičení"));
    QCOMPARE(box->text(), QStringLiteral("Políčko"));
    QString shown;
    // The dialog is never shown here, so isVisible() would be false for each button; isHidden()
    // tells which ones were hidden on purpose. The letters are added in the fixed order P, E, B
    // that the rows use.
    shown += page->isHidden() ? "" : "P";
    shown += exc->isHidden() ? "" : "E";
    shown += box->isHidden() ? "" : "B";
    QCOMPARE(shown, visible);
    QCOMPARE(dialog.kind(), result);
    // The checked button is one the user sees.
    QRadioButton *checked = result == 1 ? page : result == 2 ? exc : box;
    QVERIFY(checked->isChecked());
    QVERIFY(!checked->isHidden());
}

void TstImageMapEditorScene::cycleDialog()
{
    // A QRect made of two corner points includes both of them, so this box is 109 - 10 + 1 = 100
    // wide and 69 - 20 + 1 = 50 high. The picture is 200 x 70.
    vq::ImageMapCycleDialog dialog(QRect(QPoint(10, 20), QPoint(109, 69)), 200, 70);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rozměry"));
    auto spin = [&dialog](const char *name) { return dialog.findChild<QSpinBox *>(QLatin1String(name)); };
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("butOK"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("butCancel"));
    QVERIFY(ok && cancel && spin("spinBoxB"));
    QCOMPARE(spin("spinBoxX")->value(), 10);
    QCOMPARE(spin("spinBoxY")->value(), 20);
    QCOMPARE(spin("spinBoxW")->value(), 100);
    QCOMPARE(spin("spinBoxH")->value(), 50);
    // The right and bottom fields show the edge just past the box, x + w = 110 and y + h = 70, not
    // QRect::right() and bottom(), which are one less. A bottom of 70 equals the picture height
    // and is still accepted.
    QCOMPARE(spin("spinBoxR")->value(), 110);
    QCOMPARE(spin("spinBoxB")->value(), 70);
    QVERIFY(ok->isEnabled());
    QVERIFY(ok->isDefault());
    // Taken before the change, so that the colour can be compared again once the size fits.
    const QColor normal = spin("spinBoxB")->palette().color(QPalette::Text);
    QVERIFY(normal != QColor(Qt::red));
    // One row more makes the bottom 20 + 51 = 71, past the picture height of 70. Just the field of
    // the side that overflows turns red, OK is disabled and the default button becomes Cancel, so
    // Enter cannot accept the box.
    spin("spinBoxH")->setValue(51);
    QCOMPARE(spin("spinBoxB")->value(), 71);
    QCOMPARE(spin("spinBoxB")->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(spin("spinBoxR")->palette().color(QPalette::Text) != QColor(Qt::red));
    QVERIFY(!ok->isEnabled());
    QVERIFY(cancel->isDefault());
    // Back at 50 the box fits again, and both the OK button and the colour must recover.
    spin("spinBoxH")->setValue(50);
    QVERIFY(ok->isEnabled());
    QCOMPARE(spin("spinBoxB")->palette().color(QPalette::Text), normal);
    QCOMPARE(dialog.rect(), QRect(QPoint(10, 20), QPoint(109, 69)));
    // A box that starts left of the picture opens at 0 with its size.
    vq::ImageMapCycleDialog outside(QRect(-5, 3, 20, 10), 200, 70);
    QCOMPARE(outside.rect(), QRect(0, 3, 20, 10));
}

// The size serves as both width and height of the map. Points on the sides count as inside, so x
// and y may reach the size itself, as in the corner (100,100).
void TstImageMapEditorScene::ringClip_data()
{
    QTest::addColumn<PointsF>("ring");
    QTest::addColumn<int>("size");
    QTest::addColumn<Points>("expected");
    QTest::newRow("square round the map") << toF({{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}) << 100
                                          << Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // The tip at y -10 is replaced by two crossings. The edge from (10,-10) to (20,10) meets y 0
    // halfway, at x 15, and the edge from (0,10) back to the tip meets it at x 5.
    QTest::newRow("triangle through the top") << toF({{10, -10}, {20, 10}, {0, 10}}) << 100
                                              << Points{{15, 0}, {20, 10}, {0, 10}, {5, 0}};
    // A single handle is returned where it stands, even off the map, while the closed ring of the
    // next row loses all its points.
    QTest::newRow("lone handle outside") << PointsF{{-5, -5}} << 100 << Points{{-5, -5}};
    QTest::newRow("wholly left") << toF({{-30, 10}, {-10, 10}, {-10, 90}, {-30, 90}}) << 100 << Points{};
    // The first two handles both round to (10,10) and become one point. 50.6 rounds to 51 and 49.5
    // to 50.
    QTest::newRow("inside, rounded, duplicates merged")
        << PointsF{{10.4, 10.2}, {10.3, 9.8}, {50.6, 10}, {50, 49.5}} << 100
        << Points{{10, 10}, {51, 10}, {50, 50}};
    // The closing edge from (50,-10) to (-10,50) keeps x + y = 40, so it enters the map at (40,0)
    // and leaves it at (0,40). It cuts the corner off, so (0,0) must not appear.
    QTest::newRow("cut through a corner") << toF({{-10, 50}, {50, 50}, {50, -10}}) << 100
                                          << Points{{0, 50}, {50, 50}, {50, 0}, {40, 0}, {0, 40}};
    // Here the ring passes outside round the corner by (-10,-10), so the map's own corner (0,0)
    // has to be added to join the top side to the left one.
    QTest::newRow("round a corner outside") << toF({{-10, 50}, {50, 50}, {50, -10}, {-10, -10}}) << 100
                                            << Points{{0, 50}, {50, 50}, {50, 0}, {0, 0}};
    // The edge from (50,10) to (-10,-10) rises one for every three across and meets y 0 at x 20.
    // The last edge comes back over x 0 at y 83.3, rounded to 83. The way between them runs over
    // the corner (0,0).
    QTest::newRow("out and back through one side") << toF({{50, 50}, {50, 10}, {-10, -10}, {-10, 90}}) << 100
                                                   << Points{{50, 50}, {50, 10}, {20, 0}, {0, 0}, {0, 83}};
    // Inside and outside go by the rounded ends, the crossing by the handles' own line.
    QTest::newRow("crossing on the unrounded edge") << PointsF{{1.45, 5}, {-0.6, 25}, {50, 25}, {50, 5}} << 100
                                                    << Points{{1, 5}, {0, 19}, {0, 25}, {50, 25}, {50, 5}};
    // The right and bottom sides lie far beyond these rings, so cuts happen just at 0. The closing
    // edge from (50,50) to (-10,5) meets x 0 at y 12.5, which rounds up to 13.
    QTest::newRow("hit test sizes cut at 0 only") << toF({{-10, 5}, {50, 5}, {50, 50}}) << 2147483646
                                                  << Points{{0, 5}, {50, 5}, {50, 50}, {0, 13}};
}

void TstImageMapEditorScene::ringClip()
{
    QFETCH(PointsF, ring);
    QFETCH(int, size);
    QFETCH(Points, expected);
    RingBench bench;
    vq::ImageMapDialogPoint *head = bench.ring(ring);
    // Values other than the 7 and 0 the bench gives its handles, so the checks below prove that
    // the cycle takes both from the head handle.
    head->regionId = 4;
    head->cycleIndex = 2;
    const vq::ImageMapCycle cycle = vq::cycleFromRing(head, size, size);
    QCOMPARE(pointsText(cycle.points), pointsText(expected));
    QCOMPARE(cycle.regionId, 4);
    QCOMPARE(cycle.index, 2);
    QCOMPARE(cycle.firstHandle, head);
}

// Whatever ring is drawn, every point of its clipped cycle lies on the map.
void TstImageMapEditorScene::ringClipStaysInside()
{
    // A fixed seed, so a failing ring comes up again on the next run.
    QRandomGenerator random(20261220);
    const QList<QSize> sizes = {{100, 100}, {1, 1}, {37, 211}};
    // The model in a bench is given the address of the bench's own list, so the benches sit on the
    // heap and stay in place when the vector grows. There is one for each size, and it collects
    // the rings of all its rounds.
    std::vector<std::unique_ptr<RingBench>> benches;
    for (const QSize &size : sizes)
        benches.emplace_back(new RingBench(size.width(), size.height()));
    // Rings that are clipped away pass the loop without testing a point. This count makes sure at
    // the end that enough of them left something on the map.
    int nonEmpty = 0;
    for (int round = 0; round < 3000; ++round) {
        const int which = round % sizes.size();
        const QSize size = sizes.at(which);
        // bounded(12) gives 0 to 11, so a ring has 2 to 13 handles; the lone handle is kept out
        // because it is not clipped.
        const int n = 2 + int(random.bounded(12));
        PointsF ring;
        for (int i = 0; i < n; ++i) {
            // Mostly near the map, sometimes on the lines of its sides or
            // half a pixel off them.
            double x = double(random.bounded(size.width() * 3 + 1)) - size.width();
            // The range is one map size beyond either side: for a height of 100, bounded(301)
            // gives 0 to 300 and y runs from -100 to 200.
            double y = double(random.bounded(size.height() * 3 + 1)) - size.height();
            if (random.bounded(5) == 0)
                x = random.bounded(2) ? 0 : size.width();
            // Unlike x, which lands exactly on a side, y is put one pixel outside, on the rows
            // next to the map.
            if (random.bounded(5) == 0)
                y = random.bounded(2) ? -1 : size.height() + 1;
            // Aims at the rounding limit: on a side at 100, adding 0.5 gives 100.5, which rounds
            // to 101 and lies outside, while -0.49 gives 99.51, which rounds back to 100.
            if (random.bounded(3) == 0)
                x += random.bounded(2) ? 0.5 : -0.49;
            ring << QPointF(x, y);
        }
        vq::ImageMapDialogPoint *head = benches.at(which)->ring(ring);
        const Points clipped = vq::cycleFromRing(head, size.width(), size.height()).points;
        nonEmpty += clipped.isEmpty() ? 0 : 1;
        // The source ring as text for the failure messages, with its fractions, since the rounded
        // points would not be enough to repeat the case.
        QString seen;
        for (const QPointF &p : ring)
            seen += QStringLiteral("(%1,%2) ").arg(p.x()).arg(p.y());
        for (const QPoint &p : clipped)
            QVERIFY2(p.x() >= 0 && p.x() <= size.width() && p.y() >= 0 && p.y() <= size.height(),
                     qPrintable(QStringLiteral("%1on %2 x %3 gives %4").arg(seen)
                                    .arg(size.width()).arg(size.height()).arg(pointsText(clipped))));
        // Neighbouring points that round to the same place must have been merged. Comparing i + 1
        // with the size keeps the loop from running on an empty list, where size() - 1 would be
        // -1.
        for (int i = 0; i + 1 < clipped.size(); ++i)
            QVERIFY2(clipped.at(i) != clipped.at(i + 1), qPrintable(seen + pointsText(clipped)));
    }
    QVERIFY(nonEmpty > 1000);
}

// The relation is one-sided: the edge lies on the square, but the square does not lie on the edge.
// By these rows the ends are compared rounded, so (10.2,0.3) counts as (10,0), and the direction
// of an edge does not matter. The diagonal joins two corners of the square but is none of its
// edges.
void TstImageMapEditorScene::liesOn_data()
{
    QTest::addColumn<PointsF>("a");
    QTest::addColumn<PointsF>("b");
    QTest::addColumn<bool>("lies");
    const PointsF square = toF({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    QTest::newRow("an edge of the square") << toF({{0, 0}, {10, 0}}) << square << true;
    QTest::newRow("the edge reversed, unrounded") << PointsF{{10.2, 0.3}, {-0.4, 0}} << square << true;
    QTest::newRow("square on its edge") << square << toF({{0, 0}, {10, 0}}) << false;
    QTest::newRow("square on itself backwards") << square << toF({{0, 10}, {10, 10}, {10, 0}, {0, 0}}) << true;
    QTest::newRow("diagonal") << toF({{0, 0}, {10, 10}}) << square << false;
    QTest::newRow("lone handle on a corner") << PointsF{{10.4, 0.2}} << square << true;
    QTest::newRow("lone handle inside") << PointsF{{5, 5}} << square << false;
    QTest::newRow("ring rounding to one point") << PointsF{{10.1, 9.8}, {9.9, 10.2}} << square << true;
}

void TstImageMapEditorScene::liesOn()
{
    QFETCH(PointsF, a);
    QFETCH(PointsF, b);
    QFETCH(bool, lies);
    RingBench bench;
    vq::ImageMapDialogPoint *ringA = bench.ring(a);
    vq::ImageMapDialogPoint *ringB = bench.ring(b);
    // Asked from the first handles here and from their neighbours below. A lone handle has no
    // prev, so it is asked itself both times.
    QCOMPARE(ringA->ringLiesOn(ringB), lies);
    // Any handle of the ring answers for it.
    QCOMPARE(ringA->prev ? ringA->prev->ringLiesOn(ringB->next) : ringA->ringLiesOn(ringB), lies);
}

void TstImageMapEditorScene::rectangleRings()
{
    RingBench bench;
    vq::ImageMapDialogPoint *square = bench.ring(toF({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    QVERIFY(square->isRectangle());
    QVERIFY(square->next->isRectangle());
    // In a rectangle a moved handle takes its two neighbours along. The next one shares its x and
    // goes from (0,10) to (2,10), the previous one shares its y and goes from (10,0) to (10,3),
    // and the opposite corner stays. The ring is therefore still a rectangle.
    square->moveBy(2, 3);
    QCOMPARE(ringPositions(square), (QList<QPointF>{{2, 3}, {2, 10}, {10, 10}, {10, 3}}));
    QVERIFY(square->isRectangle());
    // QLineF compares its ends in order, so the direction counts as well: the line closing this
    // ring runs from the first handle to the last. The third line does not touch the moved handle,
    // but one of its ends was taken along.
    QCOMPARE(square->lineToNext->line(), QLineF(QPointF(2, 3), QPointF(2, 10)));
    QCOMPARE(square->lineToPrev->line(), QLineF(QPointF(2, 3), QPointF(10, 3)));
    QCOMPARE(square->prev->lineToPrev->line(), QLineF(QPointF(10, 10), QPointF(10, 3)));

    // Four handles without upright or level edges are no rectangle, so the same move shifts just
    // the one handle.
    vq::ImageMapDialogPoint *diamond = bench.ring(toF({{0, 0}, {5, 10}, {10, 0}, {5, -10}}));
    QVERIFY(!diamond->isRectangle());
    diamond->moveBy(2, 3);
    QCOMPARE(ringPositions(diamond), (QList<QPointF>{{2, 3}, {5, 10}, {10, 0}, {5, -10}}));
    QCOMPARE(diamond->lineToNext->line(), QLineF(QPointF(2, 3), QPointF(5, 10)));

    vq::ImageMapDialogPoint *triangle = bench.ring(toF({{0, 0}, {0, 10}, {10, 10}}));
    QVERIFY(!triangle->isRectangle());
    // The whole ring moves and is then rounded: (0.4,-0.6) becomes (0,-1), (0.4,9.4) becomes (0,9)
    // and (10.4,9.4) becomes (10,9).
    triangle->moveRingBy(0.4, -0.6);
    triangle->roundRing();
    QCOMPARE(ringPositions(triangle), (QList<QPointF>{{0, -1}, {0, 9}, {10, 9}}));
    QCOMPARE(triangle->pointCount(), 3);
    QCOMPARE(triangle->nearestPoint(QPointF(9, 8))->pos(), QPointF(10, 9));
}

// Each point is the middle of one quarter of the picture painted in handleColours(), or lies
// outside it. The handle is red except over blue, where it is yellow, and marking it does not
// change the colour.
void TstImageMapEditorScene::handleColours_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QColor>("look");
    QTest::newRow("over white") << QPointF(10, 10) << false << QColor(Qt::red);
    QTest::newRow("over black") << QPointF(30, 10) << false << QColor(Qt::red);
    QTest::newRow("over grey") << QPointF(10, 30) << false << QColor(Qt::red);
    QTest::newRow("over blue") << QPointF(30, 30) << false << QColor(Qt::yellow);
    QTest::newRow("outside the picture") << QPointF(-10, -10) << false << QColor(Qt::red);
    QTest::newRow("marked over blue") << QPointF(30, 30) << true << QColor(Qt::yellow);
    QTest::newRow("marked over grey") << QPointF(10, 30) << true << QColor(Qt::red);
}

void TstImageMapEditorScene::handleColours()
{
    QFETCH(QPointF, at);
    QFETCH(bool, marked);
    QFETCH(QColor, look);
    // The picture: white, black, grey and blue quarters of 20 x 20.
    QImage picture(40, 40, QImage::Format_ARGB32);
    QPainter fill(&picture);
    fill.fillRect(0, 0, 20, 20, Qt::white);
    fill.fillRect(20, 0, 20, 20, Qt::black);
    fill.fillRect(0, 20, 20, 20, QColor(128, 128, 128));
    fill.fillRect(20, 20, 20, 20, Qt::blue);
    fill.end();
    QString script;
    QList<vq::ImageMapRegion> regions;
    vq::ImageMapDialog editor(-1, -1, script, &regions, QString(), picture, picture.size(), QTransform(),
                              picture.size(), QString());
    vq::ImageMapEditRegion *node = editor.model().addRegionNode(0, qMakePair(1, 0), at);
    vq::ImageMapDialogPoint *handle = node->rings.first();
    handle->setMarked(marked);
    vq::ImageMapDialogScene *scene = editor.model().editorScene();
    // The handle alone: the editor's picture under it is left out.
    for (QGraphicsItem *shownItem : scene->items())
        if (dynamic_cast<vq::ImageMapDialogBackground *>(shownItem))
            shownItem->hide();
    // 80 scene units go onto 80 pixels, so one unit is one pixel and nothing is scaled. The margin
    // of 20 leaves room for the handle at (-10,-10).
    const QRectF shown(-20, -20, 80, 80);
    QImage screen(80, 80, QImage::Format_ARGB32);
    // A backdrop that is neither red nor yellow, so any pixel the handle paints can be told from
    // it.
    screen.fill(QColor(0, 200, 0));
    {
        QPainter painter(&screen);
        scene->render(&painter, QRectF(screen.rect()), shown);
    }
    // The scene point moved by the corner of the shown part: (10,10) is at pixel (30,30), and
    // (-10,-10) at (10,10).
    const QPoint centre = (at - shown.topLeft()).toPoint();
    int inLook = 0;
    int other = 0;
    // Looks at the 7 x 7 pixels round the handle. Each must be exactly the handle's colour or the
    // backdrop; a blended edge pixel would count as other and fail the test.
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) {
            const QColor c = screen.pixelColor(centre + QPoint(x, y));
            if (c == look)
                ++inLook;
            else if (c != QColor(0, 200, 0))
                ++other;
        }
    QVERIFY2(inLook >= 12, qPrintable(QStringLiteral("%1 pixels in the handle's colour").arg(inLook)));
    QCOMPARE(other, 0);
    // A marked handle is filled in the middle, an unmarked one leaves the backdrop to be seen
    // there.
    const QColor middle = screen.pixelColor(centre);
    if (marked)
        QCOMPARE(middle, look);
    else
        QCOMPARE(middle, QColor(0, 200, 0));
}

void TstImageMapEditorScene::orderLabels()
{
    RingBench bench(200, 200);
    // The middle of this square is (30,30), which lies inside the ring, so its label is expected
    // exactly there.
    vq::ImageMapEditRegion *node = bench.add(toF({{10, 10}, {50, 10}, {50, 50}, {10, 50}}), 12);
    // A U whose mean lies in its gap.
    bench.addRing(node, toF({{100, 100}, {160, 100}, {160, 160}, {150, 160}, {150, 110}, {110, 110},
                             {110, 160}, {100, 160}}));
    QGraphicsScene *scene = bench.model.editorScene();
    node->showLabels(scene, nullptr, 0, 200, 200);
    QCOMPARE(node->labelItems.size(), 2);
    QCOMPARE(node->labelItems.at(0)->pos(), QPointF(30, 30));
    // The mean of the eight corners of the U is (130,132.5), between its arms and so outside the
    // ring. The label goes to one of the ring's corners instead; which one is left open.
    const QPointF second = node->labelItems.at(1)->pos();
    const QList<QPointF> corners = ringPositions(node->rings.at(1));
    QVERIFY2(corners.contains(second), qPrintable(QStringLiteral("label at %1,%2").arg(second.x()).arg(second.y())));
    for (QGraphicsPixmapItem *label : node->labelItems) {
        QCOMPARE(label->zValue(), 2.0);
        QCOMPARE(label->scene(), scene);
    }
    // The digits in red on a translucent magenta at phase 0.
    const QImage shown = node->labelItems.at(0)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.pixel(0, 0), qRgba(255, 0, 255, 100));
    // The place of the digits depends on the font, so the label is searched until one pixel of
    // pure red turns up.
    bool red = false;
    for (int y = 0; y < shown.height() && !red; ++y)
        for (int x = 0; x < shown.width() && !red; ++x)
            red = shown.pixelColor(x, y) == QColor(255, 0, 0);
    QVERIFY(red);
    // Between the two phases green rises from 0 to 110 and blue falls from 255 to 145, by the same
    // 110; red and the alpha of 100 stay.
    node->blinkLabels(400);
    QCOMPARE(node->labelItems.at(1)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32).pixel(0, 0), qRgba(255, 110, 145, 100));
    // Labels keep their size on the screen at the view's zoom.
    QGraphicsView view(scene);
    // At a zoom of 2 the labels must be scaled by 1 / 2 to look unchanged.
    view.scale(2, 2);
    node->alignLabels(&view);
    QCOMPARE(node->labelItems.at(1)->transform(), QTransform::fromScale(0.5, 0.5));
    node->clearLabels();
    QVERIFY(node->labelItems.isEmpty());
    // An order of 0 stands for no order, so this region gets no label even though its ring is
    // fine.
    vq::ImageMapEditRegion *plain = bench.add(toF({{10, 10}, {50, 10}, {50, 50}}), 0);
    plain->showLabels(scene, nullptr, 0, 200, 200);
    QVERIFY(plain->labelItems.isEmpty());
}

void TstImageMapEditorScene::contextMenu()
{
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QString script;
    QList<vq::ImageMapRegion> regions;
    vq::ImageMapRegion region;
    region.cycles << vq::ImageMapCycle(3, 0, QList<QPoint>{{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    region.setActions({{5, 2}});
    regions << region;
    vq::ImageMapDialog editor(-1, -1, script, &regions, QString(), picture, picture.size(), QTransform(),
                              picture.size(), QString());
    vq::ImageMapDialogScene *scene = editor.model().editorScene();
    // The point (80,80) is outside the square from 10 to 60, so there is no menu at all, not an
    // empty one.
    QVERIFY(!scene->prepareMenu(QPointF(80, 80)));
    QVERIFY(!scene->contextMenu());
    QVERIFY(scene->prepareMenu(QPointF(30, 30)));
    QStringList texts;
    // A disabled entry is written with a minus behind its text, so one comparison checks the
    // entries, their order and their state.
    for (QAction *action : scene->contextMenu()->actions())
        texts << action->text() + (action->isEnabled() ? "" : "-");
    // An audio action alone is no item to show: "Audio" stays off.
    QCOMPARE(texts, (QStringList{"Náhled", "Rozměry", "Audio-", "Duplikovat"}));
    // Two item actions of any type turn it on.
    editor.model().regionList()->actions = {{5, 0}, {6, 0}, {7, 2}};
    // The menu is prepared again after the change of the actions, so that the entry is judged by
    // the new list. It is the third one, at index 2.
    QVERIFY(scene->prepareMenu(QPointF(30, 30)));
    QVERIFY(scene->contextMenu()->actions().at(2)->isEnabled());

    // An exercise map has no item actions: no "Audio" entry.
    QList<vq::ImageMapRegion> source;
    vq::ImageMapDialog exercise(-1, -1, picture, picture.size(), QString(), &source);
    vq::ImageMapRegion page;
    page.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    QVERIFY(exercise.model().addRegion(vq::ImageMapKindPage, page));
    vq::ImageMapDialogScene *exerciseScene = exercise.model().editorScene();
    QVERIFY(exerciseScene->prepareMenu(QPointF(12, 11)));
    texts.clear();
    for (QAction *action : exerciseScene->contextMenu()->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Náhled", "Rozměry", "Duplikovat"}));
}

// With "Správné odpovědi" on, presses reach the items of the scene (the
// boxes' text fields); otherwise the editor takes them.
void TstImageMapEditorScene::correctAnswersTakeClicks()
{
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QString script;
    QList<vq::ImageMapRegion> regions;
    vq::ImageMapDialog editor(-1, -1, script, &regions, QString(), picture, picture.size(), QTransform(),
                              picture.size(), QString());
    vq::ImageMapDialogScene *scene = editor.model().editorScene();
    auto *field = scene->addRect(0, 0, 20, 20);
    // A selectable item gets selected by a left press that reaches it, so isSelected() tells
    // whether the scene passed the press on.
    field->setFlag(QGraphicsItem::ItemIsSelectable);
    field->setZValue(5);
    // The release follows the press, so that no item keeps the mouse grabbed when the next press
    // is sent. sendEvent() delivers at once, which is why the events can live on the stack.
    auto press = [scene]() {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(QPointF(10, 10));
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        QApplication::sendEvent(scene, &event);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setScenePos(QPointF(10, 10));
        release.setButton(Qt::LeftButton);
        QApplication::sendEvent(scene, &release);
    };
    press();
    QVERIFY(!field->isSelected());
    // The same press is sent before and after the button is checked, so the button alone makes the
    // difference.
    auto *answers = editor.findChild<QToolButton *>(QStringLiteral("butCorrectAnswers"));
    QVERIFY(answers);
    answers->setChecked(true);
    press();
    QVERIFY(field->isSelected());
}

void TstImageMapEditorScene::modelGeometry()
{
    QList<vq::ImageMapRegion> none;
    {
        // A map without size counts as one unit square.
        vq::ImageMapModel empty(nullptr, -1, -1, &none, QSize(0, -3));
        QCOMPARE(empty.mapWidth, 1);
        QCOMPARE(empty.mapHeight, 1);
        empty.setImage(QString(), QImage(), QTransform(), QSize(0, 0));
        QCOMPARE(empty.scaleFactors(), qMakePair(1.0, 1.0));
        QCOMPARE(empty.mapRectToScene(0, 0, 1, 1), QRect(0, 0, 0, 0));
    }
    RingBench bench(50, 50);
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The 50 x 50 map has a picture of 100 x 100 that is shown at 200 x 100. scaleFactors() is
    // picture to map, 2 and 2. mapRectToScene() goes by the shown size, 4 across and 2 down, plus
    // the shift: 10 * 4 + 5 = 45, 10 * 2 + 7 = 27, and 20 x 20 becomes 80 x 40.
    bench.model.setImage(QStringLiteral("a.png"), picture, QTransform::fromTranslate(5, 7), QSize(200, 100));
    QCOMPARE(bench.model.scaleFactors(), qMakePair(2.0, 2.0));
    QCOMPARE(bench.model.mapRectToScene(10, 10, 20, 20), QRect(45, 27, 80, 40));

    vq::ImageMapDialogPoint *box = bench.ring(toF({{10, 20}, {30, 20}, {30, 40}, {10, 40}}));
    // The handles at 30 and 40 mark the edges of the box, so its last pixels are 29 and 39 and it
    // is 20 x 20.
    QCOMPARE(bench.model.cycleBounds(box), QRect(QPoint(10, 20), QPoint(29, 39)));
    // A ring wholly left of the map has bounds of no width at x 0, and cycleRects() leaves it out.
    vq::ImageMapEditRegion *left = bench.add(toF({{-30, 10}, {-10, 10}, {-10, 40}}));
    QCOMPARE(bench.model.cycleBounds(left->rings.first()).left(), 0);
    QCOMPARE(bench.model.cycleBounds(left->rings.first()).width(), 0);
    QVERIFY(bench.model.cycleRects(left).isEmpty());

    vq::ImageMapEditRegion *triangle = bench.add(toF({{0, 0}, {20, 0}, {0, 20}}));
    const vq::ImageMapModel::CycleRects rects = bench.model.cycleRects(triangle);
    QCOMPARE(rects.size(), 1);
    QCOMPARE(rects.firstKey(), qMakePair(0, 0));
    // The 20 x 20 bounds are cut from the picture at its factor of 2, giving 40 x 40. The slanted
    // edge runs where x + y = 40 in these pixels: (3,3) is inside and shows the red picture,
    // (34,34) is outside and has the fill colour.
    const QImage cut = bench.model.cycleImage(rects.firstKey(), rects.first(), Qt::blue);
    QCOMPARE(cut.size(), QSize(40, 40));
    QCOMPARE(cut.pixel(3, 3), QColor(Qt::red).rgba());
    QCOMPARE(cut.pixel(34, 34), QColor(Qt::blue).rgba());
    int totalWidth = 0;
    int maxHeight = 0;
    QList<QPair<QRect, QByteArray>> texts;
    vq::ImageMapModel::CycleRects both = bench.model.cycleRects(triangle);
    // The two cycles stand side by side in the strip. The total width and the greatest height are
    // in map units, 20 + 20 and 20, while the pixmap has twice as many pixels each way. No text
    // layer was set, so there are no texts.
    both.unite(bench.model.cycleRects(box->region));
    const QPixmap strip = bench.model.cycleStrip(totalWidth, maxHeight, texts, both, Qt::white);
    QCOMPARE(totalWidth, 20 + 20);
    QCOMPARE(maxHeight, 20);
    QCOMPARE(strip.size(), QSize(40 + 40, 40));
    QVERIFY(texts.isEmpty());
}

// The editor starts from its own reading of the stored regions: rings are
// clipped to the map and regions left without points are dropped.
void TstImageMapEditorScene::loadingClipsToTheMap()
{
    QList<vq::ImageMapRegion> stored;
    vq::ImageMapRegion outside;
    outside.setId(4);
    outside.setActionType(1);
    // This ring lies wholly left of the map and keeps no points, so its region is the one missing
    // from the model's list.
    outside.cycles << vq::ImageMapCycle(4, 0, QList<QPoint>{{-30, 10}, {-10, 10}, {-10, 40}});
    vq::ImageMapRegion across;
    across.setId(5);
    across.setOrd(3);
    across.setActionType(1);
    across.cycles << vq::ImageMapCycle(5, 0, QList<QPoint>{{-10, -10}, {110, -10}, {110, 110}, {-10, 110}});
    stored << outside << across;
    vq::ImageMapModel model(nullptr, 1, 1, &stored, QSize(100, 100));
    QCOMPARE(model.actionType, 1);
    const QList<vq::ImageMapRegion> shown = model.regions();
    QCOMPARE(shown.size(), 1);
    // The ring round the map shrinks to the map's four corners, while the order, the action type
    // and the region id of the stored region come through unchanged.
    QCOMPARE(vq::regionToText(shown.first().cycles.first()), QStringLiteral("0,0;100,0;100,100;0,100"));
    QCOMPARE(shown.first().ord(), 3);
    QCOMPARE(shown.first().actionType(), 1);
    QCOMPARE(shown.first().cycles.first().regionId, 5);
    QCOMPARE(model.isModified(), -1);
}

// The text layer over the picture goes with the strip: one placement for
// each cycle with glyphs inside it, at the cycle's place in the strip.
void TstImageMapEditorScene::stripTexts()
{
    const QByteArray glyph = "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"fill:#000\" "
                             "d=\"M0 0L10 0L10 12L0 12Z\"></path></symbol>\n";
    // The page is as large as the map, 200 x 100, and places the glyph at (120,20), inside the
    // second ring and away from the first.
    const QByteArray page = "<html><head></head><body><svg width=\"200px\" height=\"100px\" "
                            "viewBox=\"0 0 200 100\"><defs>\n" + glyph + "</defs>\n<g style=\"s\">"
                            "<use xlink:href=\"#a\" x=\"120\" y=\"20\"></use>\n</g>\n</svg>\n</body></html>";
    RingBench bench(200, 100);
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    bench.model.setImage(QString(), picture, QTransform(), QSize(200, 100));
    vq::ImageMapEditRegion *node = bench.add(toF({{0, 0}, {60, 0}, {60, 60}, {0, 60}}));
    bench.addRing(node, toF({{100, 0}, {160, 0}, {160, 60}, {100, 60}}));
    int totalWidth = 0;
    int maxHeight = 0;
    QList<QPair<QRect, QByteArray>> texts;
    // No text data and text that is no page both give no placements. As the list is still empty
    // after these two calls, what is in it at the end comes from the third call.
    bench.model.cycleStrip(totalWidth, maxHeight, texts, bench.model.cycleRects(node), Qt::white);
    QVERIFY(texts.isEmpty());
    bench.model.textData = "no page at all";
    bench.model.cycleStrip(totalWidth, maxHeight, texts, bench.model.cycleRects(node), Qt::white);
    QVERIFY(texts.isEmpty());
    bench.model.textData = page;
    bench.model.cycleStrip(totalWidth, maxHeight, texts, bench.model.cycleRects(node), Qt::white);
    QCOMPARE(texts.size(), 1);
    // The glyph's cycle starts at x 100 on the map but at 60 in the strip, right after the first
    // cycle, which is 60 wide.
    QCOMPARE(texts.first().first, QRect(60, 0, 60, 60));
    QVERIFY(!texts.first().second.isEmpty());
}

void TstImageMapEditorScene::backgroundResamples()
{
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The painter is a temporary and ends with this statement, so the painting is finished before
    // the widget gets the picture.
    QPainter(&picture).fillRect(100, 0, 100, 100, Qt::yellow);
    vq::ImageMapDialogBackgroundW widget(&picture);
    widget.resize(50, 50);
    widget.scale = 2;
    QImage shown(50, 50, QImage::Format_ARGB32);
    // Black is in neither half of the picture, so a spot the widget does not paint cannot pass for
    // one it did.
    shown.fill(Qt::black);
    widget.render(&shown);
    // The colours meet at x 100 of the picture. Drawn at its own size from the left, the picture
    // would be blue at both spots; yellow at 40 shows that it was drawn smaller.
    QCOMPARE(shown.pixelColor(10, 25), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(40, 25), QColor(Qt::yellow));
}

// Supplies main() with the application object that the widgets and pixmaps here need. The moc file
// is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TstImageMapEditorScene)
#include "tst_imagemapeditorscene.moc"
