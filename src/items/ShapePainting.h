#ifndef VQ_SHAPEPAINTING_H
#define VQ_SHAPEPAINTING_H

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRgb>

#include <vector>

class QAbstractGraphicsShapeItem;
class QGraphicsItem;
class QGraphicsView;
class QImage;
class QPixmap;
class QRect;
class QPoint;
class QPainter;
class QStyleOptionGraphicsItem;

namespace vq {

class FileItem;
class GraphicsFileItem;

// The fill tolerance: a (the pixel tested) goes with b (the reference). A
// fully transparent a goes only with a fully transparent b; otherwise red,
// green and blue may each differ by 25 (alpha is not compared), and then the
// page scripts' colour lists (ScriptFunc::fillOnlyColors, fillIgnoreColors)
// decide on a alone: not near an ignored colour, or near an only colour.
bool colorsSimilar(QRgb a, QRgb b);
// A colour the fill tool may replace: colorsSimilar of the colour with
// itself (a fully transparent colour always passes).
bool isFillableColor(const QColor &color);

// Fills the area of pixels connected to start (left, right, above, below)
// whose colours are similar to the start pixel's with the colour, written
// unconverted as qRgba. False, with the image unchanged, for a start outside
// the image or a start colour the lists exclude (ShapePaintingFill.cpp).
bool floodFill(QImage &image, const QColor &color, const QPoint &start);
// The same on a pixmap, replaced by the filled picture only when something
// was filled.
bool floodFillPixmap(QPixmap &pixmap, const QColor &color, const QPoint &start);
// The fully transparent area around start when walls of any other alpha close
// it inside the image: a bit mask of bounds' columns, column by column (bit
// (x - left) * height + (y - top) of 32-bit word index / 32, bit index % 32),
// with bounds set. Empty, with bounds untouched, for a start on the border
// or on a pixel that is not transparent, or an area reaching the border.
std::vector<quint32> enclosedTransparentRegion(QRect &bounds, const QImage &image, const QPoint &start);

// The fill tool on a shape item: decides by rendering the point whether it
// lies inside the shape or on its outline, colours the brush or the pen and
// saves the colour for the user's own item.
void fillShapeAt(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *fileItem,
                 const QPointF &point, const QColor &color);

// Paints a shape item whose row has exposeLayer above 0 as a window onto
// that z layer: on the row's brush colour, the items of exactly that layer
// beneath the shape, clipped to the shape, then the shape's outline.
void paintShapeExposingLayer(QGraphicsItem *shape, FileItem &row, QGraphicsView *view,
                             QPainter *painter, const QStyleOptionGraphicsItem *option);

} // namespace vq

#endif
