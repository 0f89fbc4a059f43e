// The picture editor's zoom and the sizing of the dialog and its view: the
// dialog opens just large enough for the picture when the screen allows,
// and the view never grows beyond the zoomed picture.
#include "editors/EditImage.h"

#include "editors/EditImageGRI.h"
#include "items/ItemGeometry.h"

#include <QAction>
#include <QGraphicsView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vq {

void EditImage::slot_butZoomIn_clicked()
{
    QAction *in = actionWithTip(tr("Zvětšit"));
    if (in && !in->isEnabled())
        return;
    // adjustZoom compares a possible fit with the zoom before the step and then resets this to 0,
    // which means that no step is under way.
    stepFrom = zoomFactor;
    zoomFactor *= zoomStep;
    adjustZoom();
    if (QAction *out = actionWithTip(tr("Zmenšit")))
        out->setEnabled(true);
    if (in && zoomFactor >= 100)
        in->setEnabled(false);
}

void EditImage::slot_butZoomOut_clicked()
{
    QAction *out = actionWithTip(tr("Zmenšit"));
    if (out && !out->isEnabled())
        return;
    stepFrom = zoomFactor;
    zoomFactor /= zoomStep;
    adjustZoom();
    if (QAction *in = actionWithTip(tr("Zvětšit")))
        in->setEnabled(true);
    // Zooming out ends once the shorter side is one view pixel or less: a 200 by 50 picture at
    // 0.01 is only half a pixel high.
    if (out && std::min(picW, picH) * zoomFactor <= 1)
        out->setEnabled(false);
}

QSize EditImage::viewContents() const
{
    return view ? view->contentsRect().size() : QSize();
}

void EditImage::adjustZoom()
{
    const QSize contents = viewContents();
    const double cw = contents.width();
    const double ch = contents.height();
    const double w = picW;
    const double h = picH;
    // An empty view (not laid out yet, or collapsed) has nothing to fit to.
    const bool canFit = cw >= 1 && ch >= 1 && w >= 1 && h >= 1;
    // Take an inner view of 800 by 600 and a picture of 1000 by 500: 600 * 1000 exceeds 800 * 500,
    // so the width is the tight side. At 0.78 the picture is about 780 wide, less than 40 (5
    // percent) from 800, and the fit becomes 0.8.
    double fit = 0;
    if (canFit && ch * w > cw * h && std::abs(std::ceil(w * zoomFactor) - cw) < 0.05 * cw)
        fit = cw / w;
    else if (canFit && ch * w <= cw * h && std::abs(std::ceil(h * zoomFactor) - ch) < 0.05 * ch)
        fit = ch / h;
    // A view that cannot shrink to a small picture would pull every step
    // back to its own size: the fit counts only beyond the zoom the step
    // started from.
    const bool forward = stepFrom <= 0 || (zoomFactor > stepFrom ? fit > stepFrom : fit < stepFrom);
    zoomFactor = fit > 0 && forward ? fit : snapScale(zoomFactor);
    stepFrom = 0;
    applyZoom();
}

void EditImage::applyZoom()
{
    // While this is set, scrollRangeChanged returns at once, so a half-applied zoom starts no
    // relayout. updateViewLimits queues one for the finished state.
    busy = true;
    if (view) {
        view->resetTransform();
        view->scale(zoomFactor, zoomFactor);
    }
    if (currentTool == 'P' || currentTool == 'E')
        updateBrushCursor();
    scaleHandles();
    busy = false;
    updateViewLimits();
}

void EditImage::ctrlWheel(int delta)
{
    if (delta > 0)
        slot_butZoomIn_clicked();
    else
        slot_butZoomOut_clicked();
}

void EditImage::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        ctrlWheel(e->angleDelta().y());
        e->accept();
        return;
    }
    QDialog::wheelEvent(e);
}

void EditImage::firstSizing()
{
    // The frame is taken off the screen limits: a width of 800 inside a frame of 816 lowers the
    // limit by 16. The members themselves change, so a second call would subtract the frame again.
    screenLimitW += width() - frameGeometry().width();
    screenLimitH += height() - frameGeometry().height();
    // A small picture still gets the width that shows every tool button.
    resize(std::max(minimumWidth(), std::min(std::max(picW, toolRowWidth), screenLimitW)),
           std::max(minimumHeight(), std::min(picH, screenLimitH)));
}

void EditImage::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Measured once, at the first resize with a view: the view's own frame and the part of the
    // dialog outside the view.
    if (!measured && view) {
        viewFrameW = view->width() - view->contentsRect().width();
        viewFrameH = view->height() - view->contentsRect().height();
        dialogExtraW = width() - view->width();
        dialogExtraH = height() - view->height();
        measured = true;
    }
    updateViewLimits();
}

void EditImage::updateViewLimits()
{
    if (!view)
        return;
    busy = true;
    const int frameW = measured ? viewFrameW : view->width() - view->contentsRect().width();
    const int frameH = measured ? viewFrameH : view->height() - view->contentsRect().height();
    view->setMaximumSize(int(std::lround(picW * zoomFactor)) + frameW, int(std::lround(picH * zoomFactor)) + frameH);
    busy = false;
    // Holds back a scrollRangeChanged2 that is already queued until scrollRangeChanged1 has run,
    // as it would work with sizes still about to change.
    relayoutPending = true;
    QMetaObject::invokeMethod(this, "scrollRangeChanged1", Qt::QueuedConnection);
}

void EditImage::scrollRangeChanged1()
{
    relayoutPending = false;
    scrollRangeChanged2();
}

void EditImage::scrollRangeChanged()
{
    if (busy)
        return;
    // The first fit runs only if a range change arrives after measuring while the dialog is not
    // yet active. If it is already active, the fit is skipped for good.
    if (!initialFitDone && !isActiveWindow()) {
        if (!measured)
            return;
        // Set before the call, since the resizing in initialFit can lead back here.
        initialFitDone = true;
        initialFit();
        return;
    }
    initialFitDone = true;
    QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
}

void EditImage::scrollRangeChanged2()
{
    if (relayoutPending || !view)
        return;
    // The branch below switched both bars off on an earlier pass. They are allowed again, and the
    // ranges are read on a later turn of the event loop.
    if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
        return;
    }
    const int rangeH = view->horizontalScrollBar()->maximum();
    const int rangeV = view->verticalScrollBar()->maximum();
    const int barW = view->verticalScrollBar()->sizeHint().width();
    const int barH = view->horizontalScrollBar()->sizeHint().height();
    const QSize most = view->maximumSize();
    // Room the dialog has beyond the view's present maximum; negative when the dialog is too small
    // even for that.
    const int roomW = width() - dialogExtraW - most.width();
    const int roomH = height() - dialogExtraH - most.height();
    // With 16-pixel bars, ranges of 16 and 12 both vanish once neither bar takes up room.
    if (rangeH > 0 && rangeV > 0 && rangeV <= barH && rangeH <= barW) {
        // Each bar is there only because of the other.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    QSize growth;
    // When both bars can go, each range already includes the other bar's thickness: 40 with a
    // 16-pixel bar needs only 24 more. Otherwise each side grows by its range or the room left,
    // whichever is less.
    if (rangeH > 0 && rangeV > 0 && roomW >= rangeH - barW && roomH >= rangeV - barH)
        growth = QSize(rangeH - barW, rangeV - barH);
    else
        growth = QSize(std::max(0, std::min(rangeH, roomW)), std::max(0, std::min(rangeV, roomH)));
    if (!growth.isNull()) {
        // The maximum goes up first, or resize would stop at the old one.
        view->setMaximumSize(most + growth);
        view->resize(view->size() + growth);
    }
    QMetaObject::invokeMethod(this, "scrollRangeChanged3", Qt::QueuedConnection);
}

// Lowers the range of a lone scroll bar to the zoomed picture less the viewport: 1000 in 900
// leaves at most 100. With both bars or none, nothing changes.
void EditImage::scrollRangeChanged3()
{
    if (!view)
        return;
    busy = true;
    QScrollBar *hbar = view->horizontalScrollBar();
    QScrollBar *vbar = view->verticalScrollBar();
    const QSize inside = view->viewport()->size();
    if (hbar->isVisible() && !vbar->isVisible()) {
        const int most = int(std::lround(picW * zoomFactor)) - inside.width();
        if (most < hbar->maximum())
            hbar->setMaximum(std::max(0, most));
    } else if (vbar->isVisible() && !hbar->isVisible()) {
        const int most = int(std::lround(picH * zoomFactor)) - inside.height();
        if (most < vbar->maximum())
            vbar->setMaximum(std::max(0, most));
    }
    busy = false;
}

// Grows the dialog towards the picture's full size. If the width exceeds the screen limit, it
// takes that limit and a height in the picture's proportion; failing that, a height beyond its
// limit is treated the same way with the sides exchanged. Zooming out makes up for what is still
// missing.
void EditImage::initialFit()
{
    const int w = picW;
    const int h = picH;
    QSize contents = viewContents();
    if (contents.width() < 1 || contents.height() < 1 || w < 1 || h < 1)
        return;
    const int w0 = width();
    const int h0 = height();
    const int needW = contents.width() < w ? w0 + w - contents.width() : w0;
    const int needH = contents.height() < h ? h0 + h - contents.height() : h0;
    if (needW > screenLimitW) {
        if (w0 != screenLimitW) {
            const int tall = int(std::ceil(double(std::max(w, contents.width())) * h / w)) + h0 - contents.height();
            resize(screenLimitW, std::min(screenLimitH, std::max(h0, tall)));
        }
        contents = viewContents();
        const int t = int(std::ceil(double(contents.width()) * h / w));
        if (t != contents.height()) {
            const int newH = std::min(screenLimitH, height() + t - contents.height());
            if (newH != height())
                resize(width(), newH);
        }
    } else if (needH > screenLimitH) {
        if (h0 != screenLimitH) {
            const int wide = int(std::ceil(double(std::max(h, contents.height())) * w / h)) + w0 - contents.width();
            resize(std::min(screenLimitW, std::max(w0, wide)), screenLimitH);
        }
        contents = viewContents();
        const int t = int(std::ceil(double(contents.height()) * w / h));
        if (t != contents.width()) {
            const int newW = std::min(screenLimitW, width() + t - contents.width());
            if (newW != width())
                resize(newW, height());
        }
    } else {
        // A dialog squeezed below its layout's minimum does not give all of
        // its growth to the view: grow again by what is still missing.
        int wantW = needW;
        int wantH = needH;
        for (int pass = 0; pass < 4 && (wantW != width() || wantH != height()); ++pass) {
            resize(wantW, wantH);
            contents = viewContents();
            wantW = contents.width() < w ? width() + w - contents.width() : width();
            wantH = contents.height() < h ? height() + h - contents.height() : height();
            if (wantW > screenLimitW || wantH > screenLimitH)
                break;
        }
    }
    contents = viewContents();
    if (contents.width() < 1 || contents.height() < 1)
        return;
    // The tighter side decides: 1200 by 600 for a 2000 by 1500 picture gives 0.6 and 0.4, so 0.4.
    // From 1 upwards the picture is not enlarged.
    const double z = std::min(double(contents.width()) / w, double(contents.height()) / h);
    if (z >= 1) {
        view->setMaximumSize(w + viewFrameW, h + viewFrameH);
    } else {
        zoomFactor = z;
        applyZoom();
    }
}

} // namespace vq
