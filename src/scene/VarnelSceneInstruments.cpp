// The presentation instruments, guide lines and shade on the page.
#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "tools/Compass.h"
#include "tools/FloatColorPalette.h"
#include "tools/GuideLines.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>
#include <QTransform>
#include <QtGlobal>

namespace vq {

namespace {

bool varnelSceneActionChecked(const char *name)
{
    if (!MainWindow::exists())
        return false;
    const QAction *action = MainWindow::instance()->formAction(name);
    return action && action->isChecked();
}

// Instruments are twice the size on pages 1600 wide or more.
double varnelSceneDisplayScale(int pageWidth)
{
    return pageWidth > 1599 ? 2.0 : 1.0;
}

void varnelSceneLayOn(QGraphicsScene *scene, AbstractSVG *instrument)
{
    if (instrument->scene() == scene)
        return;
    if (instrument->scene())
        instrument->scene()->removeItem(instrument);
    scene->addItem(instrument);
}

} // namespace

// The instruments' pictures, lengths and units are filled in with the
// presentation tools; here they are made, reused and laid on the page.
void VarnelScene::showMarker()
{
    if (!varnelSceneActionChecked("actionShowMarker"))
        return;
    if (markerItem)
        markerItem->inUse = false;
    else
        markerItem = new Marker;
    markerItem->setScale(varnelSceneDisplayScale(pageWidth));
    varnelSceneLayOn(this, markerItem);
    updateDrawingMode();
}

void VarnelScene::showRuler()
{
    if (!varnelSceneActionChecked("actionShowRuler"))
        return;
    if (rulerItem)
        rulerItem->inUse = false;
    else
        rulerItem = new Ruler;
    rulerItem->setScale(varnelSceneDisplayScale(pageWidth));
    varnelSceneLayOn(this, rulerItem);
    updateDrawingMode();
}

void VarnelScene::showTrigRuler()
{
    if (!varnelSceneActionChecked("actionShowTrigRuler"))
        return;
    if (trigRulerItem)
        trigRulerItem->inUse = false;
    else
        trigRulerItem = new TrigRuler;
    trigRulerItem->setScale(varnelSceneDisplayScale(pageWidth));
    varnelSceneLayOn(this, trigRulerItem);
    updateDrawingMode();
}

void VarnelScene::showProtractor()
{
    if (!varnelSceneActionChecked("actionShowProtractor"))
        return;
    if (protractorItem)
        protractorItem->inUse = false;
    else
        protractorItem = new Protractor;
    const double scale = varnelSceneDisplayScale(pageWidth);
    protractorItem->setTransform(QTransform::fromScale(scale, scale));
    varnelSceneLayOn(this, protractorItem);
    updateDrawingMode();
}

void VarnelScene::showCompass()
{
    if (!MainWindow::exists() || !MainWindow::instance()->isCompassShown())
        return;
    if (compassItem)
        compassItem->inUse = false;
    else
        compassItem = new Compass;
    const double scale = varnelSceneDisplayScale(pageWidth);
    compassItem->setTransform(QTransform::fromScale(scale, scale));
    varnelSceneLayOn(this, compassItem);
    updateDrawingMode();
}

void VarnelScene::showGuideLines(QGraphicsView *view)
{
    if (!guideLines)
        guideLines = new GuideLines(Qt::blue);
    guideLines->show();
    guideLines->placeAt(view);
    update();
}

void VarnelScene::hideGuideLines()
{
    if (!guideLines)
        return;
    guideLines->hide();
    update();
}

void VarnelScene::setGuideLinesShown(bool shown)
{
    if (shown) {
        QGraphicsView *view = sceneView;
        if (!view && !views().isEmpty())
            view = views().first();
        showGuideLines(view);
    } else {
        hideGuideLines();
    }
}

bool VarnelScene::guideLinesShown() const
{
    return guideLines && guideLines->isVisible();
}

void VarnelScene::setGuideLines(const QList<QPointF> &horizontal, const QList<QPointF> &vertical)
{
    if (!guideLines)
        return;
    guideLines->removeAllLines();
    guideLines->setLines(horizontal, vertical);
    update();
}

void VarnelScene::alignToGuideLines(QList<QPointF> &horizontal, QList<QPointF> &vertical) const
{
    if (guideLinesShown()) {
        horizontal = guideLines->horizontalLines();
        vertical = guideLines->verticalLines();
    } else {
        horizontal.clear();
        vertical.clear();
    }
}

void VarnelScene::placeOverlays(QGraphicsView *view)
{
    if (guideLines)
        guideLines->placeAt(view);
    // The palette keeps its place on the screen once it remembers one; filled
    // in with the floating palette.
}

void VarnelScene::followView(QGraphicsView *view)
{
    if (!view)
        return;
    visibleArea = view->mapToScene(view->viewport()->rect()).boundingRect();
    placeOverlays(view);
    if (guideLinesShown())
        update(visibleArea);
}

void VarnelScene::showShadePhysically()
{
    if (!shadeRect) {
        shadeRect = new QGraphicsRectItem(0, 0, pageWidth, pageHeight);
        shadeRect->setPen(Qt::NoPen);
        shadeRect->setBrush(QBrush(QColor(127, 127, 127, qBound(0, shadeOpacity, 255)), Qt::SolidPattern));
        addItem(shadeRect);
    }
    shadeRect->setZValue(999);
    shadeRect->setVisible(true);
}

void VarnelScene::showShade(int value)
{
    shadeWanted = true;
    shadeOpacity = value;
    if (shadeRect)
        shadeRect->setBrush(QBrush(QColor(127, 127, 127, qBound(0, shadeOpacity, 255)), Qt::SolidPattern));
    if (MainWindow::exists() && MainWindow::instance()->isShadeUsed())
        showShadePhysically();
}

void VarnelScene::hideShade()
{
    shadeWanted = false;
    hideShadePhysically();
}

void VarnelScene::hideShadePhysically()
{
    if (shadeRect)
        shadeRect->setVisible(false);
}

} // namespace vq
