#include "scene/FreeHandScene.h"
#include "scene/FreeHandLayer.h"

#include "items/FreeHandItem.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/AnswerOverlay.h"
#include "scene/FreeHandOverlay.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Shield.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QDateTime>
#include <QEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QVarLengthArray>

#include <cmath>
#include <typeinfo>

namespace vq {

FreeHandScene::FreeHandScene(QGraphicsView *view, bool mainScene)
    : QGraphicsScene(nullptr), sceneView(view), mainSceneFlag(mainScene)
{
    if (MainWindow::exists())
        mainWindow = MainWindow::instance();
}

FreeHandScene::~FreeHandScene()
{
    Shield::leaveScene(this);
    delete sparePainter;
    sparePainter = nullptr;
    delete answerOverlay;
    answerOverlay = nullptr;
    delete freeHandOverlayRecord;
    // An instrument in the scene leaves it as it is deleted.
    delete markerItem;
    markerItem = nullptr;
    delete rulerItem;
    rulerItem = nullptr;
    delete trigRulerItem;
    trigRulerItem = nullptr;
    delete protractorItem;
    protractorItem = nullptr;
    delete compassItem;
    compassItem = nullptr;
    qDeleteAll(layerList);
    layerList.clear();
    delete previewPopup.data();
    previewPopup.clear();
}

int FreeHandScene::activePageId() const
{
    return 0;
}

void FreeHandScene::clear()
{
    // The layer item waits out of the scene for the next page: its widget
    // is a window of its own, too dear to make again on every page turn.
    if (freeHandPainter && freeHandPainter->scene() == this) {
        removeItem(freeHandPainter);
        delete sparePainter;
        sparePainter = freeHandPainter;
    } else if (sparePainter && sparePainter->scene() == this) {
        removeItem(sparePainter);
    }
    freeHandPainter = nullptr;
    leavePage();
    QGraphicsScene::clear();
    idIndex.reset();
}

namespace {

// Qt's own shape items: deleting one deletes its children and touches no
// other item.
bool freeHandSceneIsPlainQtItem(const QGraphicsItem *item)
{
    const std::type_info &type = typeid(*item);
    return type == typeid(QGraphicsLineItem) || type == typeid(QGraphicsRectItem)
        || type == typeid(QGraphicsPixmapItem) || type == typeid(QGraphicsEllipseItem)
        || type == typeid(QGraphicsPathItem) || type == typeid(QGraphicsPolygonItem)
        || type == typeid(QGraphicsSimpleTextItem);
}

} // namespace

bool FreeHandScene::clearKeeping(const QGraphicsItem *kept, bool unseen)
{
    leavePage();
    FreeHandItem *painter = nullptr;
    if (freeHandPainter && freeHandPainter->scene() == this)
        painter = freeHandPainter;
    else if (sparePainter && sparePainter->scene() == this)
        painter = sparePainter;
    if (painter && painter->parentItem())
        painter = nullptr;
    // What is left besides the two may go one by one only where deleting
    // an item can take no other with it; otherwise the scene is emptied
    // whole, as clear() does.
    const QList<QGraphicsItem *> left = items();
    QVarLengthArray<QGraphicsItem *, 32> doomed;
    bool plain = !kept || (kept->scene() == this && !kept->parentItem());
    for (QGraphicsItem *item : left) {
        if (!plain)
            break;
        if (item == painter || item == kept)
            continue;
        if (!freeHandSceneIsPlainQtItem(item))
            plain = false;
        else if (!item->parentItem())
            doomed.append(item);
    }
    if (!plain) {
        clear();
        return false;
    }
    // The layer item stays on the scene for the next page to fit: the
    // stacking among items of the same height goes by the order they came
    // in, and it came before anything of the next page, as it would again.
    if (painter && painter != sparePainter) {
        delete sparePainter;
        sparePainter = painter;
    }
    freeHandPainter = nullptr;
    // Fully transparent, it is neither painted nor hit until then.
    if (painter && unseen && painter->opacity() != 0.0)
        painter->setOpacity(0.0);
    for (QGraphicsItem *item : doomed)
        delete item;
    idIndex.reset();
    return true;
}

void FreeHandScene::leavePage()
{
    pendingRulerLine = nullptr;
    eraserCursorShown = false;
    drawingModeValue = 0;
    strokeInProgress = false;
    // The answers shown belong to the page that goes.
    setAnswerOverlay(nullptr);
    for (AbstractSVG *instrument : {static_cast<AbstractSVG *>(markerItem), static_cast<AbstractSVG *>(rulerItem),
                                    static_cast<AbstractSVG *>(trigRulerItem),
                                    static_cast<AbstractSVG *>(protractorItem)}) {
        if (instrument && instrument->scene())
            instrument->scene()->removeItem(instrument);
    }
    if (compassItem && compassItem->scene())
        compassItem->scene()->removeItem(compassItem);
    // The single shield outlives every page; the clearing must not delete it.
    Shield::leaveScene(this);
}

QList<QGraphicsItem *> FreeHandScene::itemsTopmostFirst() const
{
    return items(Qt::DescendingOrder);
}

QGraphicsItem *FreeHandScene::getItemById(int id) const
{
    return getItemById(this, id);
}

QGraphicsItem *FreeHandScene::getItemById(const QGraphicsScene *scene, int id)
{
    const auto *pageScene = qobject_cast<const FreeHandScene *>(scene);
    return pageScene ? pageScene->idIndex.findRow(id) : ItemIdIndex::scanRowItems(scene, id);
}

GraphicsFileItem *FreeHandScene::getFileItemByName(const QString &name) const
{
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        GraphicsFileItem *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (fileItem && fileItem->name == name)
            return fileItem;
    }
    return nullptr;
}

void FreeHandScene::setFreeHandScale(double factor)
{
    if (!(factor > 0.0))
        return;
    double scale = 1.0;
    if (factor >= 1.0) {
        while (scale < factor)
            scale *= 2.0;
    } else {
        while (scale >= 2.0 * factor)
            scale /= 2.0;
    }
    freeHandScaleValue = scale;
}

namespace {

// floor(c * scale / 256) for a scene coordinate, also below zero.
int freeHandSceneTileIndex(double c, double scale)
{
    const double v = std::floor(c * scale / 256.0);
    return int(qBound(-2147483647.0, v, 2147483647.0));
}

} // namespace

void FreeHandScene::setFreeHandPageRect(const QRectF &pageRect)
{
    firstTile = QPoint(freeHandSceneTileIndex(pageRect.x(), freeHandScaleValue),
                       freeHandSceneTileIndex(pageRect.y(), freeHandScaleValue));
    lastTile = QPoint(freeHandSceneTileIndex(pageRect.x() + pageRect.width(), freeHandScaleValue),
                      freeHandSceneTileIndex(pageRect.y() + pageRect.height(), freeHandScaleValue));
    delete freeHandPainter;
    freeHandPainter = nullptr;
    if (sparePainter) {
        freeHandPainter = sparePainter;
        sparePainter = nullptr;
        freeHandPainter->fitTiles();
    } else {
        freeHandPainter = new FreeHandItem(this);
    }
    // One kept on the scene from the page before stays where it is.
    if (freeHandPainter->scene() != this)
        addItem(freeHandPainter);
}

bool FreeHandScene::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseRelease && VarnelView::pinchEndMsecs > 0
        && QDateTime::currentMSecsSinceEpoch() - VarnelView::pinchEndMsecs <= 499) {
        // The fingers lifted after a pinch zoom are no click.
        event->setAccepted(false);
        return true;
    }
    if (event->type() == QEvent::Leave)
        hideEraserCursor();
    return QGraphicsScene::event(event);
}

void FreeHandScene::hideEraserCursor()
{
    // Without the outline no preview of its erasing may stay on the tiles.
    for (FreeHandLayer *layer : layerList)
        layer->clearEraserPreview();
    if (!eraserCursorShown)
        return;
    eraserCursorShown = false;
    update(eraserCursorRect);
}

} // namespace vq

#include "moc_FreeHandScene.cpp"
