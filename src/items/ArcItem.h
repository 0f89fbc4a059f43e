#ifndef VQ_ARCITEM_H
#define VQ_ARCITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A circular arc (type "arc"): the row's left and top are the centre, its
// region "radius;start;span" the circle and the part of it drawn.
class ArcItem : public GraphicsFileItemGI
{
public:
    ArcItem(QGraphicsView *view, const FileItem &row);
    ~ArcItem() override;

    // Reads "radius;start;span" (empty parts kept); all three 0 unless the
    // first three parts are numbers.
    static void parseArcRegion(const QString &region, double &radius, double &start,
                               double &span);

    // --- geometry of the resize handles (ArcItemGeometry.cpp)
    // The region text "radius;start;span".
    static QString arcText(double radius, double start, double span);
    void angles(double &start, double &span) const;
    void setAngles(double start, double span);
    // The radius, at least 0.1.
    void setRadius(double r);
    void scaleRadius(double factor);
    // The arc's rectangle moved by the item's position, or scene position.
    QRectF arcRect() const;
    QRectF sceneArcRect() const;
    // Start and end point around the centre, in item coordinates (y up).
    void endPoints(QPointF &start, QPointF &end) const;
    // Writes the geometry as the row's region and saves it when it changed.
    void storeArc();

    double radius = 0;
    double startAngle = 0;
    double spanAngle = 0;
};

} // namespace vq

#endif
