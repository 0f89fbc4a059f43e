#ifndef VQ_COMPASS_H
#define VQ_COMPASS_H

#include "tools/InstrumentGeometry.h"
#include "tools/InstrumentHitCache.h"

#include <QGraphicsSvgItem>
#include <QPointF>
#include <QRectF>

class QGraphicsPathItem;
class QGraphicsView;
class QSvgRenderer;

namespace vq {

class MainWindow;

// The drawing compass of the page ("Kružítko"): a needle leg and a pencil
// leg hanging from a hinge disc under a head, drawn from SVG that the
// compass builds for its opening and leg length. The needle tip is the
// transform origin point: the compass turns about it, and it is the point
// that scripts place. The page scene shows it twice the size on pages 1600
// wide or more.
//
// It is dragged by five places: the hinge disc and the lower head lengthen
// or shorten the legs, the pencil leg's grip band and pencil open it, the
// rest of the body moves it, the lower hole turns it about the needle
// drawing an arc, which becomes an arc item of the page, and the upper hole
// (with the cross) turns it without drawing. A click on the top of the head
// closes it.
class Compass : public QGraphicsSvgItem
{
public:
    enum DragMode { TurnMode = -2, DrawMode = -1, MoveMode = 0, OpenMode = 1, LengthMode = 2 };

    explicit Compass(MainWindow *mainWindow);
    ~Compass() override;

    // Opens towards the direction (degrees, clockwise on the screen) to the
    // radius in scene units; the legs only grow when 120 degrees do not
    // reach. The item is not moved.
    void setOpening(double direction, double radius);
    // The legs back at their first length, then opened so that the pencil
    // lies radius scene units from the needle in the direction angle
    // (degrees counter-clockwise). The item is not moved.
    void openWithDefaultLegs(double angle, double radius);
    // Legs of the length in scene units (never below the shortest); the
    // opening's direction and radius are kept and the needle stays in place.
    void setLength(double length);
    // Legs of the length, opened to the radius in the angle (degrees
    // counter-clockwise), the needle tip at the scene point.
    void place(double x, double y, double angle, double radius, double length);
    // The needle's scene point, 360 minus the screen direction from the
    // needle to the pencil, their distance and the leg length, all in scene
    // units.
    void state(QPointF &needle, double &angle, double &radius, double &legLength) const;
    double legLengthInScene() const;

    // Every one of the outlines lies wholly outside the rectangle.
    bool isOutOfView(const QRectF &inner);
    // The move cut back so that the compass keeps touching the rectangle.
    QPointF clipMove(const QPointF &move, const QRectF &inner);

    // Whether a press at the item point belongs to the compass: the hinge
    // disc, the two holes and every painted pixel.
    bool takesPressAt(const QPointF &point);
    // Whether the compass paints a pixel at the item point, read from its
    // kept picture (made again after its drawing changed).
    bool isOpaqueAt(const QPointF &point);

    // The drawing for the current opening and leg length.
    QByteArray svgDocument() const { return svgText; }
    QPointF needleTip() const { return QPointF(hingeX - 2, hingeY + legLength()); }
    QPointF pencilTip() const { return pencilPoint(2.5, legLength()); }
    QPointF hinge() const { return QPointF(hingeX, hingeY); }
    QPointF upperHoleCentre() const { return pencilPoint(11, legLength() - 128); }
    QPointF lowerHoleCentre() const { return pencilPoint(11, legLength() - 32); }
    // The point u units up the head axis from the hinge.
    QPointF headAxisPoint(double u) const { return headPoint(0, -u); }
    // The middle of the cross on the head that closes the compass.
    QPointF closeMarkCentre() const { return headAxisPoint(34.5); }
    // The smallest distance of the pencil from the needle (item units): the
    // legs are closed.
    static constexpr double closedRadius = 4.5;
    double opening() const { return theta; }
    double legExtension() const { return extension; }
    double legLength() const { return 210.5 + extension; }
    int dragMode() const { return mode; }
    double sweep() const { return sweepDegrees; }
    QGraphicsPathItem *arcPreview() const { return preview; }
    // Renderers alive in the process; each compass holds exactly one.
    static int rendererCount();

    // The leg length at which an opening of 120 degrees reaches the radius b
    // (item units).
    static double legForRadiusAtFullOpening(double b);

    // Set while a drag is in progress; the page scene reads it.
    bool manipulating = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // Leaving its scene ends a drag: the arc preview goes with it (the scene
    // would delete it with the page) and the release never comes.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    struct Opening {
        bool valid = false;
        double theta = 0;
        double change = 0;
    };

    void rebuildSvg();
    void rebuildKeepingNeedle();
    void setManipulating(bool on);
    double ownScale() const;
    QPointF pencilPoint(double x, double y) const;
    QPointF headPoint(double x, double y) const;
    QGraphicsView *pageView() const;
    bool viewArea(QRectF &inner) const;
    void mapOutline(const InstrumentOutline &outline) const;
    QPointF sceneNeedle() const { return mapToScene(needleTip()); }
    QPointF scenePencil() const { return mapToScene(pencilTip()); }

    void setGrabPoint(const QPointF &p);
    Opening openingForPoint(const QPointF &q) const;
    void openTowards(const QPointF &q, double rotationBefore);
    void applyLegLength();

    void turnStep(const QPointF &pointer, const QRectF *inner);
    bool reduceTurn(double old, double change, const QRectF &inner);
    void updateArcPreview();
    void moveStep(const QPointF &pointer, const QRectF *inner);
    void openStep(const QPointF &pointer, const QPointF &previous, const QRectF *inner);
    void lengthStep(const QPointF &pointer, const QRectF *inner);
    // The pencil was no further from the needle than closed legs put it.
    bool legsClosedAtPress() const;
    void finishArc();
    // True when an open drag's pencil or a move's needle landed on a point.
    bool snapAfterDrag();
    void swingCloseMarkIntoReach();

    MainWindow *window = nullptr;
    QSvgRenderer *renderer = nullptr;
    QByteArray svgText;
    InstrumentHitCache hitCache;

    double extension = 131;
    double theta = 0;
    double hingeX = 22;
    double hingeY = 44.5;
    double svgWidth = 0;
    bool moved = false;
    int mode = LengthMode;

    QPointF needleAtPress;
    double needleHinge = 0;
    double needleHinge2 = 0;
    double pressLeg = 0;
    double grabDistance = 0;
    double grabDistance2 = 0;
    double needleOffsetAngle = 0;
    double grabAngle = 0;
    double pencilDirectionAtPress = 0;
    double radiusAtPress = 0;
    QRectF arcRect;
    QGraphicsPathItem *preview = nullptr;
    double sweepDegrees = 0;
    double footDistance = 0;
    double footRest = 0;
    double footSquareLess4 = 0;
    double smallestAltitude = 0;
    double shortestLeg = 210.5;
    QPointF lengthReference;
    QPointF lengthAxis;
    QPointF moveOffset;
    QPointF pressPos;
    double rotationOffset = 0;

    InstrumentVertex needlePoint[3];
    InstrumentVertex needleLeg[4];
    InstrumentVertex pencilLeg[4];
    InstrumentOutline outlineA;
    InstrumentOutline outlineB;
    InstrumentOutline outlineC;
};

} // namespace vq

#endif
