// The property panel's geometry: width and height edits about the reference
// point, group resizing and the alignment of several items. Sums and
// differences of boxes that span the whole int range are taken in 64 bits
// and clamped back to int.

#include "props/PropPanel.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/ItemResizer.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItemGroup>
#include <QPolygonF>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

int propResizeClamp(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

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
    return record.type == QLatin1String("polyline") || record.type == QLatin1String("poly");
}

// The new start of a side of extent f that had start g and extent h, for
// the reference point's place along it (0 start, 1 middle, 2 end).
bool propResizeStart(int place, qint64 g, qint64 h, qint64 f, int &start)
{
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

} // namespace

int PropPanel::polygonLeft(const QPolygonF &polygon)
{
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
    if (selectionMode != 1 || selection().size() != 1)
        return;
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
    record.top = posY();
    int g = 0;
    int h = 0;
    editBase(item, record, true, g, h);
    const int point = refPoint();
    int left = record.left;
    if (point >= 0 && point <= 8 && propResizeStart(point % 3, g, h, record.width, left))
        record.left = left;
    applyRecord(item, record);
    // Runs updateItem at once when the box changes.
    setPosX(record.left);
}

void PropPanel::updateHeight()
{
    if (selectionMode != 1 || selection().size() != 1)
        return;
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
    record.left = posX();
    int g = 0;
    int h = 0;
    editBase(item, record, false, g, h);
    const int point = refPoint();
    int top = record.top;
    if (point >= 0 && point <= 8 && propResizeStart(point / 3, g, h, record.height, top))
        record.top = top;
    applyRecord(item, record);
    setPosY(record.top);
}

void PropPanel::resizeGroup()
{
    auto *group = dynamic_cast<QGraphicsItemGroup *>(firstSelected());
    if (!group)
        return;
    ItemResizer resizer(group, false, MainWindow::exists() ? MainWindow::instance() : nullptr);
    const QRectF r = group->boundingRect();
    const double w0 = r.width();
    const bool heightEdit = itemWidth() == int(std::trunc(w0));
    const int point = refPoint();
    int handle = 5;
    bool recentre = false;
    if (!heightEdit) {
        if (point == 2 || point == 5 || point == 8)
            handle = 1;
        recentre = point == 1 || point == 4 || point == 7;
    } else if (point == 0 || point == 1 || point == 2) {
        handle = 2;
    } else if (point == 6 || point == 7 || point == 8) {
        handle = 8;
    }
    resizer.press(0, false, handle);
    resizer.drag(handle, itemWidth(), itemHeight());
    if (recentre) {
        const QRectF r2 = group->boundingRect();
        const QPointF p = group->pos();
        group->setPos(p.x() + (w0 - r2.width()) * 0.5, p.y());
    }
    resizer.release(nullptr, false);
}

bool PropPanel::selectionTop(const QList<GraphicsFileItem *> &items, int &top) const
{
    if (selectionMode != 2)
        return false;
    qint64 result = INT_MAX;
    for (const GraphicsFileItem *item : items) {
        const FileItem stored = VarnelFile::getItem(item->id);
        const qint64 value = propResizeIsPolygon(stored) ? polygonTop(item->regionPolygon()) : item->top;
        result = std::min(result, value);
    }
    top = propResizeClamp(result);
    return true;
}

bool PropPanel::selectionLeft(const QList<GraphicsFileItem *> &items, int &left) const
{
    if (selectionMode != 2)
        return false;
    qint64 result = INT_MAX;
    for (const GraphicsFileItem *item : items) {
        const FileItem stored = VarnelFile::getItem(item->id);
        const qint64 value = propResizeIsPolygon(stored) ? polygonLeft(item->regionPolygon()) : item->left;
        result = std::min(result, value);
    }
    left = propResizeClamp(result);
    return true;
}

bool PropPanel::selectionBottom(const QList<GraphicsFileItem *> &items, int &bottom) const
{
    if (selectionMode != 2)
        return false;
    qint64 result = INT_MIN;
    for (const GraphicsFileItem *item : items) {
        const FileItem stored = VarnelFile::getItem(item->id);
        const QPolygonF polygon = item->regionPolygon();
        const qint64 value = propResizeIsPolygon(stored)
                                 ? qint64(polygonTop(polygon)) + polygonHeight(polygon)
                                 : qint64(item->top) + item->height;
        result = std::max(result, value);
    }
    bottom = propResizeClamp(result);
    return true;
}

bool PropPanel::selectionRight(const QList<GraphicsFileItem *> &items, int &right) const
{
    if (selectionMode != 2)
        return false;
    qint64 result = INT_MIN;
    for (const GraphicsFileItem *item : items) {
        const FileItem stored = VarnelFile::getItem(item->id);
        const QPolygonF polygon = item->regionPolygon();
        const qint64 value = propResizeIsPolygon(stored)
                                 ? qint64(polygonLeft(polygon)) + polygonWidth(polygon)
                                 : qint64(item->left) + item->width;
        result = std::max(result, value);
    }
    right = propResizeClamp(result);
    return true;
}

void PropPanel::refPointChanged(int number)
{
    if (selectionMode != 2 || selection().size() <= 1 || number == 4 || number < 0 || number > 8)
        return;
    const QList<GraphicsFileItem *> items = selectedFileItems(selection());
    int l = 0, t = 0, r = 0, b = 0;
    selectionLeft(items, l);
    selectionTop(items, t);
    selectionRight(items, r);
    selectionBottom(items, b);
    // By id: applying one item may run a script that deletes another.
    QList<int> ids;
    for (const GraphicsFileItem *item : items)
        ids << item->id;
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
