/*
 * Casts the held item once, at construction, to find its kind, then measures, resizes and moves it
 * in the way that kind needs. measure() and updateMinimumSize() fill the current size, the
 * proportions and the lower limits that setSize() works from, so both have to run before it. Sizes
 * are in the item's own units, and setSize() turns them into pixels with basis where the kind
 * stores whole pixels. pixelRect() is more than a query: it rewrites lines, rectangles and
 * ellipses, and apply() relies on that at the end of a resize. Groups are measured by building a
 * temporary sizer for each child, which recurses for nested groups.
 */
#include "scene/ItemSizer.h"

#include "dialogs/InsImgSetPic.h"
#include "items/ArcItem.h"
#include "items/BoxSizedItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/GraphicsProxyWidgetFileItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/SVGItem.h"
#include "items/SvgTextItem.h"
#include "items/TextItem.h"
#include "items/ItemGeometry.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsWebView>
#include <QList>
#include <QPolygonF>
#include <QWebPage>

#include <cmath>

namespace vq {

namespace {

// Rounds half away from zero to an int.
int sizerRound(double v)
{
    return int(std::round(v));
}

// Starts from the first point rather than from zero, so the origin is not drawn into the box of a
// shape lying away from it. Points (10, 20) and (30, 5) give left 10, top 5, width 20, height 15.
QRectF sizerBounds(const QPolygonF &points)
{
    if (points.isEmpty())
        return QRectF(0.0, 0.0, 0.0, 0.0);
    double x1 = points.first().x(), y1 = points.first().y(), x2 = x1, y2 = y1;
    for (const QPointF &p : points) {
        x1 = qMin(x1, p.x());
        y1 = qMin(y1, p.y());
        x2 = qMax(x2, p.x());
        y2 = qMax(y2, p.y());
    }
    return QRectF(x1, y1, x2 - x1, y2 - y1);
}

// With neither shape the result is an empty polygon, which sizerBounds() turns into a zero
// rectangle.
QPolygonF sizerShapePoints(PolyItem *polygon, PolyLineItem *polyline)
{
    if (polyline)
        return polyline->points();
    if (polygon)
        return polygon->polygon();
    return QPolygonF();
}

} // namespace

QRectF childrenRect(QGraphicsItem *group)
{
    if (!group)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    // The first child's box is taken as it is. QRectF::united() would skip a null rectangle, but
    // here the 0 x 0 box of a point item still stretches the union.
    bool first = true;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const QList<QGraphicsItem *> children = group->childItems();
    for (QGraphicsItem *child : children) {
        // Constructing the sizer has a cost: for an image child it also searches the scene's items
        // for a text layer.
        const QRectF r = ItemSizer(child, false, true).rectInParent();
        if (first) {
            x1 = r.left();
            y1 = r.top();
            x2 = r.right();
            y2 = r.bottom();
            first = false;
            continue;
        }
        x1 = qMin(x1, r.left());
        y1 = qMin(y1, r.top());
        x2 = qMax(x2, r.right());
        y2 = qMax(y2, r.bottom());
    }
    return QRectF(x1, y1, x2 - x1, y2 - y1);
}

QRectF groupSceneRect(QGraphicsItem *group)
{
    if (!group)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    // Members' boxes are in the group's coordinates, so the group's position is added here, once.
    // A rotation or scale of the group itself does not enter.
    return childrenRect(group).translated(group->pos());
}

// A null item is allowed: the kind pointers stay null, the minimums stay -1 and the methods return
// early or give an empty result.
ItemSizer::ItemSizer(QGraphicsItem *item, bool alwaysKeepAspect_)
    : sizedItem(item), alwaysKeepAspect(alwaysKeepAspect_)
{
    classify();
}

// The changes for a member come after classify(), which would otherwise overwrite aspectKind.
// Polygons, polylines and arcs go from 0 to 1 here: inside a group they can keep their proportions
// while Shift is held. The -1 sizes mean that no start values have been set yet.
ItemSizer::ItemSizer(QGraphicsItem *item, bool alwaysKeepAspect_, bool groupMember)
    : sizedItem(item), alwaysKeepAspect(alwaysKeepAspect_)
{
    classify();
    if (groupMember) {
        relX = relY = 0;
        memberStartWidth = memberStartHeight = -1;
        groupStartWidth = groupStartHeight = -1;
        if (shapeItem)
            aspectKind = 1;
    }
}

// Each condition casts and stores in one go, so a branch with an empty body has already done its
// work. The order matters: a class that would also pass a later cast has to be tested before it.
// file is set apart from the kind and stays null for an item that is not a page item, so its users
// must check it.
void ItemSizer::classify()
{
    file = dynamic_cast<GraphicsFileItem *>(sizedItem);
    if (!sizedItem)
        return;
    // The first matching kind wins.
    if ((rect = dynamic_cast<QGraphicsRectItem *>(sizedItem))) {
        postprocessTarget = file;
    } else if ((polyline = dynamic_cast<PolyLineItem *>(sizedItem))) {
        shapeItem = sizedItem;
    } else if ((polygon = dynamic_cast<PolyItem *>(sizedItem))) {
        shapeItem = sizedItem;
    } else if ((arc = dynamic_cast<ArcItem *>(sizedItem))) {
        shapeItem = sizedItem;
    } else if ((ellipse = dynamic_cast<QGraphicsEllipseItem *>(sizedItem))) {
    } else if ((line = dynamic_cast<QGraphicsLineItem *>(sizedItem))) {
        postprocessTarget = file;
    } else if ((svgItem = dynamic_cast<SVGItem *>(sizedItem))) {
    } else if ((webView = dynamic_cast<QGraphicsWebView *>(sizedItem))) {
    } else if ((point = dynamic_cast<PointItem *>(sizedItem))) {
    } else if ((pixmapItem = dynamic_cast<QGraphicsPixmapItem *>(sizedItem))) {
        // An icon and an image set picture exclude each other; a pixmap item that is neither keeps
        // just pixmapItem.
        if (!(iconItem = dynamic_cast<GraphicsFilePixmapItem *>(sizedItem)))
            imageSetPicture = dynamic_cast<InsImgSetPic *>(sizedItem);
    } else if ((group = dynamic_cast<QGraphicsItemGroup *>(sizedItem))) {
    } else if (!(ownItem = dynamic_cast<BoxSizedItem *>(file))) {
        // An image item is found through widgetItem, so both pointers are set for it. Code that
        // treats images differently from other widgets has to test imageItem first.
        if ((widgetItem = dynamic_cast<GraphicsProxyWidgetFileItem *>(file)))
            imageItem = dynamic_cast<GraphicsFileProxyImageItem *>(widgetItem);
    }

    // Polygons, polylines, arcs, groups, web views, points and other widgets end up with 0.
    if (rect || ellipse || line || ownItem)
        aspectKind = 1;
    else if (pixmapItem || imageItem || svgItem)
        aspectKind = 2;
    else
        aspectKind = 0;

    if (line || arc)
        minWidth = minHeight = 1;
    else
        minWidth = minHeight = 4;

    // Searched once, while picture and layer still have the same width. During a resize the widths
    // may differ and the match could fail, so the result is kept.
    layerItem = imageItem ? findTextLayer(imageItem) : nullptr;
}

// The untransformed size of a picture kind. Image items and icons cover their
// box in page units whatever the resolution of the pixmap they render.
QSizeF ItemSizer::pictureSize() const
{
    if (imageItem || iconItem)
        return sizedItem->boundingRect().size();
    return pixmapItem ? QSizeF(pixmapItem->pixmap().size()) : QSizeF();
}

// The tests run from special to general, with unlisted kinds handled by the last line. Polygons
// and polylines are measured from scene points, which agree with parent coordinates when the item
// has no parent.
QRectF ItemSizer::itemRect(bool throughTransform) const
{
    QGraphicsItem *item = sizedItem;
    if (!item)
        return QRectF();
    if (imageItem || pixmapItem) {
        QSizeF size = pictureSize();
        if (throughTransform) {
            // Maps the far corner instead of multiplying the sides: with a plain scale of 2, a 100
            // x 50 picture gives 200 x 100.
            const QPointF mapped = item->transform().map(QPointF(size.width(), size.height()));
            size = QSizeF(mapped.x(), mapped.y());
        }
        return QRectF(item->pos(), size);
    }
    // file cannot be null here, because ownItem was cast from it.
    if (ownItem) {
        if (throughTransform)
            return QRectF(item->pos(), QSizeF(file->width, file->height));
        return QRectF(item->pos(), item->boundingRect().size());
    }
    if (point)
        return QRectF(item->pos(), QSizeF(0.0, 0.0));
    // The ends may come in any order. A line from (50, 10) to (20, 40) in an item at (100, 100)
    // gives left 120, top 110 and size 30 x 30.
    if (line) {
        const QLineF l = line->line();
        return QRectF(item->pos().x() + qMin(l.x1(), l.x2()), item->pos().y() + qMin(l.y1(), l.y2()),
                      std::fabs(l.x2() - l.x1()), std::fabs(l.y2() - l.y1()));
    }
    if (rect)
        return rect->rect().translated(item->pos());
    if (ellipse)
        return ellipse->rect().translated(item->pos());
    if (arc)
        return arc->sceneArcRect();
    if (polygon || polyline)
        return sizerBounds(item->mapToScene(sizerShapePoints(polygon, polyline)));
    if (group)
        return groupSceneRect(item);
    const QSizeF bounds = item->boundingRect().size();
    if (svgItem) {
        QSizeF size = bounds;
        if (throughTransform) {
            const QTransform t = item->transform();
            size = QSizeF(bounds.width() * t.m11(), bounds.height() * t.m22());
        }
        return QRectF(unrotatedSceneTopLeft(item), size);
    }
    return QRectF(unrotatedSceneTopLeft(item), throughTransform ? sceneAxisSize(item) : bounds);
}

// May move the item and rewrite its shape, so read positions after the call, not before. Pictures,
// own-sized items and points are just rounded and stay unchanged.
QRect ItemSizer::pixelRect()
{
    QGraphicsItem *item = sizedItem;
    if (!item)
        return QRect();
    const QPointF pos = item->pos();
    if (imageItem || pixmapItem) {
        const QTransform t = item->transform();
        const QSizeF size = pictureSize();
        return QRect(sizerRound(pos.x()), sizerRound(pos.y()), sizerRound(size.width() * t.m11()),
                     sizerRound(size.height() * t.m22()));
    }
    if (ownItem)
        return QRect(sizerRound(pos.x()), sizerRound(pos.y()), file->width, file->height);
    if (point)
        return QRect(sizerRound(pos.x()), sizerRound(pos.y()), 0, 0);
    if (line) {
        const QLineF l = line->line();
        // The sum is rounded, not its parts: 10.4 + 5.3 gives 16, while rounding each first would
        // give 15. left and top belong to the line's first end, which need not be the smaller one.
        const int left = sizerRound(pos.x() + l.x1());
        const int top = sizerRound(pos.y() + l.y1());
        // The sign is kept: a line from (50, 10) to (20, 40) gives w = -30 and h = 30. The
        // returned rectangle then has a negative width, which carries the line's direction on to
        // apply().
        const int w = roundNonZero(l.x2() - l.x1());
        const int h = roundNonZero(l.y2() - l.y1());
        // The first end moves to the item's origin and the position takes over its old place, so
        // the two calls belong together. The labels are renewed after both.
        line->setLine(0.0, 0.0, w, h);
        item->setPos(left, top);
        if (postprocessTarget)
            postprocessTarget->postprocess();
        return QRect(left, top, w, h);
    }
    if (rect || ellipse) {
        const QRectF r = rect ? rect->rect() : ellipse->rect();
        const int left = sizerRound(pos.x() + r.x());
        const int top = sizerRound(pos.y() + r.y());
        const int w = sizerRound(r.width());
        const int h = sizerRound(r.height());
        // Position and rectangle change together: the offset r.x(), r.y() moves into the position,
        // and leaving it in the rectangle as well would count it twice.
        item->setPos(left, top);
        if (rect) {
            rect->setRect(0.0, 0.0, w, h);
            if (postprocessTarget)
                postprocessTarget->postprocess();
        } else {
            ellipse->setRect(0.0, 0.0, w, h);
        }
        return QRect(left, top, w, h);
    }
    const QPointF topLeft = unrotatedSceneTopLeft(item);
    const QSizeF size = sceneAxisSize(item);
    return QRect(qRound(topLeft.x()), qRound(topLeft.y()), qRound(size.width()),
                 qRound(size.height()));
}

void ItemSizer::measure()
{
    // SVG items are measured as their transform shows them, the others in their own units.
    // updateMinimumSize() and setSize() make the same distinction.
    const QSizeF size = itemRect(svgItem != nullptr).size();
    curWidth = size.width();
    curHeight = size.height();
    QSizeF shown(-1, -1);
    if (iconItem)
        shown = QSizeF(iconItem->shownPixmap().size());
    else if (imageItem)
        shown = QSizeF(imageItem->shownImage().size());
    // The proportions come from the picture shown, not from its box: a 400 x 300 picture stretched
    // into 100 x 100 still resizes as 4:3. A picture without a size falls through to the current
    // size.
    if (shown.width() > 0 && shown.height() > 0) {
        aspectWidth = shown.width();
        aspectHeight = shown.height();
    } else if (svgItem) {
        const QSizeF bounds = sizedItem->boundingRect().size();
        aspectWidth = bounds.width();
        aspectHeight = bounds.height();
    } else {
        aspectWidth = curWidth;
        aspectHeight = curHeight;
    }
}

void ItemSizer::updateMinimumSize()
{
    if (!sizedItem)
        return;
    if (line || arc || svgItem) {
        // SVG items are sized as their transform shows them.
        minWidthT = minWidth;
        minHeightT = minHeight;
    } else {
        const QTransform t = sizedItem->transform();
        // Brings the minimum into the item's units: at a scale of 0.5, 4 pixels become 8 units. A
        // zero factor would divide by zero, so the plain minimum is used.
        minWidthT = t.m11() != 0 ? minWidth / t.m11() : minWidth;
        minHeightT = t.m22() != 0 ? minHeight / t.m22() : minHeight;
    }
    // Both switches are shared rather than kept per sizer, and they stay on fast scaling until
    // apply() sets them back.
    if (iconItem)
        pixmapScaleMode = 0;
    else if (imageItem)
        GraphicsFileProxyImageItem::backgroundScaling = false;
}

// Shapes turn about their middle: after a change of their box the origin
// follows it unless it is still at the item's own origin.
void ItemSizer::centreOriginIfMoved()
{
    const QPointF origin = sizedItem->transformOriginPoint();
    if (std::fabs(origin.x()) > 1e-12 || std::fabs(origin.y()) > 1e-12)
        centerTransformOrigin(sizedItem);
}

void ItemSizer::setSize(bool keepAspect, double w, double h)
{
    QGraphicsItem *item = sizedItem;
    if (!item)
        return;
    bool raised = false;
    if (w < minWidthT) {
        w = minWidthT;
        raised = true;
    }
    if (h < minHeightT) {
        h = minHeightT;
        raised = true;
    }
    // Runs only if a minimum raised a side; otherwise the caller's proportions are taken as given.
    // The other side can only grow, so both minimums still hold. With proportions 200 x 100 and a
    // minimum of 4, a request for 6 x 2 becomes 6 x 4 and then 8 x 4.
    if (raised && keepAspect) {
        if (h * aspectWidth > w * aspectHeight) {
            if (aspectHeight != 0)
                w = h * aspectWidth / aspectHeight;
        } else if (aspectWidth != 0) {
            h = w * aspectHeight / aspectWidth;
        }
    }

    const double m11 = basis.m11();
    const double m22 = basis.m22();
    // Image items come this way too. Their text layer gets the same pixel size, so that the two
    // keep covering each other.
    if (widgetItem) {
        const int pw = sizerRound(w * m11);
        const int ph = sizerRound(h * m22);
        widgetItem->setSize(pw, ph);
        if (layerItem)
            layerItem->resizeTo(pw, ph);
    } else if (ownItem) {
        ownItem->setSize(sizerRound(w * m11), sizerRound(h * m22));
    } else if (iconItem) {
        iconItem->setSize(sizerRound(w * m11), sizerRound(h * m22));
    } else if (rect) {
        const QRectF r = rect->rect();
        rect->setRect(r.x(), r.y(), w, h);
        centreOriginIfMoved();
        if (postprocessTarget)
            postprocessTarget->postprocess();
    } else if (arc) {
        const QRectF r = arc->arcRect();
        // An arc has one radius, so the smaller of the two factors wins and the arc fits the
        // requested box. From 100 x 50 to 150 x 100 the factors are 1.5 and 2, and 1.5 is used.
        const bool byWidth = h * r.width() > w * r.height();
        const double divisor = byWidth ? r.width() : r.height();
        if (divisor != 0)
            arc->scaleRadius((byWidth ? w : h) / divisor);
    } else if (polygon || polyline) {
        // Scaling is done on scene points, so width and height run along the page's axes even for
        // a rotated item. The scaled points lie near the scene's origin, and the centring below
        // brings them back around the item's own. A flat shape has factor 0 on that axis and stays
        // flat.
        const QPolygonF scenePoints = item->mapToScene(sizerShapePoints(polygon, polyline));
        const QRectF box = sizerBounds(scenePoints);
        const double sx = box.width() != 0 ? w / box.width() : 0.0;
        const double sy = box.height() != 0 ? h / box.height() : 0.0;
        QPolygonF points;
        for (const QPointF &p : scenePoints)
            points << item->mapFromScene(QPointF((p.x() - box.x()) * sx, (p.y() - box.y()) * sy));
        const QPointF centre = sizerBounds(points).center();
        translatePolygon(points, -centre.x(), -centre.y());
        if (polyline)
            polyline->setPoints(points);
        else
            polygon->setPoints(points);
    } else if (ellipse) {
        const QRectF r = ellipse->rect();
        ellipse->setRect(r.x(), r.y(), w, h);
        centreOriginIfMoved();
    } else if (line) {
        QLineF l = line->line();
        // The end with the smaller coordinate stays and the other moves, on each axis separately.
        // For (50, 10) to (20, 40) and w = 60, the first end goes to x = 80. Equal coordinates are
        // left alone, so a horizontal line stays horizontal although h was raised to the minimum.
        if (l.x2() > l.x1())
            l.setP2(QPointF(l.x1() + w, l.y2()));
        else if (l.x1() > l.x2())
            l.setP1(QPointF(l.x2() + w, l.y1()));
        if (l.y2() > l.y1())
            l.setP2(QPointF(l.x2(), l.y1() + h));
        else if (l.y1() > l.y2())
            l.setP1(QPointF(l.x1(), l.y2() + h));
        line->setLine(l);
        centreOriginIfMoved();
        if (postprocessTarget)
            postprocessTarget->postprocess();
    } else if (svgItem) {
        svgItem->width = sizerRound(w);
        svgItem->height = sizerRound(h);
        svgItem->applySize();
    } else if (webView) {
        // Only the width is passed on; the height follows from how the text is laid out, so h is
        // not used.
        if (auto *text = qobject_cast<TextItem *>(webView))
            text->setTextWidth(int(w + 0.5));
        else if (QWebPage *page = webView->page())
            page->setPreferredContentsSize(QSize(int(w + 0.5), 1));
        centreOriginIfMoved();
    } else if (group || point) {
        // A group's size is that of its members; a point has none.
    } else {
        // Scales basis by the ratio to the measured size, not the item's present transform, so
        // repeated calls in one drag do not add up: from 100, a width of 150 gives 1.5 and then
        // 200 gives 2, not 3.
        const double fx = curWidth != 0 ? w / curWidth : 1.0;
        const double fy = curHeight != 0 ? h / curHeight : 1.0;
        QTransform t = basis;
        t.scale(fx, fy);
        item->setTransform(t);
    }
}

SvgTextItem *ItemSizer::textLayer() const
{
    return layerItem.data();
}

// The layer has to move by the same offset, since findTextLayer() recognises it by its position.
void ItemSizer::moveBy(double dx, double dy)
{
    if (!sizedItem)
        return;
    sizedItem->setPos(sizedItem->pos() + QPointF(dx, dy));
    if (layerItem)
        layerItem->setPos(layerItem->pos() + QPointF(dx, dy));
}

// Corners are mapped to the parent and boxed again, so a 100 x 50 item turned by 90 degrees about
// any point gives 50 x 100.
QRectF ItemSizer::rectInParent() const
{
    QGraphicsItem *item = sizedItem;
    if (!item)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    if (point)
        return QRectF(item->pos(), QSizeF(0.0, 0.0));
    if (arc)
        return arc->arcRect();
    QPolygonF points;
    if (polygon || polyline) {
        points = sizerShapePoints(polygon, polyline);
    } else if (line) {
        const QLineF l = line->line();
        points << QPointF(l.x1(), l.y1()) << QPointF(l.x1(), l.y2()) << QPointF(l.x2(), l.y1())
               << QPointF(l.x2(), l.y2());
    } else {
        // The size is taken without the transform because mapToParent() applies it below; passing
        // true would count it twice.
        const QSizeF size = itemRect(false).size();
        points << QPointF(0.0, 0.0) << QPointF(0.0, size.height()) << QPointF(size.width(), 0.0)
               << QPointF(size.width(), size.height());
    }
    return sizerBounds(item->mapToParent(points));
}

SvgTextItem *ItemSizer::findTextLayer(GraphicsFileItem *fileItem)
{
    auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(fileItem);
    if (!picture || !picture->scene())
        return nullptr;
    const int px = sizerRound(picture->pos().x());
    const int py = sizerRound(picture->pos().y());
    SvgTextItem *best = nullptr;
    const QList<QGraphicsItem *> items = picture->scene()->items();
    for (QGraphicsItem *candidate : items) {
        auto *layer = dynamic_cast<SvgTextItem *>(candidate);
        if (!layer)
            continue;
        // Compared in whole pixels, so fractions left by a drag do not separate a layer from its
        // picture.
        if (sizerRound(layer->pos().x()) != px || sizerRound(layer->pos().y()) != py)
            continue;
        if (layer->width != picture->width || layer->createdBy != picture->createdBy)
            continue;
        if (layer->group() != picture->group() || layer->layer <= picture->layer)
            continue;
        // Takes the lowest layer above the picture, and the smaller id when layers are equal, so
        // the order of the scene's list does not matter. For a picture on layer 3 and candidates
        // on 5 and 4, the one on 4 wins.
        if (!best || layer->layer < best->layer || (layer->layer == best->layer && layer->id < best->id))
            best = layer;
    }
    return best;
}

} // namespace vq
