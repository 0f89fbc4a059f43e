#ifndef VQ_SHAPEITEMPARTS_H
#define VQ_SHAPEITEMPARTS_H

#include <QFlags>
#include <QPen>

class QAbstractGraphicsShapeItem;
class QColor;
class QDialog;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsPathItem;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QMenu;
class QObject;
class QPainterPath;
class QRectF;
class QStyleOptionGraphicsItem;

namespace vq {

class FileItem;
class GraphicsFileItem;
class RectProp;

// The pieces the shape items share.

// The outline of a rectangle, ellipse or polygon from its row: none for pen
// width 0, otherwise the pen colour, width and style with round caps and
// joins.
QPen shapeOutlinePen(const FileItem &row);

// The flags of a page shape, set at once: movable, selectable unless it is
// locked, telling its geometry and scene position changes.
void setPageShapeFlags(QGraphicsItem *item, bool selectable);

// The shape's row as the title stores it now.
FileItem storedShapeRow(int id);

// The shape context menu, connected to the owner's slots of the same names;
// withScript adds "JavaScript..." (enabled for the user's own item only),
// withRestriction "Omezení přesunu..." (the curve has neither: its script
// holds its points).
QMenu *buildShapeMenu(QObject *owner, GraphicsFileItem *item, bool withScript, bool withRestriction = true);
// Deletes a shape's menu (none is fine); for items whose headers do not
// see QMenu.
void deleteShapeMenu(QMenu *menu);
// Selects the item alone and runs its menu at the event's screen position.
void runShapeMenu(QGraphicsItem *drawn, QMenu *menu, QGraphicsSceneContextMenuEvent *event);

// The activation of a shape by a left press: the row's script runs unless it
// is empty or the fill tool is about to colour the item; a genuine
// double-click is only accepted.
void activateShape(GraphicsFileItem *item, QGraphicsSceneMouseEvent *event);

// The option to paint with: a copy without the selected state in copy when
// dropSelection holds, otherwise the option itself.
const QStyleOptionGraphicsItem *shapePaintOption(const QStyleOptionGraphicsItem *option,
                                                 QStyleOptionGraphicsItem &copy, bool dropSelection);

// Adds the empty "NoFill" entry to the row's prop, or removes it; the other
// entries stay.
void setNoFillEntry(FileItem &row, bool on);
// "action" or "action:script id" of a snap accept or revoke text from a
// property dialog's snapping choice (no script: a negative id).
QString shapeSnapText(int action, int scriptId);
// Takes a property dialog's snapping choice: when any of the four values
// differs from the row's, the row and the title take all four and an item
// given takes them too; an unchanged choice writes nothing, not even the
// row's time.
void storeSnapChoice(FileItem &row, GraphicsFileItem *item, int mark, int target, int acceptAction,
                     int revokeAction, int acceptScript, int revokeScript);

// Runs a shape's property dialog: through the item (which remembers it)
// when there is one, otherwise the main window's modal way.
int runShapeDialog(QDialog *dialog, GraphicsFileItem *item);

// Reads the snapping fields of a property dialog (rectangle or item dialog)
// into the row as storeSnapChoice does.
template <class Dialog>
void takeSnapChoice(const Dialog &dialog, FileItem &row, GraphicsFileItem *item)
{
    int mark = 0;
    int target = 0;
    int acceptAction = 0;
    int revokeAction = 0;
    int acceptScript = -1;
    int revokeScript = -1;
    dialog.getSnap(mark, target, acceptAction, revokeAction, acceptScript, revokeScript);
    storeSnapChoice(row, item, mark, target, acceptAction, revokeAction, acceptScript, revokeScript);
}

// The fill tool on a line-like shape (polyline, arc, curve): only the pen
// takes the colour, unless it already has it or the fill colour lists
// refuse the current one; saved for the user's own item.
void fillShapePen(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *item, const QColor &color);

// Sets the path of a path item, also when it is a single point: Qt counts a
// lone move as equal to the empty path and would keep an empty item empty.
void setShapePath(QGraphicsPathItem *item, const QPainterPath &path);

// The end of applying a row: the item back in the group it was taken out
// of (whose handles follow), or its own handles updated.
void rejoinShapeGroup(GraphicsFileItem *item, QGraphicsItem *shape, QGraphicsItemGroup *group);

// The columns a shape saves from an edited row.
enum ShapeColumn {
    ShapePos = 0x1,
    ShapeSize = 0x2,
    ShapeBrush = 0x4,
    ShapeAngle = 0x8,
    ShapeLayer = 0x10,
    ShapePen = 0x20,
    ShapeExposeLayer = 0x40,
    ShapeMeasure = 0x80,
    ShapeProp = 0x100
};
Q_DECLARE_FLAGS(ShapeColumns, ShapeColumn)
// Writes those of the columns that differ from the stored row, each through
// its setter; the position only while the stored row does not ignore moves.
void saveChangedShapeColumns(const FileItem &row, ShapeColumns columns);

// The rectangle property dialog on a row (changed in place) for a rectangle
// or ellipse; item may be none. Saves the snapping columns at once; false
// when the dialog was not accepted (then nothing changed).
bool editInRectProp(FileItem &row, GraphicsFileItem *item, bool withMeasure);
// The same dialog for a polygon or polyline row, showing box (the bounds of
// its points; a side of length 0 cannot be typed). withBrush keeps the fill
// colour, exposed layer and snapping, which a polyline has not.
bool editInRegionProp(FileItem &row, const QRectF &box, GraphicsFileItem *item, bool withBrush);

} // namespace vq

Q_DECLARE_OPERATORS_FOR_FLAGS(vq::ShapeColumns)

#endif
