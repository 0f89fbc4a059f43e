// The instruments on the page, picking the item under a point and the
// drawing mode the page's web views paint by.
#include "scene/FreeHandScene.h"

#include "items/FreeHandItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/Overstrike.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QToolBar>
#include <QTransform>

namespace vq {

// An instrument counts as shown while it belongs to a scene; a hidden one exists but gives null
// here.
AbstractSVG *FreeHandScene::shownInstrument(AbstractSVG *instrument) const
{
    return instrument && instrument->scene() ? instrument : nullptr;
}

Marker *FreeHandScene::marker() const
{
    return shownInstrument(markerItem) ? markerItem : nullptr;
}

Ruler *FreeHandScene::ruler() const
{
    return shownInstrument(rulerItem) ? rulerItem : nullptr;
}

TrigRuler *FreeHandScene::trigRuler() const
{
    return shownInstrument(trigRulerItem) ? trigRulerItem : nullptr;
}

Protractor *FreeHandScene::protractor() const
{
    return shownInstrument(protractorItem) ? protractorItem : nullptr;
}

Compass *FreeHandScene::compass() const
{
    return compassItem && compassItem->scene() ? compassItem : nullptr;
}

void FreeHandScene::hideInstrument(AbstractSVG *instrument)
{
    if (!instrument || !instrument->scene())
        return;
    // removeItem hands the item back to the caller without deleting it, so the member pointer
    // stays valid. The mode is updated afterwards because an instrument counts in it while it has
    // a scene.
    instrument->scene()->removeItem(instrument);
    updateDrawingMode();
}

void FreeHandScene::hideMarker()
{
    hideInstrument(markerItem);
}

void FreeHandScene::hideRuler()
{
    hideInstrument(rulerItem);
}

void FreeHandScene::hideTrigRuler()
{
    hideInstrument(trigRulerItem);
}

void FreeHandScene::hideProtractor()
{
    hideInstrument(protractorItem);
}

void FreeHandScene::hideCompass()
{
    if (!compassItem || !compassItem->scene())
        return;
    compassItem->scene()->removeItem(compassItem);
    updateDrawingMode();
}

// These are the instruments snapToNearestEdge searches; the protractor and the compass aren't
// among them.
QList<AbstractSVG *> FreeHandScene::straightEdges() const
{
    QList<AbstractSVG *> edges;
    for (AbstractSVG *instrument : {static_cast<AbstractSVG *>(markerItem), static_cast<AbstractSVG *>(rulerItem),
                                    static_cast<AbstractSVG *>(trigRulerItem)}) {
        if (shownInstrument(instrument))
            edges.append(instrument);
    }
    return edges;
}

double FreeHandScene::levelOfDetail() const
{
    // Without a view the identity transform gives a level of detail of 1.
    const QTransform transform = sceneView ? sceneView->transform() : QTransform();
    return QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform);
}

// False also means that the item is no SVG item, so pickAt goes on to consider it.
bool FreeHandScene::isSvgTransparentAt(QGraphicsItem *item, const QPointF &scenePoint)
{
    QGraphicsSvgItem *svg = item ? dynamic_cast<QGraphicsSvgItem *>(item->toGraphicsObject()) : nullptr;
    if (!svg)
        return false;
    const QPointF local = svg->mapFromScene(scenePoint);
    // An instrument reads its kept picture instead of painting itself.
    if (auto *instrument = dynamic_cast<AbstractSVG *>(svg))
        return !instrument->isOpaqueAt(local);
    if (auto *compassInstrument = dynamic_cast<Compass *>(svg))
        return !compassInstrument->isOpaqueAt(local);
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    {
        QPainter painter(&pixel);
        // The point is moved to the origin, so painting the item on a single pixel shows just what
        // lies there.
        painter.translate(-local);
        QStyleOptionGraphicsItem option;
        svg->paint(&painter, &option, nullptr);
    }
    // The painter has ended with the inner block. 0x00FFFFFF is the largest value with zero alpha,
    // so 0x01000000 already counts as opaque.
    return !(pixel.pixel(0, 0) > 0x00FFFFFFu);
}

bool FreeHandScene::isFreeHandTransparentAt(QGraphicsItem *item, const QPointF &scenePoint)
{
    FreeHandItem *freeHand = item ? dynamic_cast<FreeHandItem *>(item->toGraphicsObject()) : nullptr;
    if (!freeHand)
        return false;
    return freeHand->hitTest(scenePoint) == nullptr;
}

QGraphicsItem *FreeHandScene::pickAt(const QPointF &scenePoint, bool skipOverlays) const
{
    const QTransform device = sceneView ? sceneView->transform() : QTransform();
    // The view's transform is needed to hit items that ignore the view's scaling. The list comes
    // topmost first, so the first item that passes is the pick.
    const QList<QGraphicsItem *> under = items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder, device);
    for (QGraphicsItem *item : under) {
        if (isSvgTransparentAt(item, scenePoint) || isFreeHandTransparentAt(item, scenePoint))
            continue;
        const Overstrike *overlay = dynamic_cast<const Overstrike *>(item);
        if (overlay) {
            if (skipOverlays)
                continue;
            return overlay->item();
        }
        if (skipOverlays)
            return item;
        QGraphicsItem *parent = item->parentItem();
        // A part of a web view stands for the whole view, so the parent is returned. isWidget has
        // to be tested first, since the static cast relies on it.
        if (parent && parent->isWidget()
            && dynamic_cast<QGraphicsWebView *>(static_cast<QGraphicsWidget *>(parent)))
            return parent;
        return item;
    }
    return nullptr;
}

QGraphicsItem *FreeHandScene::pickItem(const QPointF &scenePoint) const
{
    return pickAt(scenePoint, false);
}

QGraphicsItem *FreeHandScene::pickItemSkippingOverlays(const QPointF &scenePoint) const
{
    return pickAt(scenePoint, true);
}

// Works out the mode from the current state: a stroke wins, then a dragged instrument or compass,
// then the tool, then the mere presence of an instrument. Calls that change nothing return early,
// so it may be called freely after any change.
void FreeHandScene::updateDrawingMode()
{
    qint8 mode = 0;
    if (strokeInProgress) {
        mode = -2;
    } else {
        bool held = false;
        for (AbstractSVG *instrument : {static_cast<AbstractSVG *>(markerItem), static_cast<AbstractSVG *>(rulerItem),
                                        static_cast<AbstractSVG *>(trigRulerItem),
                                        static_cast<AbstractSVG *>(protractorItem)}) {
            if (!instrument || !instrument->scene())
                continue;
            mode = 1;
            if (instrument->dragging) {
                mode = -2;
                held = true;
                break;
            }
        }
        if (!held && compassItem && compassItem->scene()) {
            mode = compassItem->manipulating ? -2 : 1;
            held = compassItem->manipulating;
        }
        // The tool can override an instrument that is only shown: a resting ruler gives 1, but
        // with tool 9 the mode becomes -1.
        if (!held && mainWindow && mainWindow->graphicsToolBarObj) {
            const int tool = mainWindow->graphicsToolBarObj->tool();
            if (tool == 10 || tool == 3)
                mode = 1;
            else if (tool == 9)
                mode = -1;
        }
    }
    const qint8 old = drawingModeValue;
    if (mode == old)
        return;
    drawingModeValue = mode;
    // The web views drop stale snapshots as the mode leaves 0, whichever way it goes.
    if (old == 0) {
        const QList<QGraphicsItem *> all = itemsTopmostFirst();
        for (QGraphicsItem *item : all) {
            if (auto *web = dynamic_cast<GraphicsWebViewOpt *>(item->toGraphicsObject()))
                web->dropStaleSnapshot();
        }
    } else if (old < 0 && mode >= 0) {
        // Queued, so it runs from the event loop; if a new stroke has begun by then, the slot
        // returns at once.
        QMetaObject::invokeMethod(this, "fastDrawingFinishedNotif", Qt::QueuedConnection);
    }
}

void FreeHandScene::fastDrawingFinishedNotif()
{
    if (drawingModeValue < 0)
        return;
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item->toGraphicsObject());
        // One web view is refreshed per pass and the rest wait for another queued call, so input
        // can be handled in between. The items are listed afresh each time, and the passes end
        // when no view reports a refresh.
        if (web && web->refreshAfterFastDrawing()) {
            QMetaObject::invokeMethod(this, "fastDrawingFinishedNotif", Qt::QueuedConnection);
            return;
        }
    }
}

} // namespace vq
