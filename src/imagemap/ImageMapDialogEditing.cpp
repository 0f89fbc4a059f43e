// What the image-map editor's scene, handles and model call on the editor.
#include "imagemap/ImageMapDialog.h"

#include "imagemap/ImageMapCycleDialog.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapRingClip.h"

#include <QPainter>

namespace vq {

namespace {

// Screen pixels within which a press hits a handle.
const double editingHandleReach = 4;
const double editingZoomStep = 1.25;
const double editingZoomMin = 1.0 / 64;
const double editingZoomMax = 64;

} // namespace

void ImageMapDialog::buildModel(QList<ImageMapRegion> *imageMaps, QList<ImageMapRegion> *sourceMaps,
                                const QString &source, const QImage &picture, const QTransform &transform,
                                const QSize &displaySize)
{
    composite = QImage(picture.size().isEmpty() ? QSize(1, 1) : picture.size(), QImage::Format_ARGB32);
    {
        QPainter painter(&composite);
        const int cell = 8;
        for (int y = 0; y < composite.height(); y += cell)
            for (int x = 0; x < composite.width(); x += cell)
                painter.fillRect(x, y, cell, cell, ((x / cell + y / cell) % 2) ? QColor(204, 204, 204) : Qt::white);
        if (!picture.isNull())
            painter.drawImage(0, 0, picture);
    }
    mapModel.reset(new ImageMapModel(this, item, page, imageMaps, mapSize, sourceMaps));
    mapModel->setImage(source, picture, transform, displaySize);
}

void ImageMapDialog::setZoom(double factor)
{
    zoomFactor = qBound(editingZoomMin, factor, editingZoomMax);
}

void ImageMapDialog::on_butZoomMinus_clicked()
{
    setZoom(zoomFactor / editingZoomStep);
}

void ImageMapDialog::on_butZoomPlus_clicked()
{
    setZoom(zoomFactor * editingZoomStep);
}

bool ImageMapDialog::viewKeyPress(QKeyEvent *event)
{
    // The editing keys come with the editor's region editing; until then
    // the view handles every key itself.
    Q_UNUSED(event);
    return false;
}

ImageMapDialog::RegionHit ImageMapDialog::regionAt(const QPointF &scenePos) const
{
    RegionHit hit;
    if (!mapModel)
        return hit;
    const double reach = editingHandleReach / (zoomFactor > 0 ? zoomFactor : 1);
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        for (ImageMapDialogPoint *head : node->rings) {
            const QPointF d = head->nearestPoint(scenePos)->pos() - scenePos;
            if (d.x() * d.x() + d.y() * d.y() <= reach * reach) {
                hit.region = node;
                hit.head = head;
                return hit;
            }
        }
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        for (ImageMapDialogPoint *head : node->rings)
            if (cycleFromRing(head, 2147483646, 2147483646).contains(scenePos.x(), scenePos.y())) {
                hit.region = node;
                hit.head = head;
                return hit;
            }
    return hit;
}

void ImageMapDialog::showRegionPreview(ImageMapEditRegion *region)
{
    Q_UNUSED(region);
}

void ImageMapDialog::editRingSize(ImageMapDialogPoint *head)
{
    if (!head || !mapModel)
        return;
    const QRect bounds = mapModel->cycleBounds(head);
    const QPair<double, double> f = mapModel->scaleFactors();
    const QRect inPixels(qRound(bounds.left() * f.first), qRound(bounds.top() * f.second),
                         qRound(bounds.width() * f.first), qRound(bounds.height() * f.second));
    ImageMapCycleDialog dialog(inPixels, mapModel->imageWidth, mapModel->imageHeight, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QRect target = dialog.rect();
    const double kx = bounds.width() > 0 ? target.width() / f.first / bounds.width() : 1;
    const double ky = bounds.height() > 0 ? target.height() / f.second / bounds.height() : 1;
    const QPointF origin(target.left() / f.first, target.top() / f.second);
    ImageMapDialogPoint *h = head;
    do {
        const QPointF p = h->pos() - QPointF(bounds.left(), bounds.top());
        h->setPos(origin + QPointF(p.x() * kx, p.y() * ky));
        h = h->next;
    } while (h && h != head);
    head->moveRingBy(0, 0);
}

void ImageMapDialog::editAudioItem(ImageMapEditRegion *region)
{
    Q_UNUSED(region);
}

QString ImageMapDialog::copyRegionsText(const QList<ImageMapEditRegion *> &regions)
{
    Q_UNUSED(regions);
    return QString();
}

void ImageMapDialog::pasteRegionsText(const QString &text)
{
    Q_UNUSED(text);
}

void ImageMapDialog::showPreviewPopup(const QPointF &scenePos, const QPoint &screenPos)
{
    Q_UNUSED(scenePos);
    Q_UNUSED(screenPos);
}

void ImageMapDialog::beginHandScroll()
{
}

void ImageMapDialog::endHandScroll()
{
    hand = false;
}

void ImageMapDialog::sceneMousePress(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event);
}

void ImageMapDialog::sceneMouseMove(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event);
}

void ImageMapDialog::sceneMouseRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event);
}

void ImageMapDialog::sceneMouseDoubleClick(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event);
}

void ImageMapDialog::updateRegionButtons()
{
}

QColor ImageMapDialog::outlineColor(int kind) const
{
    switch (kind) {
    case ImageMapKindPage:
        return QColor(0, 0, 255);
    case ImageMapKindExercise:
        return QColor(0, 160, 0);
    case ImageMapKindAnswer:
        return QColor(255, 0, 255);
    default:
        return QColor(255, 0, 0);
    }
}

} // namespace vq
