/*
 * Ties an optional resize frame and an optional rotator to one graphics item and fits them to the
 * zoom of the scene's views. update turns the views' zoom into one level and hands it, with its
 * inverse, to both handles. setDragging makes unforced updates return early and passes the flag on
 * to a GraphicsFileItem.
 */
#include "scene/TransformHandles.h"

#include "items/GraphicsFileItem.h"
#include "scene/ResizeFrame.h"
#include "scene/Rotator.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

namespace vq {

TransformHandles::TransformHandles(QGraphicsItem *item, bool withResizeFrame, bool alwaysKeepAspect,
                                   bool withRotator, const QColor &frameColour, bool handlesInside,
                                   const QColor &rotatorColour, QObject *hoverTarget)
    : heldItem(item), heldFileItem(dynamic_cast<GraphicsFileItem *>(item))
{
    draggingFlag = false;
    pointerLeftFlag = false;
    if (withResizeFrame)
        frame = new ResizeFrame(this, alwaysKeepAspect, frameColour, handlesInside);
    if (withRotator)
        turner = new Rotator(this, rotatorColour, hoverTarget);
    // Comes last, once both handles exist and the drag flag is false, so that the first placement
    // reaches them.
    update(false);
}

TransformHandles::~TransformHandles()
{
    // A holder removed in the middle of a drag leaves the item's flag clear.
    if (draggingFlag && heldFileItem)
        heldFileItem->setHandleDragging(false);
    delete frame;
    frame = nullptr;
    delete turner;
    turner = nullptr;
}

void TransformHandles::update(bool force)
{
    if (draggingFlag && !force)
        return;
    QGraphicsScene *scene = heldItem ? heldItem->scene() : nullptr;
    if (!scene)
        return;
    const QList<QGraphicsView *> views = scene->views();
    double level = 0;
    if (views.size() == 1) {
        level = QStyleOptionGraphicsItem::levelOfDetailFromTransform(views.first()->transform());
        if (level == 0)
            return;
    } else {
        for (QGraphicsView *view : views)
            level += QStyleOptionGraphicsItem::levelOfDetailFromTransform(view->transform());
        // Without views the sum stays 0, and this return keeps the division below from dividing by
        // zero.
        if (level == 0)
            return;
        // Several views share their mean: levels 1 and 3 give 2, so the handles get scale 2 and
        // inverse 0.5.
        level /= views.size();
    }
    const QTransform zoom = QTransform::fromScale(level, level);
    const QTransform inverseZoom = QTransform::fromScale(1.0 / level, 1.0 / level);
    if (frame)
        frame->update(zoom, inverseZoom, 1.0 / level);
    if (turner)
        turner->update(zoom, inverseZoom);
}

QRect TransformHandles::itemRect() const
{
    if (frame)
        return frame->itemRect();
    // Position and size are rounded separately: left 10.4 and width 20.4 give 10 and 20, although
    // the exact edge, 30.8, would round to 31.
    const QPointF topLeft = unrotatedSceneTopLeft(heldItem);
    const QSizeF size = sceneAxisSize(heldItem);
    return QRect(qRound(topLeft.x()), qRound(topLeft.y()), qRound(size.width()), qRound(size.height()));
}

void TransformHandles::setDragging(bool dragging)
{
    draggingFlag = dragging;
    if (heldFileItem)
        heldFileItem->setHandleDragging(dragging);
}

} // namespace vq
