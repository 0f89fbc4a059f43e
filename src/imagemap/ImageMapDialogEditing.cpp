// What the image-map editor's scene, handles and model call on the editor.
#include "imagemap/ImageMapDialog.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogRegionTypeDialog.h"
#include "items/SvgTextItem.h"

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

} // namespace

bool ImageMapDialog::viewKeyPress(QKeyEvent *event)
{
    // The editing keys of the view come with the region editing; until then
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

void ImageMapDialog::clearCurrentPoint()
{
    if (currentPoint)
        currentPoint->setMarked(false);
    currentPoint = nullptr;
}

void ImageMapDialog::setCurrentHandle(ImageMapDialogPoint *handle)
{
    clearCurrentPoint();
    currentPoint = handle;
    if (handle)
        handle->setMarked(true);
}

void ImageMapDialog::startAdding(int kind)
{
    addingKind = kind;
    currentKind = kind;
    mode = Adding;
    view->setFocus();
    if (exercise) {
        for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
            for (ImageMapDialogPoint *head : node->rings) {
                ImageMapDialogPoint *h = head;
                do {
                    h->setMarked(false);
                    h = h->next;
                } while (h && h != head);
            }
        ui->butDel->setEnabled(false);
    } else {
        clearCurrentPoint();
    }
    if (background)
        background->setCursor(Qt::CrossCursor);
    if (textOverlay)
        textOverlay->setCursor(Qt::CrossCursor);
}

int ImageMapDialog::askRegionKind()
{
    if (!exercise)
        return 0;
    int flags = 0;
    if (ui->cbShowPage->isChecked() && ui->butEditPage->isChecked())
        flags |= 2;
    if (ui->cbShowExc->isChecked() && ui->butEditExc->isChecked())
        flags |= 4;
    if (ui->cbShowBox->isChecked() && ui->butEditBox->isChecked())
        flags |= 8;
    if (flags == 2 || flags == 4 || flags == 8)
        return flags == 2 ? ImageMapKindPage : flags == 4 ? ImageMapKindExercise : ImageMapKindAnswer;
    ImageMapDialogRegionTypeDialog dialog(flags, currentKind, this);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    currentKind = dialog.kind();
    return currentKind;
}

void ImageMapDialog::addToggled(int kind)
{
    QToolButton *adds[] = {nullptr, ui->butAddPage, ui->butAddExc, ui->butAddBox};
    QCheckBox *shows[] = {nullptr, ui->cbShowPage, ui->cbShowExc, ui->cbShowBox};
    QToolButton *edits[] = {nullptr, ui->butEditPage, ui->butEditExc, ui->butEditBox};
    if (!adds[kind]->isChecked()) {
        view->setFocus();
        mode = Idle;
        return;
    }
    for (int other = ImageMapKindPage; other <= ImageMapKindAnswer; ++other)
        if (other != kind)
            adds[other]->setChecked(false);
    shows[kind]->setChecked(true);
    edits[kind]->setChecked(true);
    ui->butCorrectAnswers->setChecked(false);
    refreshVisibility(false);
    startAdding(kind);
}

void ImageMapDialog::on_butAddRegion_clicked()
{
    startAdding(ImageMapKindNone);
}

void ImageMapDialog::on_butAddPage_clicked()
{
    addToggled(ImageMapKindPage);
}

void ImageMapDialog::on_butAddExc_clicked()
{
    addToggled(ImageMapKindExercise);
}

void ImageMapDialog::on_butAddBox_clicked()
{
    addToggled(ImageMapKindAnswer);
}

void ImageMapDialog::on_butCorrectAnswers_toggled(bool)
{
    refreshVisibility(false);
}

// Deleting, joining, splitting and ordering regions come with the region
// editing; the buttons change nothing yet.
void ImageMapDialog::on_butDel_clicked()
{
}

void ImageMapDialog::on_butJoinReg_clicked()
{
}

void ImageMapDialog::on_butDisjoinReg_clicked()
{
}

void ImageMapDialog::on_butOrd_clicked()
{
}

} // namespace vq
