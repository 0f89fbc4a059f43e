// Rendering the page: the stored preview of the page shown when it is left
// or saved, whole pages and regions of the scene as pictures.
#include "scene/VarnelScene.h"

#include "items/GraphicsWebViewOpt.h"
#include "items/TextFieldItem.h"
#include "items/VideoItem2QtAV.h"
#include "mainwindow/MainWindow.h"
#include "player/previews/PagePreview.h"
#include "player/PreviewDock.h"
#include "scene/PagePictureRendering.h"
#include "scene/PolygonDrawer.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "tools/Compass.h"
#include "tools/FloatColorPalette.h"
#include "tools/GuideLines.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"
#include "util/ScaleCase.h"
#include "util/ScaleThread.h"
#include "util/TitleLimits.h"

#include <QGraphicsRectItem>
#include <QPainter>

#include <cmath>

namespace vq {

namespace {

// A white picture of that size with the scene's source rectangle rendered
// onto the target rectangle; null for a size no picture can have or one
// larger than the largest page.
QPixmap varnelScenePicture(QGraphicsScene *scene, double width, double height, const QRectF &target,
                           const QRectF &source, QPainter::RenderHints hints = QPainter::RenderHints())
{
    if (!(width >= 1.0) || !(height >= 1.0) || width > 2147483647.0 || height > 2147483647.0
        || width * height > double(maxPreviewPixels))
        return QPixmap();
    QPixmap picture{int(width), int(height)};
    if (picture.isNull())
        return QPixmap();
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(hints);
    scene->render(&painter, target, source, Qt::IgnoreAspectRatio);
    painter.end();
    return picture;
}

} // namespace

QPixmap VarnelScene::renderToPixmap()
{
    const QRectF page(0, 0, pageWidth, pageHeight);
    return varnelScenePicture(this, pageWidth, pageHeight, page, page);
}

QPixmap VarnelScene::renderPageScaled(int width, int height)
{
    // No picture for a page that could not be rendered whole either.
    if (pageWidth < 1 || pageHeight < 1 || double(pageWidth) * pageHeight > double(maxPreviewPixels))
        return QPixmap();
    const QRectF page(0, 0, pageWidth, pageHeight);
    return varnelScenePicture(this, width, height, QRectF(0, 0, width, height), page,
                              QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

QPixmap VarnelScene::renderRegion(int x, int y, int w, int h, double scale)
{
    if (!std::isfinite(scale) || !(scale > 0.0) || w <= 0 || h <= 0)
        return QPixmap();
    const double width = std::ceil(w * scale);
    const double height = std::ceil(h * scale);
    return varnelScenePicture(this, width, height, QRectF(0, 0, w * scale, h * scale), QRectF(x, y, w, h));
}

bool VarnelScene::isPageSettled() const
{
    if (MainWindow::exists() && !MainWindow::instance()->postprocessingQueue.isEmpty())
        return false;
    // A picture back from the pool but not yet handed to its item still
    // shows unsmoothed.
    if (ScaleThread::anyRunning() || !ScaleCase::allDelivered())
        return false;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        QGraphicsObject *object = item->toGraphicsObject();
        const auto *web = object ? qobject_cast<GraphicsWebViewOpt *>(object) : nullptr;
        if (web && web->isLoading)
            return false;
        // A video still opening shows its loading veil, not the page.
        const auto *video = object ? qobject_cast<VideoItem2QtAV *>(object) : nullptr;
        if (video && video->isMediaLoading())
            return false;
    }
    return true;
}

void VarnelScene::saveFreeHand(VarnelFile *title)
{
    FreeHandScene::saveFreeHand(title);
    // The preview is written before the commit that follows: a page edited
    // and saved without being left shows its edits in the page lists too.
    // Not while something on the page is held (the autosave may come in the
    // middle of a drag): rendering takes the instruments out of the scene,
    // which would drop the drag. The page stays outdated till the next save
    // or till it is left.
    if (title && title == openTitle && !mouseGrabberItem())
        refreshLeftPagePreview();
}

void VarnelScene::refreshLeftPagePreview()
{
    const int id = shownPageId;
    if (id < 1 || !openTitle)
        return;
    FilePage *page = openTitle->pageById(id);
    if (!page)
        return;
    // Only a page drawn on or with an outdated preview is rendered again.
    if (freeHandChanged())
        setFreeHandChanged(false);
    else if (page->previewState < 1)
        return;

    if (const QString *fixed = openTitle->pageCategoryPreview(id)) {
        page->previewState = -1;
        PreviewDock::pagePreviewChanged(id, *fixed);
        return;
    }

    // The page without the scene's working items and instruments.
    if (polygonDrawer)
        polygonDrawer->hide();
    const bool linesWereShown = guideLines && guideLines->isShown();
    if (linesWereShown)
        guideLines->hideRulers();
    QList<QGraphicsItem *> takenOut;
    const QList<QGraphicsItem *> working{pendingTextField.data(), floatColorPalette, shadeRect, markerItem,
                                         rulerItem, trigRulerItem, protractorItem, compassItem};
    for (QGraphicsItem *item : working) {
        if (item && item->scene() == this) {
            removeItem(item);
            takenOut.append(item);
        }
    }
    const QSize size = openTitle->pageSize(id);
    const QRectF area(0, 0, size.width(), size.height());
    // The free-hand item paints the drawings of this page, also when the
    // title has gone on to the next one.
    previewPageId = id;
    QPixmap picture;
    {
        // The page as shown to a reader: no handles, no selection marks.
        const PagePictureRendering rendering(this);
        picture = varnelScenePicture(this, size.width(), size.height(), area, area);
    }
    previewPageId = 0;
    if (polygonDrawer)
        polygonDrawer->show();
    if (linesWereShown)
        guideLines->showRulers();
    for (QGraphicsItem *item : qAsConst(takenOut))
        addItem(item);
    if (picture.isNull())
        return;

    const QPixmap preview = picture.scaled(212, PagePreview::pictureHeight(212, id), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
    openTitle->setPagePreview(id, preview);
    // An unsettled page is rendered again the next time it is left. (The
    // cache is looked up again: rendering may have run the items' code.)
    if (FilePage *left = openTitle ? openTitle->pageById(id) : nullptr)
        left->previewState = isPageSettled() ? -1 : 1;
    PreviewDock::pagePreviewChanged(id, QString());
}

} // namespace vq
