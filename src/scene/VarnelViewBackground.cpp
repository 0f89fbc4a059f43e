// The page view's background: filled on every paint, around the paper only,
// and over whatever the viewport would have shown had it filled itself.
#include "scene/VarnelView.h"

#include "scene/VarnelScene.h"

#include <QOpenGLWidget>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace vq {

namespace {

// The pixels of the painter's device that lie wholly inside the scene
// rectangle (empty under a turn or a shear, where they are no rectangle).
QRect varnelViewCoveredPixels(const QPainter &painter, const QRectF &sceneRect)
{
    if (sceneRect.isEmpty() || painter.worldTransform().type() > QTransform::TxScale)
        return QRect();
    const QRectF shown = painter.worldTransform().mapRect(sceneRect);
    return QRect(QPoint(int(std::ceil(shown.left())), int(std::ceil(shown.top()))),
                 QPoint(int(std::floor(shown.right())) - 1, int(std::floor(shown.bottom())) - 1));
}

} // namespace

void VarnelView::setupViewport(QWidget *widget)
{
    FreeHandView::setupViewport(widget);
    // The scroll area has a plain viewport fill itself before each paint,
    // all of which drawBackground paints over. An OpenGL viewport clears
    // itself.
    if (!widget || qobject_cast<QOpenGLWidget *>(widget))
        return;
    widget->setAutoFillBackground(false);
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

void VarnelView::drawBackground(QPainter *painter, const QRectF &rect)
{
    const bool onViewport = painter->device() == viewport();
    const QBrush brush = backgroundBrush();
    // No brush of the view's own (a scene lent to the view draws its own
    // background) or a see-through one: under it is what the viewport
    // showed when it filled itself.
    if (onViewport && (brush.style() == Qt::NoBrush || !brush.isOpaque())) {
        painter->save();
        painter->resetTransform();
        painter->fillRect(viewport()->rect(), viewport()->palette().brush(viewport()->backgroundRole()));
        painter->restore();
        FreeHandView::drawBackground(painter, rect);
        return;
    }
    // The opaque paper is painted over its part of the view anyway: the
    // view's colour goes only around it.
    const auto *page = qobject_cast<const VarnelScene *>(scene());
    const QRect paper =
        onViewport && page ? varnelViewCoveredPixels(*painter, page->opaquePaperRect()) : QRect();
    if (paper.isEmpty() || brush.style() != Qt::SolidPattern) {
        FreeHandView::drawBackground(painter, rect);
        return;
    }
    // The same fill as the view's own (a solid colour, without
    // antialiasing), in the pixels around the paper only.
    const QRect exposed = painter->worldTransform().mapRect(rect).toAlignedRect() & viewport()->rect();
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &part : QRegion(exposed).subtracted(QRegion(paper)))
        painter->fillRect(part, brush);
    painter->restore();
}

} // namespace vq
