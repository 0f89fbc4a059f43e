/*
 * Relates the stored, unrotated box of a page item to the place where it shows on the scene, and
 * supplies the rounding, outline and overlap sums around that. Changes that must not move an item
 * map one point before and after and add the difference to its position. Reading back an unrotated
 * place instead applies the opposite rotation in item coordinates before mapping to the scene.
 */
#include "items/ItemGeometry.h"

#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "util/LargestFreeRect.h"

#include <QGraphicsItem>

#include <climits>
#include <cmath>

namespace vq {

namespace {

constexpr double geometryDegToRad = 0.01745329251993889;

// Truncates towards zero; NaN gives 0 and values beyond int saturate.
int geometryTruncToInt(double v)
{
    // NaN fails both range tests below, and converting it to int is undefined, so it goes first.
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

// Truncates the offset of a rotation towards zero. An offset that is a whole
// number but for rounding noise of the trigonometry (49.99999999998 for 50 at
// 90 degrees) counts as that number, so that quarter and half turns do not
// put the item one unit off.
int geometryTruncOffset(double v)
{
    const double nearest = std::round(v);
    // The tolerance grows with the value above 1: 49.9999999999 becomes 50, while 49.9 is
    // truncated to 49.
    if (std::fabs(v - nearest) <= 1e-9 * qMax(1.0, std::fabs(v)))
        return geometryTruncToInt(nearest);
    return geometryTruncToInt(v);
}

int geometryFloorToInt(double v)
{
    return geometryTruncToInt(std::floor(v));
}

int geometryCeilToInt(double v)
{
    return geometryTruncToInt(std::ceil(v));
}

// R(phi) v as QGraphicsItem::setRotation applies it (y pointing down).
QPointF geometryRotated(const QPointF &v, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

// A box corner in polar form (sx r cos a, sy r sin a) with a = asin((h / 2) / r).
QPointF geometryCornerOffset(double r, int h, int sx, int sy)
{
    if (!(r > 0.0))
        return QPointF(0.0, 0.0);
    // For thin boxes the corner radius made of integer halves can be shorter
    // than h / 2; asin is then taken at the nearest defined value.
    const double sine = qBound(-1.0, (h / 2.0) / r, 1.0);
    // A 1 by 5 box has integer halves 0 and 2, so r is 2 and 2.5 / 2 = 1.25 is cut to 1: the
    // corner lies straight above or below the centre.
    const double a = std::asin(sine);
    return QPointF(sx * r * std::cos(a), sy * r * std::sin(a));
}

double geometryArea(const QRectF &rect)
{
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0))
        return 0.0;
    return rect.width() * rect.height();
}

// An item on the scene counts with the upright box around its turned shape; the fallback from the
// row ignores any angle.
QRectF geometryOverlapRect(int id, const QGraphicsScene *scene)
{
    if (scene) {
        if (const QGraphicsItem *item = FreeHandScene::getItemById(scene, id))
            return item->sceneBoundingRect();
    }
    const FileItem row = VarnelFile::getItem(id);
    return QRectF(row.left, row.top, row.width, row.height);
}

} // namespace

// The item turns about its centre, so a point at offset v from it would go to R v; shifting by v -
// R v brings it back. For a 100 by 50 box, point 5 and 90 degrees, v is (50, 0), R v is (0, 50)
// and the shift is (50, -50).
void rotateItemAtRefPoint(QGraphicsItem *item, int refPoint, double angle)
{
    if (!item)
        return;
    const GraphicsFileItem *fileItem = dynamic_cast<const GraphicsFileItem *>(item);
    if (!fileItem)
        return;
    const int w = fileItem->width;
    const int h = fileItem->height;
    const double halfDiagonal = std::sqrt(double(w) * w + double(h) * h) / 2.0;
    const double halvesRadius = std::hypot(double(w / 2), double(h / 2));
    QPointF v(0.0, 0.0);
    switch (refPoint) {
    case 0: v = geometryCornerOffset(halfDiagonal, h, -1, -1); break;
    case 1: v = QPointF(0, -(h / 2)); break;
    case 2: v = geometryCornerOffset(halvesRadius, h, 1, -1); break;
    case 3: v = QPointF(-(w / 2), 0); break;
    case 5: v = QPointF(w / 2, 0); break;
    case 6: v = geometryCornerOffset(halvesRadius, h, -1, 1); break;
    case 7: v = QPointF(0, h / 2); break;
    case 8: v = geometryCornerOffset(halvesRadius, h, 1, 1); break;
    default: break; // 4, 9 and anything else: the centre
    }
    const QPointF delta = v - geometryRotated(v, angle * geometryDegToRad);
    // Starts from the stored box, not the current position, so repeated calls do not add up. It
    // precedes the rotation because in a group setItemRotation corrects the position it finds.
    item->setPos(double(fileItem->left) + geometryTruncOffset(delta.x()),
                 double(fileItem->top) + geometryTruncOffset(delta.y()));
    setItemRotation(item, angle);
}

void setItemRotation(QGraphicsItem *item, double angle)
{
    if (!item)
        return;
    if (!item->group()) {
        // Setting the angle it has would still ask for a new box and a
        // repaint of the item.
        if (item->rotation() != angle)
            item->setRotation(angle);
        // Needed even for an unchanged angle, as the bounding rectangle may have another size by
        // now.
        centerTransformOrigin(item);
        return;
    }
    // In a group the transform origin is left alone; the centre's drift in parent coordinates is
    // taken out of the position instead.
    const QPointF c = item->boundingRect().center();
    const QPointF before = item->mapToParent(c);
    item->setRotation(angle);
    const QPointF after = item->mapToParent(c);
    item->setPos(item->pos() + before - after);
}

void centerTransformOrigin(QGraphicsItem *item)
{
    if (!item)
        return;
    const QRectF r = item->boundingRect();
    item->setTransformOriginPoint(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
}

// A new origin shifts a turned or scaled item; point (0, 0) shows by how much. The shift is in
// scene units, so a parent, if any, must be neither turned nor scaled.
void setTransformOriginKeepPos(QGraphicsItem *item, const QPointF &origin)
{
    if (!item)
        return;
    const QPointF current = item->transformOriginPoint();
    if (std::fabs(current.x() - origin.x()) <= 1e-12 && std::fabs(current.y() - origin.y()) <= 1e-12)
        return;
    const QPointF before = item->mapToScene(QPointF(0.0, 0.0));
    item->setTransformOriginPoint(origin);
    const QPointF after = item->mapToScene(QPointF(0.0, 0.0));
    item->setPos(item->pos() + before - after);
}

// A turned child adds the upright box around its mapped corners. The null start rectangle does not
// pull the group's origin into the frame.
QRectF childrenFrameRect(const QGraphicsItem *group)
{
    QRectF frame;
    if (!group)
        return frame;
    const QList<QGraphicsItem *> children = group->childItems();
    for (const QGraphicsItem *child : children)
        frame |= child->mapToParent(child->boundingRect()).boundingRect();
    return frame;
}

QRectF childrenFrameSceneRect(const QGraphicsItem *group)
{
    return group ? childrenFrameRect(group).translated(group->pos()) : QRectF();
}

// Turning the origin backwards about c cancels the item's own rotation in mapToScene; without
// scaling, the result is the scene position of c minus c.
QPointF unrotatedPos(const QGraphicsItem *item)
{
    if (!item)
        return QPointF();
    const QPointF c = item->boundingRect().center();
    const double back = -item->rotation() * geometryDegToRad;
    return item->mapToScene(c - geometryRotated(c, back));
}

QPointF unrotatedSceneTopLeft(const QGraphicsItem *item)
{
    if (!item)
        return QPointF();
    const QRectF r = item->boundingRect();
    const QPointF c = r.center();
    const double back = -item->rotation() * geometryDegToRad;
    return item->mapToScene(c + geometryRotated(r.topLeft() - c, back));
}

// Distances between mapped points drop the rotation but keep the scale: a width of 40 at scale 2
// measures 80.
QSizeF sceneAxisSize(const QGraphicsItem *item)
{
    if (!item)
        return QSizeF();
    const QRectF r = item->boundingRect();
    const QPointF o = item->mapToScene(QPointF(0.0, 0.0));
    const QPointF wx = item->mapToScene(QPointF(r.width(), 0.0));
    const QPointF hy = item->mapToScene(QPointF(0.0, r.height()));
    return QSizeF(std::hypot(wx.x() - o.x(), wx.y() - o.y()),
                  std::hypot(hy.x() - o.x(), hy.y() - o.y()));
}

QRectF unrotatedSceneRect(const QGraphicsItem *item)
{
    return QRectF(unrotatedSceneTopLeft(item), sceneAxisSize(item));
}

void roundLineVector(double dx, double dy, int &x, int &y)
{
    x = geometryTruncToInt(dx >= 0 ? dx + 0.5 : dx - 0.5);
    y = geometryTruncToInt(dy >= 0 ? dy + 0.5 : dy - 0.5);
    // Both parts rounded to 0 though the line has a length: the longer one gets a unit, or both
    // when equal, so (0.2, -0.3) gives (0, -1).
    if (x != 0 || y != 0 || (dx == 0 && dy == 0))
        return;
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    if (ax >= ay)
        x = dx < 0 ? -1 : 1;
    if (ay >= ax)
        y = dy < 0 ? -1 : 1;
}

QPoint floorPoint(double x, double y)
{
    return QPoint(geometryFloorToInt(x), geometryFloorToInt(y));
}

// Both edges are rounded outwards before the size is taken: left 1.2 and width 3.5 span 1 to 5, a
// width of 4.
QRect alignedRect(const QRectF &rect)
{
    const int left = geometryFloorToInt(rect.left());
    const int top = geometryFloorToInt(rect.top());
    const int right = geometryCeilToInt(rect.left() + rect.width());
    const int bottom = geometryCeilToInt(rect.top() + rect.height());
    return QRect(left, top, right - left, bottom - top);
}

void translatePolygon(QPolygonF &polygon, double dx, double dy)
{
    QPointF *p = polygon.data(); // detaches shared data
    for (int i = 0; i < polygon.size(); ++i)
        p[i] += QPointF(dx, dy);
}

// corner1 belongs to the left end and corner2 to the right, whatever the drawing direction: (0, 0)
// to (10, 10) at width 2 gives (-1, -1) and (11, 11).
QPolygonF thickLineOutline(double x1, double y1, double x2, double y2, double width,
                           QPointF &corner1, QPointF &corner2)
{
    const double g = width / 2.0;
    const bool firstIsLeft = x1 < x2;
    const QPointF l = firstIsLeft ? QPointF(x1, y1) : QPointF(x2, y2);
    const QPointF r = firstIsLeft ? QPointF(x2, y2) : QPointF(x1, y1);
    const QPointF across(width, 0.0);
    const QPointF down(0.0, width);
    QPolygonF outline;
    if (r.y() > l.y()) {
        corner1 = QPointF(l.x() - g, l.y() - g);
        corner2 = QPointF(r.x() + g, r.y() + g);
        outline << corner1 + across << corner1 << corner1 + down
                << corner2 - across << corner2 << corner2 - down;
    } else {
        corner2 = QPointF(r.x() + g, r.y() - g);
        corner1 = QPointF(l.x() - g, l.y() + g);
        outline << corner2 + down << corner2 << corner2 - across
                << corner1 - down << corner1 << corner1 + across;
    }
    return outline;
}

int itemOverlapPercent(int idA, int idB)
{
    const QGraphicsScene *scene = shownpage::scene();
    const QRectF a = geometryOverlapRect(idA, scene);
    const QRectF b = geometryOverlapRect(idB, scene);
    const double smaller = qMin(geometryArea(a), geometryArea(b));
    // An item without area gives 0 and never reaches the division below.
    if (smaller <= 0.0)
        return 0;
    const double common = geometryArea(a.intersected(b));
    return qBound(0, int(std::lround(100.0 * common / smaller)), 100);
}

// Factors below 0.99 are snapped on their inverse: 0.52 gives 1.92, near 2, and returns 0.5, while
// 0.4 gives 2.5 and stays.
double snapScale(double scale)
{
    if (scale >= 0.99) {
        const double n = std::round(scale);
        return std::fabs(scale - n) < 0.1 ? n : scale;
    }
    if (scale <= 5e-10)
        return 5e-10;
    const double inverse = 1.0 / scale;
    const double n = std::round(inverse);
    return std::fabs(inverse - n) < 0.1 ? 1.0 / n : scale;
}

void findFreeRect(QRect &best, double &bestScore, QRect &bestPreferred,
                  double &bestPreferredScore, const QRect &preferredArea, const QRect &area,
                  double ratio, const QList<QRect> &obstacles)
{
    largestFreeRect(best, bestScore, bestPreferred, bestPreferredScore, preferredArea, area, ratio, obstacles);
}

} // namespace vq
