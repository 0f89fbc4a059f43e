#ifndef VQ_SHAPEPAINTING_H
#define VQ_SHAPEPAINTING_H

#include <QColor>
#include <QList>
#include <QPointF>

class QAbstractGraphicsShapeItem;
class QGraphicsView;
class QPainter;
class QStyleOptionGraphicsItem;

namespace vq {

class FileItem;
class GraphicsFileItem;

// The fill tool's colour lists, set by page scripts; setting one list clears
// the other.
void fillOnlyColor(const QList<QColor> &colors);
void fillIgnoreColor(const QList<QColor> &colors);
void clearFillOnlyColor();
void clearFillIgnoreColor();
// The fill tool's colour test: a colour matches a list entry when red, green
// and blue each differ by at most 25; a fully transparent colour always
// passes; with only the allowed list set the colour must match an allowed
// colour, with only the excluded list set it must match none.
bool isFillableColor(const QColor &color);

// The fill tool on a shape item: decides by rendering the point whether it
// lies inside the shape or on its outline, colours the brush or the pen and
// saves the colour for the user's own item.
void fillShapeAt(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *fileItem,
                 const QPointF &point, const QColor &color);

// Paints a shape item whose row has exposeLayer above 0 as a window onto
// that z layer: on the row's brush colour, the items of exactly that layer
// beneath the shape, clipped to the shape, then the shape's outline.
void paintExposedShape(QAbstractGraphicsShapeItem *shape, FileItem &row, QGraphicsView *view,
                       QPainter *painter, const QStyleOptionGraphicsItem *option);

} // namespace vq

#endif
