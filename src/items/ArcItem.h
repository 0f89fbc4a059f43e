#ifndef VQ_ARCITEM_H
#define VQ_ARCITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/RowShapeItem.h"

class QGraphicsPixmapItem;

namespace vq {

// A circular arc (type "arc"): the row's left and top are the centre, its
// region "radius;start;span" the circle and the part of it drawn (degrees,
// counterclockwise on the page). The members hold the geometry once the row
// is read; storeArc and applyRow write it back.
class ArcItem : public PageShapeSlots, public RowShapeItem<AntialiasPath, ArcItem>
{
    Q_OBJECT

public:
    ArcItem(QGraphicsView *view, const FileItem &row);
    ~ArcItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void postprocess() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // Reads "radius;start;span" (empty parts kept); all three 0 unless the
    // first three parts are numbers.
    static void parseArcRegion(const QString &region, double &radius, double &start,
                               double &span);

    static void editPropFor(FileItem &row, ArcItem *item);
    static void applyRow(const FileItem &row, ArcItem *item, bool save);

    // --- geometry (ArcItemGeometry.cpp)
    // The region text "radius;start;span".
    static QString arcText(double radius, double start, double span);
    void angles(double &start, double &span) const;
    // Both taken as given, without clamping.
    void setAngles(double start, double span);
    // The radius, at least 0.1.
    void setRadius(double r);
    void scaleRadius(double factor);
    void rebuildPath();
    // Start and end point around the centre, in item coordinates.
    void endPoints(QPointF &start, QPointF &end) const;
    QPointF sceneStartPoint() const;
    QPointF sceneEndPoint() const;
    // The arc's extent as it lies on the page (turned), around the centre;
    // moved by the item's position, or scene position.
    QRectF localArcRect() const;
    QRectF arcRect() const;
    QRectF sceneArcRect() const;
    // Pulls the centre or an end, whichever is nearest, onto a snap point.
    void snapEnds();
    // Writes the geometry as the row's region and saves it when it changed.
    void storeArc();
    void createMeasureLabels();

    double radius = 0;
    double startAngle = 0;
    double spanAngle = 0;

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void editItemRestrSlot();

protected:
    // Stores the rounded size of the drawn extent in the row copy and
    // returns its top-left corner (the offset of the movement limits).
    QPointF noteLimitExtent() override;
    // A dropped arc snaps by snapEnds.
    void snapMovedShape() override;

private:
    void deleteMeasureLabels();

    QGraphicsPixmapItem *lengthLabel = nullptr;
    QGraphicsPixmapItem *radiusLabel = nullptr;
};

} // namespace vq

#endif
