// The ruler, the bookmark strip and the triangle ruler: their documents for
// a length or size, unit and zoom (compared as SVG text), their grips, and
// the far end or the right-angle corner dragged to resize them; the
// protractor's document and presses; the compass opened to a radius.

#include "items/GraphicsItemExtension.h"
#include "tools/Compass.h"
#include "tools/InstrumentGeometry.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Sends a left-button event straight to the item, without going through the view or its search for
// the item under the pointer. Both points are in item coordinates; the scene positions are worked
// out from where the item is at that moment. The item has to belong to the scene.
void sendMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at,
               const QPointF &last)
{
    QGraphicsSceneMouseEvent event(type);
    // Follows Qt's convention: a move is caused by no button but reports the left one as held, and
    // a release is caused by the left button but reports none as held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setPos(at);
    event.setLastPos(last);
    event.setScenePos(item->mapToScene(at));
    event.setLastScenePos(item->mapToScene(last));
    // The button-down points repeat the current point in each event, so how far a step went is
    // told by lastPos and pos.
    event.setButtonDownPos(Qt::LeftButton, at);
    event.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(at));
    scene->sendEvent(item, &event);
}

} // namespace

// Works on a scene and view that init() builds and cleanup() removes around each test function and
// data row. Instruments are locals or held by unique_ptr, so they are destroyed before cleanup()
// deletes the scene; a scene deletes the items still in it.
class TestRulerStrip : public QObject
{
    Q_OBJECT

private:
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;

private slots:
    void init()
    {
        // The scene is larger than the 900 x 700 view, so only part of it is visible.
        // shorteningKeepsTheStripInView needs such a limited visible area.
        scene = new QGraphicsScene(0, 0, 1600, 1200);
        view = new QGraphicsView(scene);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->resize(900, 700);
    }

    // Runs even after a failed test. The view goes before the scene it displays.
    void cleanup()
    {
        delete view;
        view = nullptr;
        delete scene;
        scene = nullptr;
    }

    // The columns list pieces of SVG that must occur and pieces that must not. A numbered step is
    // 10 * unit / zoom item units wide and the scale starts at x = 15, from which the tick
    // positions in the rows follow.
    void rulerDocument_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("lacks");
        // The picture is 661 x 68 for a polygon of 660 x 67, outlined by a stroke 1 wide. The line
        // at x = 15 is the zero tick; those at 656 and 658 mark the far end.
        const QString head = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"661\" height=\"68\" "
                                            "xmlns=\"http://www.w3.org/2000/svg\" "
                                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                                            "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">"
                                            "<polygon points=\"0,0 660,0 660,67 0,67\" fill=\"rgb(0,255,0)\" "
                                            "fill-opacity=\"0.5\"/>"
                                            "<line x1=\"656\" y1=\"0\" x2=\"656\" y2=\"67\"/>"
                                            "<line x1=\"658\" y1=\"2\" x2=\"658\" y2=\"65\"/>"
                                            "<line x1=\"15\" y1=\"0\" x2=\"15\" y2=\"35\"/>");
        // The first centimetre is at 15 + 37.8 = 52.8. Number 15 falls at 582 and is the last one:
        // 16 would be at 619.8, too near the far end, and is left out.
        QTest::newRow("660 long, a centimetre of 37.8")
            << 660 << 3.78 << 1.0
            << QStringList{head, QStringLiteral("<line x1=\"52.8\" y1=\"0\" x2=\"52.8\" y2=\"20\"/>"),
                           QStringLiteral(">15</text></g></svg>")}
            << QStringList{QStringLiteral(">16</text>")};
        // The step becomes 37.8 / 2 = 18.9, so the first tick is at 33.9. Number 30 lands at 15 +
        // 30 * 18.9 = 582, where 15 stood at zoom 1. 29 must not appear, as the numbers would get
        // too dense.
        QTest::newRow("zoom 2 halves the step")
            << 660 << 3.78 << 2.0
            << QStringList{QStringLiteral("<line x1=\"33.9\" y1=\"0\""), QStringLiteral(">30</text>")}
            << QStringList{QStringLiteral(">31</text>"), QStringLiteral(">29</text>")};
        // A step is 10 * 0.05 = 0.5, too narrow for a tick of its own. The first tick comes after
        // ten steps, at 15 + 5 = 20, and the number 100 belongs at 15 + 50 = 65.
        QTest::newRow("a unit of 0.5: ticks every 5, numbers every hundredth")
            << 660 << 0.05 << 1.0
            << QStringList{QStringLiteral("<line x1=\"20\" y1=\"0\""), QStringLiteral(">100</text>")}
            << QStringList{QStringLiteral(">50</text>")};
        // With a step of 0.002 no number fits on the ruler. The document must still be closed
        // properly, without any text element.
        QTest::newRow("a unit too small for numbers")
            << 660 << 0.0002 << 1.0 << QStringList{QStringLiteral("</g></svg>")}
            << QStringList{QStringLiteral("<text")};
        // 20 - 4.5 would leave 15.5, so the inner length is raised to 50. The body is then 54.5
        // wide and the picture 55.5.
        QTest::newRow("never shorter than 50")
            << 20 << 3.78 << 1.0
            << QStringList{QStringLiteral("<svg width=\"55.5\" height=\"68\""),
                           QStringLiteral("<polygon points=\"0,0 54.5,0 54.5,67 0,67\"")}
            << QStringList();
    }

    // Pieces are compared as plain text, so the order of attributes and the way numbers are
    // written count as part of the result. On failure the whole document is printed.
    void rulerDocument()
    {
        QFETCH(int, length);
        QFETCH(double, unit);
        QFETCH(double, zoom);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, lacks);
        vq::Ruler ruler(view, scene, length, unit, zoom);
        const QString svg = QString::fromUtf8(ruler.svgDocument());
        for (const QString &part : contains)
            QVERIFY2(svg.contains(part), qPrintable(part + QStringLiteral("\nin\n") + svg));
        for (const QString &part : lacks)
            QVERIFY2(!svg.contains(part), qPrintable(part + QStringLiteral("\nin\n") + svg));
        // The ruler turns about its zero tick, not about its corner, so the zero stays on the
        // point it was laid against.
        QCOMPARE(ruler.rotationCentre(), QPointF(15, 0));
        // The last 4.5 units of the body are the far end used for resizing. 660 gives 655.5 and 20
        // gives the minimum of 50.
        QCOMPARE(ruler.innerLength(), qMax(50.0, length - 4.5));
    }

    // The strip has the ruler's outline and end line but no scale: no text, an opaque fill and a
    // turning point in its top-left corner.
    void stripDocument()
    {
        vq::Marker strip(view, scene, 660, 1.0);
        const QString svg = QString::fromUtf8(strip.svgDocument());
        QVERIFY2(svg.startsWith(QStringLiteral("<?xml version=\"1.0\"?><svg width=\"661\" height=\"68\" ")), qPrintable(svg));
        // The polygon and the line are searched as one piece, which proves that no fill-opacity
        // and no second element comes between them.
        QVERIFY2(svg.contains(QStringLiteral("<polygon points=\"0,0 660,0 660,67 0,67\" fill=\"rgb(255,222,143)\"/>"
                                             "<line x1=\"656\" y1=\"0\" x2=\"656\" y2=\"67\"/>")),
                 qPrintable(svg));
        QVERIFY2(!svg.contains(QStringLiteral("<text")), qPrintable(svg));
        QVERIFY2(svg.endsWith(QStringLiteral("</g></svg>")), qPrintable(svg));
        QCOMPARE(strip.rotationCentre(), QPointF(0, 0));
    }

    // Points are in item coordinates of an instrument 660 long. The inner length is 655.5, so x =
    // 656 and 657 lie on the far end and 620 does not. The rows also show that the grips do not
    // overlap at these points.
    void grips_data()
    {
        QTest::addColumn<bool>("ruler");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<bool>("close");
        QTest::newRow("ruler: far end") << true << QPointF(657, 30) << true << false << false;
        QTest::newRow("ruler: before the far end") << true << QPointF(620, 40) << false << false << false;
        QTest::newRow("ruler: rotation arrow") << true << QPointF(641.5, 50) << false << true << false;
        QTest::newRow("ruler: close cross") << true << QPointF(642, 13) << false << false << true;
        QTest::newRow("strip: far end") << false << QPointF(656, 20) << true << false << false;
        QTest::newRow("strip: rotation arrow") << false << QPointF(641.5, 50) << false << true << false;
        QTest::newRow("strip: body") << false << QPointF(300, 30) << false << false << false;
    }

    void grips()
    {
        QFETCH(bool, ruler);
        QFETCH(QPointF, at);
        QFETCH(bool, resize);
        QFETCH(bool, rotate);
        QFETCH(bool, close);
        // Held as the common base class, so the grips of both instruments are asked through the
        // same interface.
        std::unique_ptr<vq::AbstractSVG> item;
        if (ruler)
            item.reset(new vq::Ruler(view, scene, 660, 3.78, 1.0));
        else
            item.reset(new vq::Marker(view, scene, 660, 1.0));
        QCOMPARE(item->isOnResizeGrip(at), resize);
        QCOMPARE(item->isOnRotationGrip(at), rotate);
        QCOMPARE(item->closeSquare().contains(at), close);
    }

    // Both instruments start with an inner length of 655.5, and the pointer's way is added to it:
    // +100 gives 755.5, -300 gives 355.5, +40 gives 695.5. Whatever would fall below 50 stays at
    // 50.
    void farEndDrag_data()
    {
        QTest::addColumn<bool>("ruler");
        QTest::addColumn<double>("by");
        QTest::addColumn<double>("innerLength");
        QTest::newRow("ruler lengthened") << true << 100.0 << 755.5;
        QTest::newRow("ruler shortened") << true << -300.0 << 355.5;
        QTest::newRow("ruler stops at 50") << true << -1000.0 << 50.0;
        QTest::newRow("strip stops at 50") << false << -2000.0 << 50.0;
        QTest::newRow("strip lengthened") << false << 40.0 << 695.5;
    }

    // Drags the far end with a press, two moves and a release, then checks the length, the
    // position and the redrawn document together.
    void farEndDrag()
    {
        QFETCH(bool, ruler);
        QFETCH(double, by);
        QFETCH(double, innerLength);
        std::unique_ptr<vq::AbstractSVG> item;
        if (ruler)
            item.reset(new vq::Ruler(view, scene, 660, 3.78, 1.0));
        else
            item.reset(new vq::Marker(view, scene, 660, 1.0));
        item->setPos(100, 100);
        const QPointF grip(657, 30);
        // The flag is global and may still be set by an earlier test, so it is cleared before the
        // press. The drag has to set it again.
        vq::itemDraggedSincePress = false;
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMousePress, grip, grip);
        // In two steps, as the pointer moves.
        const QPointF half = grip + QPointF(by / 2, 0);
        // For a drag of -1000 the first step leads to 155.5 and the second would lead to -344.5,
        // so the limit takes effect in the middle of a drag.
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMouseMove, half, grip);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMouseMove, grip + QPointF(by, 0), half);
        sendMouse(scene, item.get(), QEvent::GraphicsSceneMouseRelease, grip + QPointF(by, 0), grip + QPointF(by, 0));
        // The casts must follow the same flag that chose the class above.
        const double inner = ruler ? static_cast<vq::Ruler *>(item.get())->innerLength()
                                   : static_cast<vq::Marker *>(item.get())->innerLength();
        QCOMPARE(inner, innerLength);
        QVERIFY(vq::itemDraggedSincePress);
        // The body stays where it was.
        QCOMPARE(item->pos(), QPointF(100, 100));
        const QString svg = QString::fromUtf8(ruler ? static_cast<vq::Ruler *>(item.get())->svgDocument()
                                                    : static_cast<vq::Marker *>(item.get())->svgDocument());
        // The new document is 5.5 wider than the inner length: 755.5 gives a width of 761, and 50
        // gives 55.5.
        QVERIFY2(svg.contains(QStringLiteral("<svg width=\"%1\" height=\"68\"").arg(innerLength + 5.5)),
                 qPrintable(svg));
    }

    void shorteningKeepsTheStripInView()
    {
        // The strip reaches into the view only with its far end.
        vq::Marker strip(view, scene, 660, 1.0);
        // The strip now spans x from -600 to 60.
        strip.setPos(-600, 100);
        const QPointF grip(657, 30);
        sendMouse(scene, &strip, QEvent::GraphicsSceneMousePress, grip, grip);
        // Followed to the letter, this drag would leave an inner length of 155.5 and the far end
        // at -440, out of sight where the user could no longer reach it.
        sendMouse(scene, &strip, QEvent::GraphicsSceneMouseMove, grip + QPointF(-500, 0), grip);
        sendMouse(scene, &strip, QEvent::GraphicsSceneMouseRelease, grip + QPointF(-500, 0), grip + QPointF(-500, 0));
        // It still touches the visible area, and only just: its far end
        // (at -600 + L + 4.5) reaches the area's left edge.
        const QRectF area = vq::visibleSceneArea(view);
        // Solves -600 + L + 4.5 = left edge for L. With the edge at 0 the strip keeps 595.5 of its
        // 655.5.
        const double expected = area.left() + 600 - 4.5;
        QVERIFY2(std::fabs(strip.innerLength() - expected) < 1,
                 qPrintable(QStringLiteral("%1 for %2").arg(strip.innerLength()).arg(expected)));
        QVERIFY(!strip.isOutside(area));
    }

    // The far points are the bottom right corner of the ruler and strip and the right-angle corner
    // of the triangle ruler. The last row passes NaN, which must not reach the transform, since it
    // would make each mapped position NaN as well.
    void zoomIsTheItemTransform_data()
    {
        QTest::addColumn<int>("kind");   // 0 ruler, 1 strip, 2 triangle ruler
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("farPoint");   // item point whose scene place is checked
        QTest::newRow("ruler, zoom 1") << 0 << 1.0 << QPointF(660, 67);
        QTest::newRow("ruler, zoom 2") << 0 << 2.0 << QPointF(660, 67);
        QTest::newRow("strip, zoom 2") << 1 << 2.0 << QPointF(660, 67);
        QTest::newRow("triangle ruler, zoom 2") << 2 << 2.0 << QPointF(350, 350);
        QTest::newRow("a zoom that is no number counts as 1") << 0 << std::nan("") << QPointF(660, 67);
    }

    // An instrument drawn for a wide page is shown twice as large by its own
    // transform, not by the item's scale; it turns about its rotation
    // centre all the same, and its length in scene units follows.
    void zoomIsTheItemTransform()
    {
        QFETCH(int, kind);
        QFETCH(double, zoom);
        QFETCH(QPointF, farPoint);
        std::unique_ptr<vq::AbstractSVG> item;
        if (kind == 0)
            item.reset(new vq::Ruler(view, scene, 660, 3.78, zoom));
        else if (kind == 1)
            item.reset(new vq::Marker(view, scene, 660, zoom));
        else
            item.reset(new vq::TrigRuler(view, scene, 3.78, zoom));
        // The expected factor: a zoom that is infinite or NaN is replaced by 1.
        const double z = std::isfinite(zoom) ? zoom : 1.0;
        QCOMPARE(item->transform(), QTransform::fromScale(z, z));
        QCOMPARE(item->scale(), 1.0);
        item->setPos(100, 50);
        // At zoom 2 the far corner of the ruler lies at (100 + 2 * 660, 50 + 2 * 67) = (1420,
        // 184), while its item coordinates stay (660, 67).
        QCOMPARE(item->mapToScene(farPoint), QPointF(100, 50) + farPoint * z);
        if (kind == 0)
            QCOMPARE(static_cast<vq::Ruler *>(item.get())->sceneLength(), 660 * z);
        if (kind == 1)
            QCOMPARE(static_cast<vq::Marker *>(item.get())->sceneLength(), 660 * z);
        // A turn keeps the rotation centre where it is on the page.
        const QPointF centre = item->mapToScene(item->rotationCentre());
        // The centre stays put only if it is also the item's transform origin. Turned about its
        // corner at zoom 2, the ruler's centre, 30 scene units away, would move by about 15.5.
        item->setRotation(30);
        const QPointF turned = item->mapToScene(item->rotationCentre());
        QVERIFY2(QLineF(centre, turned).length() < 1e-9, qPrintable(QStringLiteral("%1,%2").arg(turned.x()).arg(turned.y())));
    }

    // Instruments built for zoom 2 are switched to zoom 1. The transform has to be replaced, not
    // multiplied with the old one, and the ruler's document redrawn, since its tick spacing
    // depends on the zoom. The strip has no scale, so it takes the zoom alone.
    void zoomFollowsThePage()
    {
        vq::Ruler ruler(view, scene, 660, 3.78, 2.0);
        vq::TrigRuler triangle(view, scene, 3.78, 2.0);
        vq::Marker strip(view, scene, 660, 2.0);
        ruler.setScales(3.78, 1.0);
        triangle.setScales(3.78, 1.0);
        strip.setZoom(1.0);
        QCOMPARE(ruler.transform(), QTransform());
        QCOMPARE(triangle.transform(), QTransform());
        QCOMPARE(strip.transform(), QTransform());
        // The document of zoom 1 has a tick every 37.8 again.
        QVERIFY(QString::fromUtf8(ruler.svgDocument()).contains(QStringLiteral("<line x1=\"52.8\" y1=\"0\"")));
        QCOMPARE(ruler.sceneLength(), 660.0);
    }

    // The protractor has one fixed size, so its document is checked piece by piece against literal
    // text. The half disc has radius 200 about (200, 200) and stands on a strip 60 high.
    void protractorDocument()
    {
        vq::Protractor protractor(view, scene);
        const QString svg = QString::fromUtf8(protractor.svgDocument());
        // A point at angle a and radius r is (200 - r cos a, 200 - r sin a). The 1 degree mark
        // runs from r = 196, at (4.02985, 196.579), to r = 200, at (0.030461, 196.51). Two rows of
        // numbers run in opposite directions: the outer one has 0 on the right, the inner one 0 on
        // the left.
        const QStringList parts{
            QStringLiteral("<?xml version=\"1.0\"?><svg width=\"401\" height=\"261\" "
                           "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                           "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">"
                           "<path d=\"M0 200 a200 200 0 1 1 400 0 v60 h-400Z M72.2018 200 S60 200 60.5327 187.798 "
                           "a140 140 0 0 1 278.935 0 S340 200 327.798 200Z\" fill-rule=\"evenodd\" "
                           "fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>"
                           "<line x1=\"200\" y1=\"200\" x2=\"200\" y2=\"224\"/>"
                           "<line x1=\"200\" y1=\"254\" x2=\"200\" y2=\"260\"/>"
                           "<line x1=\"14\" y1=\"200\" x2=\"0\" y2=\"200\"/>"),
            // Marks 4 long at 1 degree, 8 at 5 and 14 at 90.
            QStringLiteral("<line x1=\"4.02985\" y1=\"196.579\" x2=\"0.030461\" y2=\"196.51\"/>"),
            QStringLiteral("<line x1=\"8.73062\" y1=\"183.266\" x2=\"0.76106\" y2=\"182.569\"/>"),
            QStringLiteral("<line x1=\"200\" y1=\"14\" x2=\"200\" y2=\"0\"/>"),
            QStringLiteral("<g font-family=\"Arial\" font-size=\"20\"><text fill=\"black\" x=\"368\" y=\"207\" "
                           "transform=\"rotate(90 374 200)\">0</text>"),
            // 90 upright at the top, 180 turned the other way at the left.
            QStringLiteral("<text fill=\"black\" x=\"188\" y=\"33\" transform=\"rotate(0 200 26)\">90</text>"),
            QStringLiteral("<text fill=\"black\" x=\"8\" y=\"207\" transform=\"rotate(-90 26 200)\">180</text>"),
            QStringLiteral("<g font-size=\"17\" fill=\"rgb(220,220,220)\" stroke=\"rgb(220,220,220)\">"
                           "<text fill=\"black\" x=\"338\" y=\"206\" transform=\"rotate(90 353 200)\">180</text>"),
            QStringLiteral("<text fill=\"black\" x=\"190\" y=\"53\" transform=\"rotate(0 200 47)\">90</text>"),
            QStringLiteral("<text fill=\"black\" x=\"42\" y=\"206\" transform=\"rotate(-90 47 200)\">0</text>"
                           "</g></g></svg>")};
        for (const QString &part : parts)
            QVERIFY2(svg.contains(part), qPrintable(part + QStringLiteral("\nin\n") + svg));
        QVERIFY(svg.endsWith(QStringLiteral("</g></g></svg>")));
        // The turning point is the centre of the half disc, the vertex of the measured angle. The
        // item's transform origin must agree with it, or a turn would shift the vertex.
        QCOMPARE(protractor.rotationCentre(), QPointF(200, 200));
        QCOMPARE(protractor.transformOriginPoint(), QPointF(200, 200));
        // The square is centred at (200, 239), in the gap of the middle line between y = 224 and y
        // = 254.
        QCOMPARE(protractor.closeSquare(), QRectF(187, 226, 26, 26));
        QCOMPARE(protractor.boundingRect().size(), QSizeF(401, 261));
    }

    // Painted and turning are separate properties. The window, at distance 80 from the centre, is
    // neither; a lower corner is both; the point at x = -10 is off the drawing but still turns it.
    void protractorPresses_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<bool>("turns");
        QTest::newRow("the window") << QPointF(200, 120) << false << false;
        QTest::newRow("the body") << QPointF(200, 30) << true << false;
        QTest::newRow("the base strip") << QPointF(100, 240) << true << false;
        QTest::newRow("left corner by its arrow") << QPointF(8, 252) << true << true;
        QTest::newRow("right corner by its arrow") << QPointF(392, 252) << true << true;
        QTest::newRow("the grip beside the protractor") << QPointF(-10, 252) << false << true;
        QTest::newRow("outside the half disc") << QPointF(10, 20) << false << false;
    }

    // Presses on painted pixels belong to it; in the window or beside it
    // they reach the page; a lower corner turns it.
    void protractorPresses()
    {
        QFETCH(QPointF, at);
        QFETCH(bool, opaque);
        QFETCH(bool, turns);
        vq::Protractor protractor(view, scene);
        QCOMPARE(vq::svgItemOpaqueAt(&protractor, at), opaque);
        QCOMPARE(protractor.isOnRotationGrip(at), turns);
        // A press is taken when either property holds. Testing the paint alone would lose the grip
        // beside the protractor.
        QCOMPARE(protractor.takesPressAt(at), opaque || turns);
    }

    // Opened to a radius in a direction, the pencil lies there from the
    // needle: closed at 4.5 item units or less, at 120 degrees with longer
    // legs when the legs cannot reach it otherwise. The drawing hangs below
    // its top-left corner with the needle tip, its turning point, at the
    // bottom.
    void compassOpening_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("reach");
        QTest::addColumn<bool>("longerLegs");
        // A radius of 3 is below the smallest opening, so the pencil lies 4.5 from the needle.
        QTest::newRow("closed") << 30.0 << 3.0 << 1.0 << 4.5 << false;
        QTest::newRow("100 at 30 degrees") << 30.0 << 100.0 << 1.0 << 100.0 << false;
        // The radius is a length in the scene: at zoom 2 the reported distance is still 100, which
        // is 50 item units.
        QTest::newRow("100 downwards on a wide page") << -90.0 << 100.0 << 2.0 << 100.0 << false;
        // Two equal legs of 210.5 + 131 = 341.5 span about 591 when opened to 120 degrees, so 800
        // can be reached only with longer legs.
        QTest::newRow("wider than 120 degrees reach") << 150.0 << 800.0 << 1.0 << 800.0 << true;
    }

    // Opens the compass and reads the result back with state(), then compares the drawing with it.
    void compassOpening()
    {
        QFETCH(double, angle);
        QFETCH(double, radius);
        QFETCH(double, zoom);
        QFETCH(double, reach);
        QFETCH(bool, longerLegs);
        vq::Compass compass(nullptr);
        // The zoom is set before opening, because radius and leg length in the scene are converted
        // to item units with it.
        compass.setTransform(QTransform::fromScale(zoom, zoom));
        compass.setPos(300, 400);
        compass.openWithDefaultLegs(angle, radius);
        QPointF pivot;
        double direction = 0, distance = 0, legLength = 0;
        // Fills all four variables: the needle's place, the direction, the distance to the pencil
        // and the leg length, with lengths in scene units.
        compass.state(pivot, direction, distance, legLength);
        const double arm = compass.legExtension();
        // A leg is 210.5 plus its extension, times the zoom. With the default extension of 131
        // that is 341.5 at zoom 1 and 683 at zoom 2.
        QCOMPARE(legLength, (210.5 + arm) * zoom);
        QVERIFY2(std::fabs(distance - reach) < 1e-6, qPrintable(QString::number(distance)));
        // The remainder maps the difference into -180 to 180, so a direction reported as 270
        // counts as the requested -90.
        const double turn = std::remainder(direction - angle, 360.0);
        QVERIFY2(std::fabs(turn) < 1e-6, qPrintable(QString::number(direction)));
        QCOMPARE(arm > 131, longerLegs);
        // Together with the line above this fixes the extension at exactly 131 in the rows without
        // longer legs.
        QVERIFY(arm >= 131);

        // The drawing: valid, wholly right of and below the item's corner,
        // the needle tip at its bottom, the hinge disc painted.
        QSvgRenderer drawing(compass.svgDocument());
        QVERIFY(drawing.isValid());
        const QRectF box = compass.boundingRect();
        QCOMPARE(box.topLeft(), QPointF(0, 0));
        // The needle tip is the transform origin, so turning the compass leaves the needle in its
        // place.
        QCOMPARE(compass.transformOriginPoint(), compass.needleTip());
        QVERIFY2(std::fabs(compass.needleTip().y() - box.height()) < 1,
                 qPrintable(QStringLiteral("the needle at %1, the drawing %2 high")
                                .arg(compass.needleTip().y())
                                .arg(box.height())));
        QCOMPARE(pivot, compass.mapToScene(compass.needleTip()));
        QVERIFY(vq::svgItemOpaqueAt(&compass, compass.needleTip() + QPointF(0, -50)));
    }

    // A new leg length keeps the needle in place and the pencil where it
    // was; no leg is shorter than 210.5.
    void compassArmLength_data()
    {
        // The length is a scene length, divided by the zoom before the fixed 210.5 is taken off:
        // 255 leaves 44.5, and 600 at zoom 2 leaves 300 - 210.5 = 89.5. 100 would leave less than
        // nothing and is raised to 0.
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("arm");
        QTest::newRow("255") << 255.0 << 1.0 << 44.5;
        QTest::newRow("600 on a wide page") << 600.0 << 2.0 << 89.5;
        QTest::newRow("below the shortest") << 100.0 << 1.0 << 0.0;
    }

    // Records needle, direction and distance before the change and compares them afterwards. The
    // angle between the legs has to change to make up for the new length.
    void compassArmLength()
    {
        QFETCH(double, length);
        QFETCH(double, zoom);
        QFETCH(double, arm);
        vq::Compass compass(nullptr);
        compass.setTransform(QTransform::fromScale(zoom, zoom));
        compass.openWithDefaultLegs(40, 120);
        compass.setPos(200, 100);
        QPointF pivot, afterPivot;
        double angle = 0, distance = 0, fourth = 0;
        // Taken after setPos(), so that the needle's place includes the position. The fourth value
        // is the leg length, which is not compared here.
        compass.state(pivot, angle, distance, fourth);
        compass.setLength(length);
        double afterAngle = 0, afterDistance = 0;
        compass.state(afterPivot, afterAngle, afterDistance, fourth);
        // The extension may lie below 131 here: that value is the default when opening, not a
        // lower limit for setLength().
        QCOMPARE(compass.legExtension(), arm);
        QVERIFY2(QLineF(pivot, afterPivot).length() < 1e-6,
                 qPrintable(QStringLiteral("the needle at (%1, %2)").arg(afterPivot.x()).arg(afterPivot.y())));
        QVERIFY2(std::fabs(afterDistance - distance) < 1e-6, qPrintable(QString::number(afterDistance)));
        QVERIFY2(std::fabs(std::remainder(afterAngle - angle, 360.0)) < 1e-6, qPrintable(QString::number(afterAngle)));
    }

    // A triangle of size s is 2s wide and s high. Size 350 has the turning point at x = 50, size
    // 100 at 25 and size 50 at 12.5, so the start of the scale moves in as the triangle shrinks.
    void triangleDocument_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QPointF>("centre");
        // The long side lies on top from x = 0 to 700 and the right angle points down at (350,
        // 350), so both short sides slope at 45 degrees.
        QTest::newRow("largest")
            << 350.0
            << QStringList{QStringLiteral("<?xml version=\"1.0\"?><svg width=\"700\" height=\"350\" "),
                           QStringLiteral("<path d=\"M0 0 H700 L350 350Z M"),
                           QStringLiteral(" H303.5 S318 64 318 78.5 V"),
                           QStringLiteral("fill-rule=\"evenodd\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>"
                                          "<line x1=\"50\" y1=\"0\" x2=\"50\" y2=\"20\"/>"),
                           QStringLiteral("<g font-family=\"Arial\" font-size=\"20\"><text x=\"44\" y=\"34\">0</text>")}
            << QPointF(50, 0);
        // Against the largest triangle the offset, tick length, font and label position are all
        // halved: 50 to 25, 20 to 10, 20 to 10, and (44, 34) to (22, 17).
        QTest::newRow("size 100: the scale shrinks with it")
            << 100.0
            << QStringList{QStringLiteral("<svg width=\"200\" height=\"100\" "),
                           QStringLiteral("<line x1=\"25\" y1=\"0\" x2=\"25\" y2=\"10\"/>"),
                           QStringLiteral("<g font-family=\"Arial\" font-size=\"10\"><text x=\"22\" y=\"17\">0</text>")}
            << QPointF(25, 0);
        QTest::newRow("below 50 is 50") << 10.0 << QStringList{QStringLiteral("<svg width=\"100\" height=\"50\" ")}
                                        << QPointF(12.5, 0);
        QTest::newRow("above 350 is 350") << 900.0 << QStringList{QStringLiteral("<svg width=\"700\" height=\"350\" ")}
                                          << QPointF(50, 0);
    }

    // The size is set after construction, so the test also covers redrawing. The document and the
    // turning point must both follow the limited size, not the requested one.
    void triangleDocument()
    {
        QFETCH(double, size);
        QFETCH(QStringList, contains);
        QFETCH(QPointF, centre);
        vq::TrigRuler triangle(view, scene, 3.78, 1.0);
        triangle.setSize(size);
        const QString svg = QString::fromUtf8(triangle.svgDocument());
        for (const QString &part : contains)
            QVERIFY2(svg.contains(part), qPrintable(part + QStringLiteral("\nin\n") + svg));
        QVERIFY2(svg.endsWith(QStringLiteral("</svg>")), qPrintable(svg));
        QCOMPARE(triangle.rotationCentre(), centre);
    }

    // The points belong to a triangle of size 350. On the middle line y = 330 is on the resize
    // grip and y = 318 is not, so the grip begins between them. (20, 300) lies inside the bounding
    // rectangle, but at that height the triangle reaches only from x = 300 to 400.
    void triangleGrips_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("inShape");
        QTest::newRow("right-angle corner") << QPointF(350, 330) << true << false << false << true;
        QTest::newRow("just above the resize mark") << QPointF(350, 318) << false << false << false << true;
        QTest::newRow("rotation arrow") << QPointF(584.5, 63) << false << true << false << true;
        QTest::newRow("close cross") << QPointF(350, 280) << false << false << true << true;
        QTest::newRow("transparent corner beside it") << QPointF(20, 300) << false << false << false << false;
    }

    void triangleGrips()
    {
        QFETCH(QPointF, at);
        QFETCH(bool, resize);
        QFETCH(bool, rotate);
        QFETCH(bool, close);
        QFETCH(bool, inShape);
        vq::TrigRuler triangle(view, scene, 3.78, 1.0);
        QCOMPARE(triangle.isOnResizeGrip(at), resize);
        QCOMPARE(triangle.isOnRotationGrip(at), rotate);
        QCOMPARE(triangle.closeSquare().contains(at), close);
        // The shape has to be the triangle and not its bounding rectangle, or the empty corners
        // would take presses meant for the page.
        QCOMPARE(triangle.shape().contains(at), inShape);
    }

    // Dragging the corner down or up changes the size by the same amount, from 350: -100 gives
    // 250, and -500 and +80 end at the limits of 50 and 350.
    void triangleResizeKeepsTheTopMiddle_data()
    {
        QTest::addColumn<double>("by");
        QTest::addColumn<double>("size");
        QTest::newRow("smaller") << -100.0 << 250.0;
        QTest::newRow("not below 50") << -500.0 << 50.0;
        QTest::newRow("not above 350") << 80.0 << 350.0;
    }

    // The top middle is at item x = size, so it shifts within the item when the size changes. To
    // keep it still on the page, the item itself has to be moved during the drag.
    void triangleResizeKeepsTheTopMiddle()
    {
        QFETCH(double, by);
        QFETCH(double, size);
        vq::TrigRuler triangle(view, scene, 3.78, 1.0);
        triangle.setPos(100, 100);
        // With the item at (100, 100) this is the scene point (450, 100).
        const QPointF topMiddle = triangle.mapToScene(QPointF(350, 0));
        const QPointF corner(350, 340);
        sendMouse(scene, &triangle, QEvent::GraphicsSceneMousePress, corner, corner);
        sendMouse(scene, &triangle, QEvent::GraphicsSceneMouseMove, corner + QPointF(0, by), corner);
        sendMouse(scene, &triangle, QEvent::GraphicsSceneMouseRelease, corner + QPointF(0, by), corner + QPointF(0, by));
        QCOMPARE(triangle.size(), size);
        // At size 250 the top middle is the item point (250, 0). It maps to (450, 100) again only
        // if the item has moved from x = 100 to x = 200.
        const QPointF after = triangle.mapToScene(QPointF(size, 0));
        QVERIFY2(QLineF(after, topMiddle).length() < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
        // The document must be redrawn as well: a size of 250 gives a width of 500.
        QVERIFY2(QString::fromUtf8(triangle.svgDocument()).contains(QStringLiteral("<svg width=\"%1\"").arg(2 * size)),
                 qPrintable(QString::fromUtf8(triangle.svgDocument()).left(120)));
    }
};

QTEST_MAIN(TestRulerStrip)
#include "tst_rulerstrip.moc"
