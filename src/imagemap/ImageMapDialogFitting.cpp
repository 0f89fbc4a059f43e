// The image-map editor's window fitting, zoom, scroll bars and hand tool.
#include "imagemap/ImageMapDialog.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogTextField.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "items/SvgTextItem.h"
#include "items/ItemGeometry.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace vq {

namespace {

// The fourth root of 2: four steps double the zoom.
const double fittingZoomStep = 1.189207115002721;
// The zoom never goes past these, whatever the picture's size.
const double fittingZoomMax = 64.0;
const int fittingSideMax = 16000000;

// Below this the picture's longer side would be under one pixel.
double fittingZoomMin(const ImageMapModel &model)
{
    return qMin(1.0, 1.0 / qMax(model.mapWidth, model.mapHeight));
}

int fittingScaled(int side, double zoom)
{
    const double v = std::round(side * zoom);
    return v > fittingSideMax ? fittingSideMax : int(v);
}

} // namespace

void ImageMapDialog::setZoom(double factor)
{
    if (!std::isfinite(factor) || factor <= 0)
        factor = 1.0;
    zoomFactor = qBound(fittingZoomMin(*mapModel), factor, fittingZoomMax);
    applyZoom();
}

bool ImageMapDialog::event(QEvent *e)
{
    help.helpEvent(e);
    if (e->type() == QEvent::WindowDeactivate)
        hidePreviewPopup();
    if (e->type() == QEvent::Polish && !polished && ui) {
        polished = true;
        const QSize frame = frameGeometry().size() - geometry().size();
        availWidth -= frame.width();
        availHeight -= frame.height();
        connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ImageMapDialog::scrollRangeChanged);
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ImageMapDialog::scrollRangeChanged);
        // Ranges that never change send no signal: the hand tool starts
        // from the present ones.
        ui->butHand->setEnabled(view->horizontalScrollBar()->maximum() > 0 || view->verticalScrollBar()->maximum() > 0);
        const QSize want(qMin(mapModel->mapWidth, availWidth), qMin(mapModel->mapHeight, availHeight));
        resize(want.expandedTo(minimumSize()));
    }
    return QDialog::event(e);
}

void ImageMapDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!view)
        return;
    if (!sizesMeasured) {
        viewFrameW = view->width() - view->contentsRect().width();
        viewFrameH = view->height() - view->contentsRect().height();
        chromeW = width() - view->width();
        chromeH = height() - view->height();
        sizesMeasured = true;
    }
    limitViewSize();
}

void ImageMapDialog::limitViewSize()
{
    if (!view || !mapModel)
        return;
    internalResize = true;
    view->setMaximumSize(qMin(QWIDGETSIZE_MAX, fittingScaled(mapModel->mapWidth, zoomFactor) + qMax(0, viewFrameW)),
                         qMin(QWIDGETSIZE_MAX, fittingScaled(mapModel->mapHeight, zoomFactor) + qMax(0, viewFrameH)));
    internalResize = false;
    QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
}

void ImageMapDialog::scrollRangeChanged()
{
    if (!ui)
        return;
    ui->butHand->setEnabled(view->horizontalScrollBar()->maximum() > 0 || view->verticalScrollBar()->maximum() > 0);
    if (internalResize)
        return;
    if (initialFitDone || isActiveWindow()) {
        initialFitDone = true;
        QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
        return;
    }
    if (sizesMeasured) {
        // Set first: the resizing below changes the ranges again.
        initialFitDone = true;
        initialFit();
    }
}

void ImageMapDialog::fitAlong(bool widthLimits, int needW, int needH)
{
    const double mw = mapModel->mapWidth;
    const double mh = mapModel->mapHeight;
    const int cw = view->viewport()->width();
    const int ch = view->viewport()->height();
    if (widthLimits) {
        if (width() != availWidth) {
            const int h = qMin(availHeight, qMax(height(), int(std::ceil((needW + cw - width()) * mh / mw)) + height() - ch));
            resize(availWidth, h);
        }
        const int extra = int(std::ceil(view->viewport()->width() * mh / mw)) - view->viewport()->height();
        if (extra != 0) {
            const int h = qMin(availHeight, height() + extra);
            if (h != height())
                resize(availWidth, h);
        }
    } else {
        if (height() != availHeight) {
            const int w = qMin(availWidth, qMax(width(), int(std::ceil((needH + ch - height()) * mw / mh)) + width() - cw));
            resize(w, availHeight);
        }
        const int extra = int(std::ceil(view->viewport()->height() * mw / mh)) - view->viewport()->width();
        if (extra != 0) {
            const int w = qMin(availWidth, width() + extra);
            if (w != width())
                resize(w, availHeight);
        }
    }
}

void ImageMapDialog::initialFit()
{
    const int mw = mapModel->mapWidth;
    const int mh = mapModel->mapHeight;
    const int cw = view->viewport()->width();
    const int ch = view->viewport()->height();
    const int needW = cw < mw ? width() + mw - cw : width();
    const int needH = ch < mh ? height() + mh - ch : height();
    if (needW > availWidth)
        fitAlong(true, needW, needH);
    else if (needH > availHeight)
        fitAlong(false, needW, needH);
    else if (QSize(needW, needH) != size())
        resize(needW, needH);
    const double z = qMin(double(view->viewport()->width()) / mw, double(view->viewport()->height()) / mh);
    if (z < 1.0 && z > 0) {
        zoomFactor = qBound(fittingZoomMin(*mapModel), z, fittingZoomMax);
        applyZoom();
    } else {
        view->setMaximumSize(qMin(QWIDGETSIZE_MAX, mw + qMax(0, viewFrameW)),
                             qMin(QWIDGETSIZE_MAX, mh + qMax(0, viewFrameH)));
    }
}

void ImageMapDialog::scrollRangeChanged2()
{
    if (!ui)
        return;
    QScrollBar *hbar = view->horizontalScrollBar();
    QScrollBar *vbar = view->verticalScrollBar();
    if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
        return;
    }
    const int hmax = hbar->maximum();
    const int vmax = vbar->maximum();
    const int roomW = width() - chromeW - view->maximumWidth();
    const int roomH = height() - chromeH - view->maximumHeight();
    int hRange = hmax;
    int vRange = vmax;
    if (hmax > 0 && vmax > 0) {
        const int vbw = vbar->sizeHint().width();
        const int hbh = hbar->sizeHint().height();
        if (vmax <= hbh && hmax <= vbw) {
            // Each bar is there only because of the other.
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return;
        }
        const int h2 = hmax - vbw;
        const int v2 = vmax - hbh;
        if (h2 <= roomW && v2 <= roomH) {
            hRange = h2;
            vRange = v2;
        } else if (h2 <= roomW) {
            vRange = v2;
        } else {
            vRange = v2 > roomH ? v2 : vmax;
        }
    }
    const int growW = qMax(0, qMin(hRange, roomW));
    const int growH = qMax(0, qMin(vRange, roomH));
    if (growW > 0 || growH > 0) {
        internalResize = true;
        view->setMaximumSize(view->maximumWidth() + growW, view->maximumHeight() + growH);
        view->resize(view->width() + growW, view->height() + growH);
        internalResize = false;
    }
    QMetaObject::invokeMethod(this, "scrollRangeChanged3", Qt::QueuedConnection);
}

void ImageMapDialog::scrollRangeChanged3()
{
    if (!ui)
        return;
    QScrollBar *hbar = view->horizontalScrollBar();
    QScrollBar *vbar = view->verticalScrollBar();
    internalResize = true;
    if (hbar->isVisible() && !vbar->isVisible()) {
        const int limit = fittingScaled(mapModel->mapWidth, zoomFactor) - view->viewport()->width();
        if (limit < hbar->maximum())
            hbar->setMaximum(qMax(0, limit));
    } else if (vbar->isVisible() && !hbar->isVisible()) {
        const int limit = fittingScaled(mapModel->mapHeight, zoomFactor) - view->viewport()->height();
        if (limit < vbar->maximum())
            vbar->setMaximum(qMax(0, limit));
    }
    internalResize = false;
}

void ImageMapDialog::on_butZoomPlus_clicked()
{
    if (!ui)
        return;
    view->setFocus();
    zoomFactor = qMin(fittingZoomMax, zoomFactor * fittingZoomStep);
    snapZoom();
    ui->butZoomMinus->setEnabled(true);
}

void ImageMapDialog::on_butZoomMinus_clicked()
{
    if (!ui || !ui->butZoomMinus->isEnabled())
        return;
    view->setFocus();
    zoomFactor = qMax(fittingZoomMin(*mapModel), zoomFactor / fittingZoomStep);
    snapZoom();
    if (qMin(mapModel->mapWidth, mapModel->mapHeight) * zoomFactor <= 1.0)
        ui->butZoomMinus->setEnabled(false);
}

void ImageMapDialog::snapZoom()
{
    const double mw = mapModel->mapWidth;
    const double mh = mapModel->mapHeight;
    const double cw = view->viewport()->width();
    const double ch = view->viewport()->height();
    double fit = 0;
    double difference = 0;
    double tolerance = 0;
    if (ch * mw > cw * mh) {
        fit = cw / mw;
        difference = std::fabs(std::ceil(mw * zoomFactor) - cw);
        tolerance = 0.05 * cw;
    } else {
        fit = ch / mh;
        difference = std::fabs(std::ceil(mh * zoomFactor) - ch);
        tolerance = 0.05 * ch;
    }
    if (difference < tolerance && fit > 0)
        zoomFactor = fit;
    else
        zoomFactor = snapScale(zoomFactor);
    zoomFactor = qBound(fittingZoomMin(*mapModel), zoomFactor, fittingZoomMax);
    applyZoom();
}

void ImageMapDialog::applyZoom()
{
    if (!view)
        return;
    internalResize = true;
    view->resetTransform();
    view->scale(zoomFactor, zoomFactor);
    internalResize = false;
    if (background)
        background->setScale(zoomFactor);
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
        node->alignLabels(view);
        if (node->textField)
            node->textField->fitToView();
    }
    limitViewSize();
}

void ImageMapDialog::on_butHand_clicked()
{
    view->setFocus();
    if (hand)
        return;
    hand = true;
    savedCursor = background ? background->cursor() : QCursor();
    if (background)
        background->setCursor(Qt::OpenHandCursor);
    if (textOverlay)
        textOverlay->setCursor(Qt::OpenHandCursor);
}

void ImageMapDialog::beginHandScroll()
{
    view->setDragMode(QGraphicsView::ScrollHandDrag);
}

void ImageMapDialog::endHandScroll()
{
    hand = false;
    view->setDragMode(QGraphicsView::NoDrag);
    if (background)
        background->setCursor(savedCursor);
    if (textOverlay)
        textOverlay->setCursor(savedCursor);
}

} // namespace vq
