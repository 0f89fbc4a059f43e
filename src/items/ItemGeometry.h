#ifndef VQ_ITEMGEOMETRY_H
#define VQ_ITEMGEOMETRY_H

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

class QGraphicsItem;

namespace vq {

// A page item is stored as an unrotated box (its row's left, top, width,
// height) plus an angle; on the scene it turns about the centre of its
// bounding rectangle. Reference points of the box: 0 top-left, 1 top-middle,
// 2 top-right, 3 middle-left, 4 centre, 5 middle-right, 6 bottom-left,
// 7 bottom-middle, 8 bottom-right; 9 and anything else act as 4.

// Places and turns a page item (GraphicsFileItem) so that its unrotated box
// shows turned by the angle (degrees) about the reference point. Other items
// and null are ignored.
void rotateItemAtRefPoint(QGraphicsItem *item, int refPoint, double angle);
// Turns an item about the centre of its bounding rectangle; an item inside a
// group keeps its centre where it is in the group.
void setItemRotation(QGraphicsItem *item, double angle);
void centerTransformOrigin(QGraphicsItem *item);
// Changes the transform origin without moving the item on the scene.
void setTransformOriginKeepPos(QGraphicsItem *item, const QPointF &origin);

// Scene position of the item's origin with the item turned back to angle 0
// about its bounding-rectangle centre.
QPointF unrotatedPos(const QGraphicsItem *item);
// Scene position of the bounding rectangle's top-left corner in that state.
QPointF unrotatedSceneTopLeft(const QGraphicsItem *item);
// The bounding rectangle's width and height measured on the scene along the
// item's own axes.
QSizeF sceneAxisSize(const QGraphicsItem *item);
QRectF unrotatedSceneRect(const QGraphicsItem *item);

// The box around a group's children, in group coordinates (empty when it has
// none), and the same moved by the group's position.
QRectF childrenFrameRect(const QGraphicsItem *group);
QRectF childrenFrameSceneRect(const QGraphicsItem *group);

// Integer end vector of a line, never (0, 0) unless the input is exactly so.
void roundLineVector(double dx, double dy, int &x, int &y);
QPoint floorPoint(double x, double y);
// Smallest QRect containing the rectangle.
QRect alignedRect(const QRectF &rect);
void translatePolygon(QPolygonF &polygon, double dx, double dy);
// Rounds half away from zero, but gives 1 (or -1) where that would make a
// positive (or negative) value 0; 0 stays 0.
int roundNonZero(double value);
// Six-point outline of a line drawn with a square pen of the given width.
QPolygonF thickLineOutline(double x1, double y1, double x2, double y2, double width,
                           QPointF &corner1, QPointF &corner2);

// 0-100: the share of the smaller of two items that the other covers, from
// the main window's page scene or, for an item not shown, from its row.
int itemOverlapPercent(int idA, int idB);

// The zoom factor snapped to a whole number or to one over a whole number
// when within 0.1 of it.
double snapScale(double scale);

// Largest rectangle of the area that meets none of the obstacles, scored by
// min(width, height * ratio); the preferred result is the best one that meets
// the preferred area. Results start as null rectangles with score 0.
void findFreeRect(QRect &best, double &bestScore, QRect &bestPreferred,
                  double &bestPreferredScore, const QRect &preferredArea, const QRect &area,
                  double ratio, const QList<QRect> &obstacles);

} // namespace vq

#endif
