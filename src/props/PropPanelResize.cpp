// The property panel's geometry: width and height edits about the reference
// point, group resizing and the alignment of several items. Sums and
// differences of boxes that span the whole int range are taken in 64 bits
// and clamped back to int.

#include "props/PropPanel.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "scene/ItemResizer.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItemGroup>
#include <QPolygonF>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

// Makes an overflowing sum stop at the end of the range instead of wrapping: INT_MAX + 10 becomes
// INT_MAX.
int propResizeClamp(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN fails the first comparison and
// ends as INT_MIN.
int propResizeRound(double value)
{
    const double rounded = std::round(value);
    if (!(rounded > double(INT_MIN)))
        return INT_MIN;
    if (!(rounded < double(INT_MAX)))
        return INT_MAX;
    return int(rounded);
}

bool propResizeIsPolygon(const FileItem &record)
{
    return record.type == itemkind::polyline || record.type == itemkind::poly;
}

// The new start of a side of extent f that had start g and extent h, for
// the reference point's place along it (0 start, 1 middle, 2 end).
bool propResizeStart(int place, qint64 g, qint64 h, qint64 f, int &start)
{
    // For a side that starts at 100 and goes from 50 to 30, place 0 keeps 100, place 1 gives 100 +
    // 25 - 15 = 110 and place 2 gives 100 + 50 - 30 = 120. Both halves are whole-number divisions,
    // so an odd extent can put the middle off by half a unit. Any other place leaves start
    // untouched.
    switch (place) {
    case 0:
        start = propResizeClamp(g);
        return true;
    case 1:
        start = propResizeClamp(g + h / 2 - f / 2);
        return true;
    case 2:
        start = propResizeClamp(g + h - f);
        return true;
    default:
        return false;
    }
}

// One side of an item's box: a polyline's or polygon's from its points,
// any other item's from its box in memory. far: the right or bottom side.
qint64 propResizeItemEdge(const GraphicsFileItem *item, bool horizontal, bool far)
{
    // The stored row decides the kind, while the measures come from the item on the page.
    const FileItem stored = VarnelFile::getItem(item->id);
    if (propResizeIsPolygon(stored)) {
        const QPolygonF polygon = item->regionPolygon();
        const qint64 start = horizontal ? PropPanel::polygonLeft(polygon) : PropPanel::polygonTop(polygon);
        if (!far)
            return start;
        return start + (horizontal ? PropPanel::polygonWidth(polygon) : PropPanel::polygonHeight(polygon));
    }
    const qint64 start = horizontal ? item->left : item->top;
    if (!far)
        return start;
    return start + (horizontal ? item->width : item->height);
}

// The outermost such side over the items: the least start, the greatest end.
int propResizeSelectionEdge(const QList<GraphicsFileItem *> &items, bool horizontal, bool far)
{
    // Starts at the far end of the range so that the first item replaces it. An empty list returns
    // this starting value, which is no real edge.
    qint64 result = far ? INT_MIN : INT_MAX;
    for (const GraphicsFileItem *item : items) {
        const qint64 value = propResizeItemEdge(item, horizontal, far);
        result = far ? std::max(result, value) : std::min(result, value);
    }
    return propResizeClamp(result);
}

} // namespace

int PropPanel::polygonLeft(const QPolygonF &polygon)
{
    // Position and extent are rounded separately, so their sum may differ by one from the rounded
    // far edge: left 0.4 and width 1.4 give 0 + 1, though the right edge at 1.8 rounds to 2.
    return polygon.isEmpty() ? 0 : propResizeRound(polygon.boundingRect().left());
}

int PropPanel::polygonTop(const QPolygonF &polygon)
{
    return polygon.isEmpty() ? 0 : propResizeRound(polygon.boundingRect().top());
}

int PropPanel::polygonWidth(const QPolygonF &polygon)
{
    return polygon.isEmpty() ? 0 : propResizeRound(polygon.boundingRect().width());
}

int PropPanel::polygonHeight(const QPolygonF &polygon)
{
    return polygon.isEmpty() ? 0 : propResizeRound(polygon.boundingRect().height());
}

void PropPanel::editBase(const GraphicsFileItem *item, const FileItem &stored, bool horizontal, int &start,
                         int &extent)
{
    // The caller has already put the new size into the record it passes as stored, so the old size
    // of an ordinary item has to be read from the item itself.
    if (propResizeIsPolygon(stored)) {
        const QPolygonF polygon = stored.regionPolygon();
        start = horizontal ? polygonLeft(polygon) : polygonTop(polygon);
        extent = horizontal ? polygonWidth(polygon) : polygonHeight(polygon);
        return;
    }
    start = horizontal ? item->left : item->top;
    extent = horizontal ? item->width : item->height;
}

void PropPanel::updateWidth()
{
    updateExtent(true);
}

void PropPanel::updateHeight()
{
    updateExtent(false);
}

void PropPanel::updateExtent(bool horizontal)
{
    // The new size and the place it moves the box to are one undo step.
    UndoStep step;
    if (selectionMode != 1 || selection().size() != 1)
        return;
    // A selected object that is no page item is treated as a group, which is resized by dragging
    // its handles.
    auto *item = dynamic_cast<GraphicsFileItem *>(firstSelected());
    if (!item) {
        resizeGroup();
        return;
    }
    FileItem record = VarnelFile::getItem(item->id);
    record.width = itemWidth();
    record.height = itemHeight();
    record.layer = layer();
    record.angle = rotation();
    record.refPoint = refPoint();
    // The other axis takes its edited position as it stands.
    if (horizontal)
        record.top = posY();
    else
        record.left = posX();
    int g = 0;
    int h = 0;
    editBase(item, record, horizontal, g, h);
    const int point = refPoint();
    // A reference into the record, so assigning to start below moves the box that is about to be
    // applied.
    int &start = horizontal ? record.left : record.top;
    const int extent = horizontal ? record.width : record.height;
    int moved = start;
    // The points are numbered row by row, three to a row: the remainder gives the column and the
    // quotient the row, so point 5 is column 2, row 1. A width edit from 50 to 80 at left 100 then
    // gives 100 + 50 - 80 = 70, and the right edge stays at 150.
    if (point >= 0 && point <= 8 && propResizeStart(horizontal ? point % 3 : point / 3, g, h, extent, moved))
        start = moved;
    // Applied before the position box is changed, so that the updateItem this sets off finds the
    // new geometry in place and writes the same values again.
    applyRecord(item, record);
    // Runs updateItem at once when the box changes.
    if (horizontal)
        setPosX(record.left);
    else
        setPosY(record.top);
}

void PropPanel::resizeGroup()
{
    UndoStep step;
    auto *group = dynamic_cast<QGraphicsItemGroup *>(firstSelected());
    if (!group)
        return;
    ItemResizer resizer(group, false);
    const QRectF r = group->boundingRect();
    const double w0 = r.width();
    // Nothing tells this method which box was edited. A width box that still shows the group's
    // truncated width means that it was the height.
    const bool heightEdit = itemWidth() == int(std::trunc(w0));
    const int point = refPoint();
    int handle = 5;
    bool recentre = false;
    if (!heightEdit) {
        // A width edit looks at the column of the reference point, and a height edit further down
        // looks at its row. What matches no case keeps handle 5.
        if (point == 2 || point == 5 || point == 8)
            handle = 1;
        recentre = point == 1 || point == 4 || point == 7;
    } else if (point == 0 || point == 1 || point == 2) {
        handle = 2;
    } else if (point == 6 || point == 7 || point == 8) {
        handle = 8;
    }
    // The resizer is driven like a mouse drag: press, drag to the size in the boxes, release. The
    // recentring has to come before the release.
    resizer.press(0, false, handle);
    resizer.drag(handle, itemWidth(), itemHeight());
    if (recentre) {
        const QRectF r2 = group->boundingRect();
        const QPointF p = group->pos();
        // Half the change in width is taken off the position to keep the middle in place: from 200
        // to 260 the group moves by -30. The new width is measured, as it may differ from the one
        // in the box.
        group->setPos(p.x() + (w0 - r2.width()) * 0.5, p.y());
    }
    resizer.release(nullptr, false);
}

bool PropPanel::selectionTop(const QList<GraphicsFileItem *> &items, int &top) const
{
    // The four edge methods answer only while several are selected; otherwise they return false
    // and leave the output as it was.
    if (selectionMode != 2)
        return false;
    top = propResizeSelectionEdge(items, false, false);
    return true;
}

bool PropPanel::selectionLeft(const QList<GraphicsFileItem *> &items, int &left) const
{
    if (selectionMode != 2)
        return false;
    left = propResizeSelectionEdge(items, true, false);
    return true;
}

bool PropPanel::selectionBottom(const QList<GraphicsFileItem *> &items, int &bottom) const
{
    if (selectionMode != 2)
        return false;
    bottom = propResizeSelectionEdge(items, false, true);
    return true;
}

bool PropPanel::selectionRight(const QList<GraphicsFileItem *> &items, int &right) const
{
    if (selectionMode != 2)
        return false;
    right = propResizeSelectionEdge(items, true, true);
    return true;
}

void PropPanel::refPointChanged(int number)
{
    // Point 4, the centre, names no edge to align to. With a single item selected a change moves
    // nothing here; the point is read at the next edit.
    if (selectionMode != 2 || selection().size() <= 1 || number == 4 || number < 0 || number > 8)
        return;
    const QList<GraphicsFileItem *> items = selectedFileItems(selection());
    // All edges are taken before the first item moves, so every item is aligned to the same lines.
    // If only groups are selected, the list is empty and the loop below does not run.
    int l = 0, t = 0, r = 0, b = 0;
    selectionLeft(items, l);
    selectionTop(items, t);
    selectionRight(items, r);
    selectionBottom(items, b);
    // By id: applying one item may run a script that deletes another.
    QList<int> ids;
    for (const GraphicsFileItem *item : items)
        ids << item->id;
    // A corner sets two of these, an edge point just one: 0 aligns left and top, 1 only the top.
    const bool toLeft = number == 0 || number == 3 || number == 6;
    const bool toRight = number == 2 || number == 5 || number == 8;
    const bool toTop = number == 0 || number == 1 || number == 2;
    const bool toBottom = number == 6 || number == 7 || number == 8;
    for (int itemId : qAsConst(ids)) {
        GraphicsFileItem *item = pageItemById(itemId);
        if (!item)
            continue;
        FileItem z = VarnelFile::getItem(itemId);
        qint64 w = item->width;
        qint64 h = item->height;
        // A polygon's record gets the box measured from its points, so that the axis that is not
        // aligned keeps its present place.
        if (propResizeIsPolygon(z)) {
            const QPolygonF polygon = item->regionPolygon();
            z.left = polygonLeft(polygon);
            z.top = polygonTop(polygon);
            z.width = polygonWidth(polygon);
            z.height = polygonHeight(polygon);
            w = z.width;
            h = z.height;
        }
        if (toLeft)
            z.left = l;
        // The item's own extent is taken off the common edge: a right edge at 300 and a width of
        // 80 give a left of 220.
        if (toRight)
            z.left = propResizeClamp(qint64(r) - w);
        if (toTop)
            z.top = t;
        if (toBottom)
            z.top = propResizeClamp(qint64(b) - h);
        applyRecord(item, z);
    }
}

} // namespace vq
