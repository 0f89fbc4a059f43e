// Pen, highlighter, eraser, fill and dropper on the page.
#include "props/toolbars/WindowToolBars.h"
#include "scene/VarnelScene.h"

#include "app/PrefStore.h"
#include "items/FreeHandPassiveItem.h"
#include "items/FreeHandTile.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/TimeLineItemBut.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"
#include "users/SessionUser.h"
#include "util/TransparentRegionMask.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSlider>

namespace vq {

namespace {

// The press, move and hover handlers and the region fill each ask for this login again, so no user
// name is stored between the events of a stroke.
QString paintToolUser()
{
    return sessionuser::login();
}

// The item the eraser in mode "all" may delete with the drawing: a group or
// a page item created by the user or by nobody in particular.
QGraphicsItem *eraserDeletionCandidate(QGraphicsItem *picked, const QString &user)
{
    if (!picked)
        return nullptr;
    auto *group = dynamic_cast<ItemGroup *>(picked);
    if (!group) {
        if (auto *pageItem = dynamic_cast<GraphicsFileItem *>(picked)) {
            // A page item inside a group stands for the whole group, and the group's creator
            // decides. With an item by A in a group by B, user B gets the group and user A gets
            // nothing.
            group = dynamic_cast<ItemGroup *>(picked->parentItem());
            if (!group) {
                const QString owner = pageItem->getCreatedBy();
                return owner.isEmpty() || owner == user ? picked : nullptr;
            }
        }
    }
    if (!group)
        return nullptr;
    const QString owner = group->getCreatedBy();
    return owner.isEmpty() || owner == user ? group : nullptr;
}

} // namespace

// Returns true only when pressOnInstrument took the press. The other ways out, a started stroke
// included, return false.
bool VarnelScene::freeHandPress(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (hitsOcrOrTimelineAt(at)) {
        // With the tool at -1 the release is not treated as an eraser release, so no item is
        // offered for deletion after this press.
        gestureTool = -1;
        QGraphicsScene::mousePressEvent(event);
        return false;
    }
    if (pressOnInstrument(event))
        return true;
    event->accept();
    const QString user = paintToolUser();
    const int page = activePageId();
    if (gestureTool == 9) {
        // Both ids start at 0 for each eraser press. When prefs.eraserMode is off they stay 0, and
        // the release then finds nothing to delete.
        eraserCandidateItemId = 0;
        eraserCandidateGroupId = 0;
        if (prefs.eraserMode) {
            // The candidate is picked before the stroke begins. A null candidate fails both casts
            // in rememberEraserCandidate and leaves the ids at 0.
            rememberEraserCandidate(eraserDeletionCandidate(pickItem(at), user));
            eraserPressEvent(user, page, event);
        } else if (!activateItemAtPress(true)) {
            eraserPressEvent(user, page, event);
        }
        return false;
    }
    // A press that activates an item ends here, before the pen is set up or a stroke is begun.
    if (activateItemAtPress(true) || freeHandBlocked)
        return false;
    // Width 8 and black apply only while there is no palette.
    int width = 8;
    QColor color(Qt::black);
    if (windowtoolbars::palette()) {
        color = windowtoolbars::palette()->penColor();
        width = windowtoolbars::palette()->penWidth();
    }
    setDrawingPen(color, width);
    if (isBelowFreeHandScale()) {
        // The touch interface first zooms to the drawing scale; this press
        // draws nothing.
        if (auto *pageView = qobject_cast<VarnelView *>(pagingView())) {
            // The zoom needs the same point twice: in scene coordinates and in viewport pixels,
            // the latter worked out from the global screen position.
            const QPoint inView = pageView->viewport()->mapFromGlobal(event->screenPos());
            pageView->slot_startZoomInAnim(at, inView);
        }
        return false;
    }
    penPressEvent(user, page, event);
    return false;
}

void VarnelScene::freeHandMove(QGraphicsSceneMouseEvent *event)
{
    // While drawing is blocked the move adds nothing to a stroke, but the event is still accepted.
    if (!freeHandBlocked)
        penMoveEvent(paintToolUser(), activePageId(), event);
    event->accept();
}

void VarnelScene::eraserMove(QGraphicsSceneMouseEvent *event)
{
    eraserMoveEvent(paintToolUser(), activePageId(), event);
    event->accept();
}

void VarnelScene::eraserHover(QGraphicsSceneMouseEvent *event)
{
    if (hitsOcrOrTimelineAt(event->scenePos()))
        hideEraserCursor();
    else
        showEraserCursor(paintToolUser(), activePageId(), event->scenePos());
}

void VarnelScene::freeHandRelease(QGraphicsSceneMouseEvent *event)
{
    // The stroke's source is the eraser's only when it rubbed out drawing.
    const bool rubbedOutDrawing = gestureTool == 9 && currentStrokeSource() == 1;
    finishStroke(activePageId());
    event->accept();
    if (gestureTool == 9)
        offerEraserCandidate(rubbedOutDrawing);
}

// Keeps an id instead of a pointer, since the item may be gone by the release. At most one of the
// two ids is set, the group being tried first.
void VarnelScene::rememberEraserCandidate(QGraphicsItem *candidate)
{
    if (auto *group = dynamic_cast<ItemGroup *>(candidate))
        eraserCandidateGroupId = group->groupId();
    else if (auto *pageItem = dynamic_cast<GraphicsFileItem *>(candidate))
        eraserCandidateItemId = pageItem->id;
}

void VarnelScene::offerEraserCandidate(bool rubbedOutDrawing)
{
    // The ids are copied and cleared before any early return, so a candidate is offered once at
    // most and never carries over to a later stroke.
    const int itemId = eraserCandidateItemId;
    const int groupId = eraserCandidateGroupId;
    eraserCandidateItemId = 0;
    eraserCandidateGroupId = 0;
    // A stroke that rubbed out drawing was meant for the drawing: the item
    // under its start stays, and nobody is asked about it.
    if (rubbedOutDrawing || !MainWindow::exists())
        return;
    // Found again by its id: the stroke may have outlived the item.
    QGraphicsItem *candidate = nullptr;
    if (groupId > 0) {
        candidate = getGroupById(groupId);
    } else if (itemId > 0) {
        if (GraphicsFileItem *pageItem = getFileItemById(itemId))
            candidate = pageItem->graphicsItem();
    }
    // An item that is found by its id but is no longer in this scene is left alone.
    if (candidate && candidate->scene() == this)
        MainWindow::instance()->deleteItems({candidate});
}

// Paints the visible drawing into one image, finds the region around the point there, and fills it
// as a stroke of its own. False means that nothing was filled, and fillPress then goes on to the
// item under the pointer.
bool VarnelScene::fillEnclosedRegion(const QPointF &at, const QColor &colour)
{
    // The shown drawing as one picture: stored drawings, then live tiles.
    QList<QPair<QPoint, QImage>> pieces;
    for (QGraphicsItem *item : items()) {
        auto *stored = dynamic_cast<FreeHandPassiveItem *>(item);
        if (!stored || !stored->isVisible())
            continue;
        bool pending = false;
        const QImage picture = stored->itemImage(stored->width, stored->height, 0, false, pending);
        if (!picture.isNull())
            pieces.append({QPoint(qRound(stored->pos().x()), qRound(stored->pos().y())), picture});
    }
    const int page = activePageId();
    const QList<FreeHandLayer *> &layers = freeHandLayers();
    // Layers are added from the last to the first, so the tiles of layer 0 are painted last and
    // end up on top.
    for (int i = layers.size() - 1; i >= 0; --i) {
        const FreeHandPageDrawing *drawing = layers.at(i)->drawing(page);
        if (!drawing)
            continue;
        for (const FreeHandTileColumn *column : drawing->columns) {
            for (const FreeHandTile *tile : column->tiles) {
                // Tiles lie on a grid of 256 scene units: column 2, row 3 is placed at (512, 768).
                // Tiles whose hiddenSince is not -1 are left out.
                if (tile->hiddenSince == -1)
                    pieces.append({QPoint(256 * column->column, 256 * tile->row), tile->image});
            }
        }
    }
    // Grows from a null rectangle to the bounds of the pieces. Tiles of 256 by 256 at (0, 0) and
    // (512, 256) give a box of 768 by 512.
    QRect box;
    for (const auto &piece : pieces)
        box |= QRect(piece.first, piece.second.size());
    if (box.isEmpty())
        return false;
    QImage composed(box.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this, places that no piece covers would not be
    // transparent.
    composed.fill(0);
    {
        QPainter painter(&composed);
        for (const auto &piece : pieces)
            painter.drawImage(piece.first - box.topLeft(), piece.second);
    }
    QRect area;
    // The start point is given relative to the box: a press at (300.4, 120) with the box at (256,
    // 0) becomes (44, 120).
    const QVector<quint32> mask = transparentRegionMask(
        area, composed, QPoint(qRound(at.x()) - box.left(), qRound(at.y()) - box.top()));
    if (mask.isEmpty())
        return false;
    // The area comes back in box coordinates and is moved to scene coordinates here: (10, 20) in a
    // box at (256, 0) becomes (266, 20).
    fillFreeHandRegion(paintToolUser(), page, area.translated(box.topLeft()), mask.constData(), colour);
    finishStroke(page);
    return true;
}

void VarnelScene::fillPress(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    QGraphicsItem *picked = pickItemSkippingOverlays(at);
    // The page background does not count as an item, but the drawing on it can still be filled.
    if (picked == pageRect)
        picked = nullptr;
    // The palette and the timeline buttons take the press themselves.
    if (dynamic_cast<FloatColorPalette *>(picked) || dynamic_cast<TimeLineItemBut *>(picked)) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    event->accept();
    const QColor colour = fillColour();
    // The order matters: the second fill is tried only when the first one reports false, and an
    // item is filled only when both do.
    if (fillFreeHandAt(activePageId(), at, colour) || fillEnclosedRegion(at, colour))
        return;
    if (!picked)
        return;
    // With Ctrl the whole group is filled, but only if it is the direct parent of the picked item.
    // Otherwise the item alone is handled below.
    if (event->modifiers() & Qt::ControlModifier) {
        if (auto *group = dynamic_cast<ItemGroup *>(picked->parentItem())) {
            group->fillChildren(colour, at);
            return;
        }
    }
    if (auto *pageItem = dynamic_cast<GraphicsFileItem *>(picked))
        fillPageItem(pageItem, at);
}

void VarnelScene::fillPageItem(GraphicsFileItem *pageItem, const QPointF &scenePos)
{
    if (pageItem->takesFill()) {
        // fillAt takes the point in the item's own coordinates, so the item's position and
        // transformation are undone first.
        const QPointF local = pageItem->graphicsItem()->mapFromScene(scenePos);
        pageItem->fillAt(fillColour(), local.x(), local.y());
        return;
    }
    // An item that takes no fill runs its action instead. The tool is reset first, so code called
    // by that action already sees 0.
    gestureTool = 0;
    pageItem->doAction(false);
}

QColor VarnelScene::fillColour() const
{
    if (windowtoolbars::palette())
        return windowtoolbars::palette()->penColor();
    return QColor(Qt::black);
}

void VarnelScene::pickColour(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (dynamic_cast<FloatColorPalette *>(pickItemSkippingOverlays(at))) {
        // The press drags the palette; nothing is picked.
        dropperOnPalette = true;
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    // Cleared on each ordinary pick, or an earlier drag of the palette would keep dropperRelease
    // from restoring the tool.
    dropperOnPalette = false;
    event->accept();
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    {
        QPainter painter(&pixel);
        // Renders one scene unit, with its top left corner at the pointer, into one pixel. The
        // zoom of the view therefore has no influence on the colour.
        render(&painter, QRectF(0, 0, 1, 1), QRectF(at.x(), at.y(), 1, 1), Qt::KeepAspectRatio);
    }
    // This QColor constructor ignores alpha, so the result is opaque; a pixel left fully
    // transparent is read as black.
    const QColor colour(pixel.pixel(0, 0));
    // The floating palette is offered the colour first; the toolbar palette gets it, along with
    // the mouse button, only if that call returns false.
    if (FloatColorPalette::dropperPicked(colour))
        return;
    if (windowtoolbars::palette())
        windowtoolbars::palette()->slot_colorSelected(colour, event->button());
}

void VarnelScene::dropperRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    if (dropperOnPalette || !MainWindow::exists())
        return;
    // The dropper serves for one pick, after which the previous tool returns. After a drag of the
    // palette the dropper stays selected.
    if (GraphicsToolBar *tools = windowtoolbars::graphics())
        tools->restorePreviousTool();
}

} // namespace vq
