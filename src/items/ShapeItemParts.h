#ifndef VQ_SHAPEITEMPARTS_H
#define VQ_SHAPEITEMPARTS_H

#include <QPen>
#include <QStyleOptionGraphicsItem>

class QAbstractGraphicsShapeItem;
class QColor;
class QDialog;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsPathItem;
class QGraphicsSceneContextMenuEvent;
class QPainterPath;
class QGraphicsSceneMouseEvent;
class QMenu;
class QObject;

namespace vq {

class FileItem;
class GraphicsFileItem;
class RectProp;

// Pieces the polygon, polyline, arc and curve items share.

// The row's pen: solid in the row's colour, its width and style with round
// ends and joins; no pen at all for a width of 0.
QPen shapeRowPen(const FileItem &row);

// The context menu of a shape item, receiver the item's QObject. Without
// full it has no "Omezení přesunu..." and no "JavaScript..." entries (the
// curve, whose script holds its points).
QMenu *buildShapeMenu(QObject *receiver, GraphicsFileItem *item, bool full);

// The option a shape paints with: without the selected state while the main
// window is in geometry mode, so no selection frame is drawn.
QStyleOptionGraphicsItem shapePaintOption(const QStyleOptionGraphicsItem *option);

// Runs a shape's property dialog: through the item (which remembers it)
// when there is one, otherwise the main window's modal way.
int runShapeDialog(QDialog *dialog, GraphicsFileItem *item);

// Adds the prop entry "NoFill" (empty value) or removes it, keeping the
// other entries; nothing when the row already agrees.
void setRowNoFill(FileItem &row, bool noFill);

// Reads the snapping fields of a rectangle dialog into the row, writes the
// snapping columns at once and copies them into the item's row (when given).
void takeShapeSnap(const RectProp &dialog, FileItem &row, GraphicsFileItem *item);

// The fill tool on a line-like shape (polyline, arc, curve): only the pen
// takes the colour, unless it already has it or the fill colour lists
// refuse the current one; saved for the user's own item.
void fillShapePen(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *item, const QColor &color);

// Sets the path of a path item, also when it is a single point: Qt counts a
// lone move as equal to the empty path and would keep an empty item empty.
void setShapePath(QGraphicsPathItem *item, const QPainterPath &path);

// Runs a shape's context menu: the item alone selected, the menu at the
// event's screen position, the event accepted.
void openShapeMenu(QGraphicsItem *shape, QMenu *menu, QGraphicsSceneContextMenuEvent *event);

// The end of applying a row: the item back in the group it was taken out
// of (whose handles follow), or its own handles updated.
void rejoinShapeGroup(GraphicsFileItem *item, QGraphicsItem *shape, QGraphicsItemGroup *group);

// The click action of a shape (its mouseDoubleClickEvent): a genuine
// double-click is only accepted; the activating left press runs the row's
// script unless the fill tool is about to colour the item.
void runShapeClick(GraphicsFileItem *item, QGraphicsSceneMouseEvent *event);

} // namespace vq

#endif
