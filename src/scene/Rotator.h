#ifndef VQ_ROTATOR_H
#define VQ_ROTATOR_H

#include <QColor>
#include <QList>

class QCursor;
class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsPolygonItem;
class QGraphicsSceneMouseEvent;
class QObject;
class QTransform;

namespace vq {

class ArcItem;
class GraphicsFileItem;
class MainWindow;
class PolyLineItem;
class TransformHandles;
class VarnelFile;

// The rotation tool of an item's handles, owned by its holder. In frame mode
// it puts four corner brackets (eight bars) just outside the item's unturned
// box, turned with the item; in geometry mode invisible round grips sit on
// the item's geometry (line ends, ellipse points, arc ends, vertices).
// Dragging a grip turns the item about its pivot; the release settles the
// angle in whole degrees and writes it and the position to the open title.
class Rotator
{
public:
    Rotator(TransformHandles *holder, const QColor &gripColour, QObject *hoverTarget);
    ~Rotator();

    // Chooses the mode, makes the grips when needed and places them for the
    // item's geometry and the zoom of the views.
    void update(const QTransform &zoom, const QTransform &inverseZoom);
    void addGripsToScene();
    void clearGrips();

    void hoverEntered();
    void hoverLeft();

    // The turn by the user, called by the grips.
    void press(int gripIndex);
    void drag(QGraphicsItem *grip, QGraphicsSceneMouseEvent *event);
    void release();
    // Turns the item, or the members of a group, to the angle (degrees, as
    // QGraphicsItem rotations); eachOnOwnCentre turns group members about
    // their own centres.
    void rotateTo(bool eachOnOwnCentre, double angle);
    // Sets the angle of an ItemGroup from code (nothing for other items).
    void rotate(bool noSave, double angle);
    // Settles one turned item: a line takes its rotation into its points,
    // another page item a whole angle, written with its position through the
    // title (none: the item and its row copy only). Returns the rotation the
    // item should take (0 for lines and items that are no page items).
    int applyRotation(VarnelFile *title, QGraphicsItem *item);

    // Shared by every grip; made by the first rotator.
    static QCursor *resetCursor;

    TransformHandles *holder() const { return owner; }
    QGraphicsItem *item() const { return turnedItem; }
    GraphicsFileItem *fileItem() const { return file; }
    QColor gripColour() const { return colour; }
    QObject *hoverTarget() const { return target; }
    QList<QGraphicsItem *> grips() const { return gripList; }
    bool isGeometryMode() const { return geometryMode; }
    bool isDragging() const { return dragging; }

private:
    friend class RotatorRack;
    friend class RotatorRoundRack;

    // A grip deleted by its scene (a page being cleared) leaves the list.
    void forgetGrip(QGraphicsItem *grip);
    void placeGeometryGrips();
    void placeFrameGrips();
    void addRoundGrips(int count, int firstIndex, int indexStep);
    void recordGroupStart();
    void finishGroupMembers(VarnelFile *title);
    void showAngle(double angle);

    TransformHandles *owner = nullptr;
    QColor colour;
    QObject *target = nullptr;
    QGraphicsItem *turnedItem = nullptr;
    GraphicsFileItem *file = nullptr;
    QGraphicsLineItem *line = nullptr;
    QGraphicsEllipseItem *ellipse = nullptr;
    QGraphicsPolygonItem *polygon = nullptr;
    PolyLineItem *polyline = nullptr;
    ArcItem *arc = nullptr;
    QGraphicsItem *vertexSource = nullptr;
    QGraphicsItemGroup *group = nullptr;
    MainWindow *window = nullptr;
    QList<QGraphicsItem *> gripList;
    bool geometryMode = false;
    double running = 0;
    int ctrlState = -1;
    double groupBaseAngle = 0;
    double lastGroupAngle = 0;
    bool dragging = false;

    Rotator(const Rotator &) = delete;
    Rotator &operator=(const Rotator &) = delete;
};

} // namespace vq

#endif
