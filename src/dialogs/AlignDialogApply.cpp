/*
 * Carries out the OK button: selected objects become entries, which are resized if asked, aligned
 * or distributed per axis, and then moved. An entry's rect is the working rectangle that these
 * steps change, while its box records where the object stood; writeBack turns the two into new
 * positions. Sizes reach the scene and the title during the resize step, so writeBack deals with
 * positions and shape points. The bounds that objects align to are taken before resizing, so the
 * selection keeps its original outer edges as the reference.
 */
#include "dialogs/AlignDialog.h"

#include "items/ArcItem.h"
#include "items/EllipseItem.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsWebViewFileItem.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "util/SortTreeData.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QRadioButton>
#include <QSpinBox>
#include <QWebPage>

#include <cmath>
#include <memory>

namespace vq {

namespace {

int alignHalve(int value)
{
    // The shift rounds downward for negative values too: -3 gives -2, where -3 / 2 would give -1.
    return value >> 1;
}

// Halves toward plus infinity: -2.5 gives -2, 2.5 gives 3.
int alignRoundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

int alignRound(double value)
{
    // Halves go away from zero, so -2.5 gives -3, unlike in alignRoundHalfUp.
    return int(std::lround(value));
}

QRect alignRectOf(const FileItem &box)
{
    return QRect(box.left, box.top, box.width, box.height);
}

// The factors that bring an extent of (bw, bh) to (w, h); an axis without
// extent keeps its size, and with kept proportions the factor of the other
// axis serves both.
void alignFactors(double bw, double bh, int w, int h, bool keep, double &fx, double &fy)
{
    if (keep) {
        // The width decides when there is one: 200 by 50 brought to 100 by 80 gives 0.5 for both
        // axes, so the height becomes 25 and the requested 80 is not used.
        fx = bw != 0 ? w / bw : (bh != 0 ? h / bh : 1.0);
        fy = fx;
        return;
    }
    fx = bw != 0 ? w / bw : 1.0;
    fy = bh != 0 ? h / bh : 1.0;
}

QPolygonF alignScaled(const QPolygonF &points, double fx, double fy)
{
    QPolygonF scaled;
    // Scales around the item's own origin, so the item's position needs no change.
    for (const QPointF &point : points)
        scaled << QPointF(point.x() * fx, point.y() * fy);
    return scaled;
}

// Brings a polygon's or polyline's points to the size (width, height) and
// stores them; false when the points have that size already.
template <class PointsItem>
bool alignResizePoints(PointsItem *item, const QPolygonF &points, int width, int height, bool keep)
{
    const QRectF bounds = points.boundingRect();
    const double bw = bounds.width();
    const double bh = bounds.height();
    // An axis without extent is no reason to resize: a flat line of 200 by 0 asked for 200 by 50
    // is left as it is.
    if (!((bw != width && bw != 0) || (bh != height && bh != 0)))
        return false;
    double fx = 1, fy = 1;
    alignFactors(bw, bh, width, height, keep, fx, fy);
    item->setPoints(alignScaled(points, fx, fy));
    item->storePoints();
    item->updateRacks();
    return true;
}

} // namespace

void AlignDialog::boxFromRect(FileItem &box, const QRectF &rect)
{
    // Takes the smallest whole-number box that covers the rectangle: x 1.5 with width 3 ends at
    // 4.5, so left is 1, the right edge 5 and the width 4.
    box.left = int(std::floor(rect.x()));
    box.top = int(std::floor(rect.y()));
    box.width = int(std::ceil(rect.x() + rect.width())) - box.left;
    box.height = int(std::ceil(rect.y() + rect.height())) - box.top;
}

void AlignDialog::polygonBox(FileItem &box, QGraphicsItem *item)
{
    // The cast is not tested, so callers must have established the kind of item first. The same
    // holds for arcBox and pathBox.
    auto *polygon = dynamic_cast<PolyItem *>(item);
    // Just the scene position is applied to the shape, not a rotation or scale of the item.
    boxFromRect(box, polygon->polygon().boundingRect().translated(item->scenePos()));
    box.id = polygon->id;
    box.setIgnoreMove(polygon->isIgnoreMove());
}

void AlignDialog::arcBox(FileItem &box, QGraphicsItem *item)
{
    auto *arc = dynamic_cast<ArcItem *>(item);
    boxFromRect(box, arc->sceneArcRect());
    box.id = arc->id;
    box.setIgnoreMove(arc->isIgnoreMove());
}

void AlignDialog::pathBox(FileItem &box, QGraphicsItem *item)
{
    auto *path = dynamic_cast<QGraphicsPathItem *>(item);
    boxFromRect(box, path->path().boundingRect().translated(item->scenePos()));
    if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item)) {
        box.id = fileItem->id;
        box.setIgnoreMove(fileItem->isIgnoreMove());
    }
}

bool AlignDialog::pageItemBox(FileItem &box, QGraphicsItem *item)
{
    auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
    if (!fileItem)
        return false;
    // Shapes made of points, arcs and paths are measured from their geometry; the remaining kinds
    // use the left, top, width and height kept in the item.
    if (dynamic_cast<PolyItem *>(item)) {
        polygonBox(box, item);
    } else if (dynamic_cast<ArcItem *>(item)) {
        arcBox(box, item);
    } else if (dynamic_cast<QGraphicsPathItem *>(item)) {
        pathBox(box, item);
    } else {
        box.id = fileItem->id;
        box.setIgnoreMove(fileItem->isIgnoreMove());
        box.left = fileItem->left;
        box.top = fileItem->top;
        box.width = fileItem->width;
        box.height = fileItem->height;
    }
    return true;
}

bool AlignDialog::collectEntry(Entry &entry, QGraphicsItem *item)
{
    entry.item = item;
    // Comes before the Qt classes below because a page item can also be a plain Qt rect item, and
    // it has to keep its id.
    if (pageItemBox(entry.box, item)) {
        entry.rect = alignRectOf(entry.box);
        return true;
    }
    if (auto *group = dynamic_cast<ItemGroup *>(item)) {
        const QList<QGraphicsItem *> children = group->childItems();
        bool any = false;
        int left = 0, top = 0, right = 0, bottom = 0;
        for (QGraphicsItem *child : children) {
            FileItem childBox;
            // Such children stay out of the entry, so the later steps neither scale nor move them.
            if (!pageItemBox(childBox, child))
                continue;
            entry.children.append(child);
            entry.childBoxes.append(childBox);
            // Builds the union of the child boxes: one from 10 to 30 and one from 50 to 90 give
            // left 10 and width 80.
            if (!any) {
                left = childBox.left;
                top = childBox.top;
                right = childBox.left + childBox.width;
                bottom = childBox.top + childBox.height;
                any = true;
            } else {
                left = qMin(left, childBox.left);
                top = qMin(top, childBox.top);
                right = qMax(right, childBox.left + childBox.width);
                bottom = qMax(bottom, childBox.top + childBox.height);
            }
        }
        if (!any)
            return false;
        entry.group = true;
        // An id of -1 means that the object has no row in the title. The children keep their own
        // ids in childBoxes.
        entry.box.id = -1;
        entry.box.left = left;
        entry.box.top = top;
        entry.box.width = right - left;
        entry.box.height = bottom - top;
        entry.rect = alignRectOf(entry.box);
        return true;
    }
    if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
        const QRectF r = rect->rect();
        entry.box.id = -1;
        // The rectangle may lie away from the item's origin: item x 100 and rectangle x 5 give
        // left 105. writeBack subtracts the same 5 again.
        entry.box.left = alignRound(item->x() + r.x());
        entry.box.top = alignRound(item->y() + r.y());
        entry.box.width = alignRound(r.width());
        entry.box.height = alignRound(r.height());
        entry.rect = alignRectOf(entry.box);
        return true;
    }
    if (dynamic_cast<QGraphicsPixmapItem *>(item)) {
        // The scene rectangle includes the pixmap's present scale, so a later resize starts from
        // the size as shown.
        const QRectF r = item->sceneBoundingRect();
        entry.box.id = -1;
        entry.box.setIgnoreMove(true);
        entry.box.left = alignRound(r.x());
        entry.box.top = alignRound(r.y());
        entry.box.width = alignRound(r.width());
        entry.box.height = alignRound(r.height());
        entry.rect = alignRectOf(entry.box);
        return true;
    }
    return false;
}

// Gives one object its new size and returns the size really reached in rectangle, whose top left
// corner stays put. With keepAspect the passed height is mostly replaced by one derived from the
// width. Returns false, with nothing changed, just for an object of the general kind that has no
// width to scale from.
bool AlignDialog::resizeItem(VarnelFile *title, QGraphicsScene *pageScene, QGraphicsItem *item, int id,
                             QRect &rectangle, int width, int height, bool keepAspect)
{
    const int oldWidth = rectangle.width();
    const int oldHeight = rectangle.height();
    int h = height;
    auto *web = dynamic_cast<GraphicsWebViewFileItem *>(item);
    if (web) {
        // A web item is not scaled in proportion: it keeps the height it has before the new width
        // is set.
        if (keepAspect)
            h = alignRound(web->boundingRect().height());
        if (auto *text = qobject_cast<TextItem *>(web))
            text->setTextWidth(width);
        else
            web->page()->setPreferredContentsSize(QSize(width, 1));
    } else if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
        // 200 by 50 brought to width 100 gives a height of 25. Without an old width there is no
        // ratio and the passed height stands.
        if (keepAspect && oldWidth != 0)
            h = alignRound(double(oldHeight) * width / oldWidth);
        rect->setRect(rect->rect().x(), rect->rect().y(), width, h);
        if (auto *rectItem = dynamic_cast<RectItem *>(item))
            rectItem->updateHandles();
    } else if (auto *ellipse = dynamic_cast<EllipseItem *>(item)) {
        if (keepAspect && oldWidth != 0)
            h = alignRound(double(oldHeight) * width / oldWidth);
        ellipse->setRect(0, 0, width, h);
    } else if (auto *line = dynamic_cast<LineItem *>(item)) {
        if (keepAspect && oldWidth != 0)
            h = alignRound(double(oldHeight) * width / oldWidth);
        line->setLine(0, 0, width, h);
        line->updateHandles();
    } else {
        if (oldWidth == 0)
            return false;
        if (keepAspect)
            h = alignRound(double(oldHeight) * width / oldWidth);
        // An item of no height keeps it: nothing to scale it from.
        const double fy = oldHeight != 0 ? double(h) / oldHeight : 1.0;
        // The scale is combined with the item's present transform, so it has to be relative: from
        // 100 to 150 wide the factor is 1.5, whatever scale the item already has.
        item->setTransform(QTransform::fromScale(double(width) / oldWidth, fy), true);
    }

    // Positioned words depend on the width and are laid out again here. This must precede the
    // general storing below, which overwrites the item's width that the test compares with.
    if (web && id != -1) {
        auto *fileScene = dynamic_cast<FreeHandScene *>(pageScene);
        auto *text = dynamic_cast<TextItem *>(fileScene ? fileScene->getFileItemById(id) : nullptr);
        // (A text left unread keeps its positioned words as stored.)
        if (text && title && !text->srcUnread && text->width != width && !text->src2.isEmpty()) {
            const QString laidOut = VarnelFile::getSrc2(width, text->textSrc());
            if (laidOut != text->src2) {
                text->src2 = laidOut;
                QAction *absolute = window ? window->uiAction(&Ui::MainWindow::actionSrc2) : nullptr;
                // The new layout is put on display, and its height measured, just when the action
                // for positioned text is checked; otherwise h stays as computed above.
                if (absolute && absolute->isChecked()) {
                    TextItem::setHtmlMath(text, text->src2.isEmpty() ? text->textSrc() : text->src2, QUrl());
                    // Queued, so the slot runs after control has returned to the event loop and
                    // not in the middle of the resize.
                    QMetaObject::invokeMethod(text, "slot_update", Qt::QueuedConnection);
                    h = alignRound(text->boundingRect().height());
                }
                QString src = text->textSrc();
                // Content and size are written in one call, which is why this branch returns
                // without setItemSize.
                title->setItemContent(id, text->home, src, text->src2, width, h);
                text->width = width;
                text->height = h;
                rectangle.setRight(rectangle.left() + width - 1);
                rectangle.setBottom(rectangle.top() + h - 1);
                return true;
            }
        }
    }

    // QRect's right and bottom are inclusive: left 10 and width 100 give right 109.
    rectangle.setRight(rectangle.left() + width - 1);
    rectangle.setBottom(rectangle.top() + h - 1);
    // Without a row there is nothing to store; the change on the scene is enough.
    if (id == -1)
        return true;
    if (title)
        title->setItemSize(id, width, h);
    auto *fileScene = dynamic_cast<FreeHandScene *>(pageScene);
    // The page item's own size fields must follow the title, as pageItemBox reads them the next
    // time the dialog is used.
    if (GraphicsFileItem *fileItem = fileScene ? fileScene->getFileItemById(id) : nullptr) {
        fileItem->width = width;
        fileItem->height = h;
    }
    return true;
}

void AlignDialog::resizeGroup(Entry &entry, int width, int height, bool keep)
{
    auto *group = dynamic_cast<ItemGroup *>(entry.item);
    const int groupWidth = entry.rect.width();
    const int groupHeight = entry.rect.height();
    // A factor needs an extent to divide by. The height matters only when it gets a factor of its
    // own.
    if (!group || groupWidth == 0 || (!keep && groupHeight == 0))
        return;
    const double fx = double(width) / groupWidth;
    const double fy = keep ? fx : double(height) / groupHeight;
    // The group's top left corner is the fixed point of the scaling: with x0 20 and factor 0.5 a
    // child at 60 moves to 40.
    const int x0 = entry.rect.left();
    const int y0 = entry.rect.top();
    QGraphicsScene *pageScene = window ? window->pageScene() : nullptr;
    for (int i = 0; i < entry.children.size(); ++i) {
        QGraphicsItem *child = entry.children.at(i);
        // A reference, because writeBack later needs the child boxes as they are after the resize.
        FileItem &box = entry.childBoxes[i];
        // Outside the group the child's position is in scene coordinates, as the formulas below
        // expect; both removing and adding keep its place on the scene. The loop runs over the
        // entry's own list, which this regrouping does not alter.
        group->removeFromGroup(child);
        if (auto *polygon = dynamic_cast<PolyItem *>(child)) {
            const QPointF at = child->scenePos();
            polygon->setPoints(alignScaled(polygon->polygon(), fx, fy));
            child->setPos(x0 + (at.x() - x0) * fx, y0 + (at.y() - y0) * fy);
            polygon->storePoints();
            polygonBox(box, child);
        } else if (auto *polyline = dynamic_cast<PolyLineItem *>(child)) {
            const QPointF at = child->scenePos();
            polyline->setPoints(alignScaled(polyline->points(), fx, fy));
            child->setPos(x0 + (at.x() - x0) * fx, y0 + (at.y() - y0) * fy);
            polyline->storePoints();
            pathBox(box, child);
        } else if (auto *arc = dynamic_cast<ArcItem *>(child)) {
            const QPointF a = arc->sceneArcRect().topLeft();
            // An arc takes a single factor, so the horizontal one serves both directions.
            arc->scaleRadius(fx);
            arc->storeArc();
            const QPointF b = arc->sceneArcRect().topLeft();
            const QPointF p = child->scenePos();
            // The scaled corner should land at x0 + (a - x0) * fx, and p - b is the way from the
            // corner to the item's position. With x0 0, a 40, fx 0.5, p 60 and b 50 the position
            // becomes 30 and the corner lies at 20.
            const int x = x0 + int((a.x() - x0) * fx + p.x() - b.x());
            const int y = y0 + int((a.y() - y0) * fy + p.y() - b.y());
            child->setPos(x, y);
            if (openTitle && arc->id != -1)
                openTitle->setItemPos(arc->id, x, y);
            arcBox(box, child);
        } else {
            // A working copy: resizeItem reports in it the size reached, which for web items can
            // differ from the one asked for.
            QRect rect = alignRectOf(box);
            resizeItem(openTitle, pageScene, child, box.id, rect, alignRound(box.width * fx),
                       alignRound(box.height * fy), keep);
            // Both coordinates are computed from the old box before it is overwritten.
            const int left = x0 + alignRoundHalfUp((box.left - x0) * fx);
            const int top = y0 + alignRoundHalfUp((box.top - y0) * fy);
            box.left = left;
            box.top = top;
            box.width = rect.width();
            box.height = rect.height();
            child->setPos(left, top);
            if (openTitle && box.id != -1)
                openTitle->setItemPos(box.id, left, top);
        }
        group->addToGroup(child);
    }
    group->updateRacks();
    const int oldWidth = entry.rect.width();
    const int oldHeight = entry.rect.height();
    // Half of the difference goes to each side, which keeps the centre: left 10 and width 100
    // reduced to 60 give left 30. The children still stand at the old corner until writeBack moves
    // them.
    entry.rect.translate(alignHalve(oldWidth - width), alignHalve(oldHeight - height));
    entry.rect.setWidth(width);
    entry.rect.setHeight(height);
}

void AlignDialog::resizeEntries(QList<Entry> &entries, bool &changed)
{
    const int width = sbWidth->value();
    const int height = sbHeight->value();
    const bool keep = cbKeepAspectRatio->isChecked();
    QGraphicsScene *pageScene = window ? window->pageScene() : nullptr;
    for (int i = entries.size() - 1; i >= 0; --i) {
        Entry &entry = entries[i];
        QGraphicsItem *item = entry.item;
        // A point has no size to set, though it still takes part in the alignment.
        if (dynamic_cast<PointItem *>(item))
            continue;
        if (auto *polygon = dynamic_cast<PolyItem *>(item)) {
            if (alignResizePoints(polygon, polygon->polygon(), width, height, keep)) {
                // Renewing box together with rect makes their difference 0, so writeBack moves the
                // polygon only if an alignment shifts rect afterwards. Its points are already
                // stored by now.
                polygonBox(entry.box, item);
                entry.rect = alignRectOf(entry.box);
            }
            continue;
        }
        if (auto *polyline = dynamic_cast<PolyLineItem *>(item)) {
            if (alignResizePoints(polyline, polyline->points(), width, height, keep)) {
                pathBox(entry.box, item);
                entry.rect = alignRectOf(entry.box);
            }
            continue;
        }
        if (auto *arc = dynamic_cast<ArcItem *>(item)) {
            const QRectF bounds = arc->arcRect();
            const double aw = bounds.width();
            const double ah = bounds.height();
            // An arc without any extent also leaves here, so the height used as divisor below
            // cannot be 0.
            if ((aw == width || aw == 0) && (ah == height || ah == 0))
                continue;
            // An arc of no width takes its factor from its height.
            arc->scaleRadius(aw != 0 ? width / aw : height / ah);
            arc->storeArc();
            FileItem now;
            // The arc is measured again because a single factor may miss the requested height; the
            // rectangle is then centred on its old middle with the measured size.
            arcBox(now, item);
            const int oldWidth = entry.rect.width();
            const int oldHeight = entry.rect.height();
            entry.rect.moveLeft(entry.rect.left() + alignHalve(oldWidth - now.width));
            entry.rect.moveTop(entry.rect.top() + alignHalve(oldHeight - now.height));
            entry.rect.setWidth(now.width);
            entry.rect.setHeight(now.height);
            changed = true;
            continue;
        }
        if (width == entry.rect.width() && height == entry.rect.height())
            continue;
        if (entry.group) {
            resizeGroup(entry, width, height, keep);
            continue;
        }
        if (resizeItem(openTitle, pageScene, item, entry.box.id, entry.rect, width, height, keep)) {
            // resizeItem kept the top left corner while box still holds the old size, so half the
            // difference restores the centre. The item itself moves in writeBack.
            entry.rect.translate(alignHalve(entry.box.width - entry.rect.width()),
                                 alignHalve(entry.box.height - entry.rect.height()));
            changed = true;
        }
    }
}

// Spaces the centres evenly, with the outermost objects touching low and high. Needs at least two
// entries, since it divides by n - 1; the caller asks for three. For the range 0 to 100 and widths
// 20, 10 and 20 the step is (200 - 20 - 20) / 2 = 80, the doubled centres are 20, 100 and 180, and
// the starts are 0, 45 and 80.
void AlignDialog::distribute(QList<Entry> &entries, bool horizontal, int low, int high)
{
    const int n = entries.size();
    QList<BalancedSortTreeData *> keys;
    std::vector<std::unique_ptr<BalancedSortTreeIntInt>> nodes;
    for (int i = 0; i < n; ++i) {
        const FileItem &box = entries.at(i).box;
        // Twice the centre stays a whole number: left 10 and width 5 give 25 instead of 12.5. It
        // comes from box, so the order is not affected by a preceding move of rect.
        const int key = horizontal ? 2 * box.left + box.width : 2 * box.top + box.height;
        // nodes owns the tree data and must outlive the sorted array, which merely points to it;
        // the value carries the entry's index.
        nodes.emplace_back(new BalancedSortTreeIntInt(key, i));
        keys.append(nodes.back().get());
    }
    BalancedSortTreeData **sorted = balancedSort(keys);
    QList<int> order;
    for (int i = 0; i < n; ++i)
        order.append(static_cast<BalancedSortTreeIntInt *>(sorted[i])->value);
    // Frees the array alone; the nodes are released by their unique_ptr.
    delete[] sorted;
    auto extent = [horizontal](const QRect &rect) { return horizontal ? rect.width() : rect.height(); };
    const int first = extent(entries.at(order.first()).rect);
    const int last = extent(entries.at(order.last()).rect);
    const double step = double(2 * (high - low) - first - last) / (n - 1);
    // No room to spread the centres, for instance after enlarging: the objects are all centred on
    // the range. From 0 to 30 a width of 40 starts at -5.
    if (step <= 0) {
        for (Entry &entry : entries) {
            const int start = alignHalve(low + high - extent(entry.rect));
            if (horizontal)
                entry.rect.moveLeft(start);
            else
                entry.rect.moveTop(start);
        }
        return;
    }
    // p is the doubled centre measured from low, so subtracting the extent and halving gives the
    // start.
    double p = first;
    for (int j = 0; j < n; ++j) {
        Entry &entry = entries[order.at(j)];
        const int start = low + alignRound((p - extent(entry.rect)) / 2);
        if (horizontal)
            entry.rect.moveLeft(start);
        else
            entry.rect.moveTop(start);
        p += step;
    }
}

// Moves the objects to their working rectangles and stores the positions. Rectangles without a row
// are placed on the scene alone.
void AlignDialog::writeBack(QList<Entry> &entries)
{
    for (int i = entries.size() - 1; i >= 0; --i) {
        Entry &entry = entries[i];
        QGraphicsItem *item = entry.item;
        const int l = entry.rect.left();
        const int t = entry.rect.top();
        if (!entry.group) {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
            auto *rect = dynamic_cast<QGraphicsRectItem *>(item);
            if (rect && entry.box.id == -1 && !fileItem) {
                // Undoes the corner that collectEntry added, so that the visible rectangle starts
                // at l and t.
                rect->setPos(l - rect->rect().x(), t - rect->rect().y());
                continue;
            }
            if (auto *polygon = dynamic_cast<PolyItem *>(item)) {
                // Moved by a difference, because a polygon's position need not be the corner of
                // its box. The points are stored after the move.
                item->moveBy(l - entry.box.left, t - entry.box.top);
                polygon->storePoints();
                continue;
            }
            if (auto *polyline = dynamic_cast<PolyLineItem *>(item)) {
                item->moveBy(l - entry.box.left, t - entry.box.top);
                polyline->storePoints();
                continue;
            }
            int x = l;
            int y = t;
            if (auto *arc = dynamic_cast<ArcItem *>(item)) {
                const QPointF corner = arc->arcRect().topLeft();
                x = l + alignRoundHalfUp(item->x() - corner.x());
                y = t + alignRoundHalfUp(item->y() - corner.y());
            }
            item->setPos(x, y);
            // An item marked to ignore moves is placed on the scene, but its position is not
            // written to the title.
            if (openTitle && fileItem && entry.box.id != -1 && !entry.box.isIgnoreMove())
                openTitle->setItemPos(entry.box.id, x, y);
            continue;
        }
        auto *group = dynamic_cast<ItemGroup *>(item);
        if (!group)
            continue;
        // For a resized group, box still has the corner around which the children were scaled, so
        // this difference contains both the recentring and the alignment.
        const int dx = l - entry.box.left;
        const int dy = t - entry.box.top;
        for (int c = 0; c < entry.children.size(); ++c) {
            QGraphicsItem *child = entry.children.at(c);
            const FileItem &box = entry.childBoxes.at(c);
            // As in resizeGroup, the child leaves the group so that it can be placed in scene
            // coordinates.
            group->removeFromGroup(child);
            if (auto *polygon = dynamic_cast<PolyItem *>(child)) {
                child->moveBy(dx, dy);
                polygon->storePoints();
            } else if (auto *polyline = dynamic_cast<PolyLineItem *>(child)) {
                child->moveBy(dx, dy);
                polyline->storePoints();
            } else if (dynamic_cast<ArcItem *>(child)) {
                child->moveBy(dx, dy);
                if (openTitle && box.id != -1)
                    openTitle->setItemPos(box.id, alignRoundHalfUp(child->x()), alignRoundHalfUp(child->y()));
            } else {
                // These kinds have the corner of their box as position, so it can be set directly
                // from the child box, which resizeGroup has kept up to date.
                child->setPos(box.left + dx, box.top + dy);
                if (openTitle && box.id != -1)
                    openTitle->setItemPos(box.id, box.left + dx, box.top + dy);
            }
            group->addToGroup(child);
        }
        group->updateRacks();
    }
}

// Horizontal and vertical choices change rect independently, and a single writeBack then applies
// both axes.
void AlignDialog::on_butOK_clicked()
{
    QList<Entry> entries;
    int minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
    if (scene) {
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *item : selected) {
            Entry entry;
            if (!collectEntry(entry, item))
                continue;
            const FileItem &box = entry.box;
            // The first entry sets the bounds; starting from the zeros would pull them towards the
            // scene's origin.
            if (entries.isEmpty()) {
                minLeft = box.left;
                minTop = box.top;
                maxRight = box.left + box.width;
                maxBottom = box.top + box.height;
            } else {
                minLeft = qMin(minLeft, box.left);
                minTop = qMin(minTop, box.top);
                maxRight = qMax(maxRight, box.left + box.width);
                maxBottom = qMax(maxBottom, box.top + box.height);
            }
            entries.append(entry);
        }
    }
    if (entries.isEmpty()) {
        accept();
        return;
    }
    bool changed = false;
    if (cbChngSize->isChecked())
        resizeEntries(entries, changed);
    // A single object has nothing to be aligned with, so it needs writeBack only to be recentred
    // after a resize.
    if (entries.size() == 1) {
        if (changed)
            writeBack(entries);
        accept();
        return;
    }
    if (rbhL->isChecked()) {
        for (Entry &entry : entries)
            entry.rect.moveLeft(minLeft);
        changed = true;
    } else if (rbhR->isChecked()) {
        for (Entry &entry : entries)
            entry.rect.moveLeft(maxRight - entry.rect.width());
        changed = true;
    } else if (rbhC->isChecked()) {
        for (Entry &entry : entries)
            entry.rect.moveLeft(alignHalve(minLeft + maxRight - entry.rect.width()));
        changed = true;
    } else if (rbhE->isChecked() && entries.size() >= 3) {
        distribute(entries, true, minLeft, maxRight);
        changed = true;
    }
    bool vertical = false;
    if (rbvT->isChecked()) {
        for (Entry &entry : entries)
            entry.rect.moveTop(minTop);
        vertical = true;
    } else if (rbvB->isChecked()) {
        for (Entry &entry : entries)
            entry.rect.moveTop(maxBottom - entry.rect.height());
        vertical = true;
    } else if (rbvC->isChecked()) {
        for (Entry &entry : entries)
            entry.rect.moveTop(alignHalve(minTop + maxBottom - entry.rect.height()));
        vertical = true;
    } else if (rbvE->isChecked() && entries.size() >= 3) {
        distribute(entries, false, minTop, maxBottom);
        vertical = true;
    }
    // Skipped when neither axis was aligned and no resize reported a pending move.
    if (vertical || changed)
        writeBack(entries);
    accept();
}

} // namespace vq
