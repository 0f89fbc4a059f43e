#ifndef VQ_PATHITEM_H
#define VQ_PATHITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/ShapeItem.h"

#include <QPointF>
#include <QRectF>

namespace vq {

// A free curve (type "polyline" whose script begins "##PATH##"): one cubic
// Bezier segment from the item's position through two control points to an
// end point. The script holds the points relative to the start:
// "##PATH##x,y#x,y#x,y#". The end and control points are dragged by their
// handles; every finished drag is saved by the item's own release.
class PathItem : public PageShapeSlots, public ShapeItem<AntialiasPath>
{
    Q_OBJECT

public:
    PathItem(QGraphicsView *view, const FileItem &row);
    ~PathItem() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void postprocess() override;
    void fillAt(const QColor &color, double x, double y) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    // The curve text of three points, each number as QString::number writes
    // it (six significant digits).
    static QString pathText(const QPointF &c1, const QPointF &c2, const QPointF &end);
    // Reads the points out of a curve text; a bad piece stops the reading
    // (false), the points read before it stay; a further pair replaces the
    // end point.
    static bool parsePathText(const QString &text, QPointF &c1, QPointF &c2, QPointF &end);

    void setStartPoint(const QPointF &point);
    void setControlPoint1(const QPointF &point);
    void setControlPoint2(const QPointF &point);
    void setEndPoint(const QPointF &point);
    void setHandleSizes();
    void rebuildPath();
    void setDragMode(int mode) { dragMode = mode; }
    int currentDragMode() const { return dragMode; }
    void dragEndTo(double x, double y);

    QPainterPath curvePath() const { return path(); }
    QPointF startPoint() const { return start; }
    QPointF controlPoint1() const { return control1; }
    QPointF controlPoint2() const { return control2; }
    QPointF endPoint() const { return end; }

    static void editPropFor(FileItem &row, PathItem *item);
    static void applyRow(const FileItem &row, PathItem *item, bool save);

public slots:
    void editProp();

protected:
    // The curve's own menu opens only through buildContextMenu (the page
    // scene's way); the event itself goes to the Qt item.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    // The curve's changes are the Qt item's alone: no movement limits, and
    // nothing is told of them.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // The curve's own press, move and release: the press picks the handle to
    // drag, the move drags it and the release saves the curve.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Reads the row copy's script into the points and redraws.
    void takePointsFromScript();

    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;
    QRectF startHandle;
    QRectF endHandle;
    QRectF control1Handle;
    QRectF control2Handle;
    int dragMode = 0;
    bool moved = false;
};

} // namespace vq

#endif
