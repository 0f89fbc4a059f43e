#include "scene/PaperItem.h"

#include "scene/VarnelScene.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <cmath>

namespace vq {

namespace {

// A picture of 32 bits a pixel in the colours of Qt's own painting: there a
// colour filled comes out as painted (others may round it otherwise).
bool paperPlainPixels(const QPaintDevice *device)
{
    if (!device)
        return false;
    if (device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage *>(device)->format();
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
            || format == QImage::Format_ARGB32_Premultiplied;
    }
    // Widgets and pixmaps: a screen of 24 or 32 bits is painted in 32-bit
    // pixels.
    return device->depth() == 24 || device->depth() == 32;
}

} // namespace

PaperItem::~PaperItem()
{
    // While the scene itself goes it is a page scene no longer: nothing of
    // it is asked then.
    if (auto *page = dynamic_cast<VarnelScene *>(scene()))
        page->forgetPaper(this);
}

QRect PaperItem::filledAtOnce(const QPainter &painter, const QStyleOptionGraphicsItem *option) const
{
    if (!paperPlainPixels(painter.device()))
        return QRect();
    const QBrush &fill = brush();
    if (pen().style() != Qt::NoPen || fill.style() != Qt::SolidPattern || !fill.isOpaque()
        || (option && (option->state & QStyle::State_Selected)) || painter.testRenderHint(QPainter::Antialiasing)
        || painter.opacity() < 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster
        || painter.worldTransform().type() > QTransform::TxScale)
        return QRect();
    const QRectF shown = painter.worldTransform().mapRect(rect().normalized());
    return QRect(QPoint(int(std::ceil(shown.left())), int(std::ceil(shown.top()))),
                 QPoint(int(std::floor(shown.right())) - 1, int(std::floor(shown.bottom())) - 1));
}

void PaperItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRect inside = filledAtOnce(*painter, option);
    if (inside.isEmpty()) {
        QGraphicsRectItem::paint(painter, option, widget);
        return;
    }
    // The pixels wholly inside come out of any painting of the rectangle
    // in its colour; those on its edges are painted by the rectangle
    // itself, each strip under a clip that leaves the others as they are.
    const QTransform world = painter->worldTransform();
    const QRect around = world.mapRect(rect().normalized()).toAlignedRect().adjusted(-1, -1, 1, 1);
    painter->save();
    painter->resetTransform();
    painter->fillRect(inside, brush().color());
    painter->restore();
    for (const QRect &strip : QRegion(around).subtracted(QRegion(inside))) {
        painter->save();
        painter->resetTransform();
        painter->setClipRect(strip, Qt::IntersectClip);
        painter->setWorldTransform(world);
        QGraphicsRectItem::paint(painter, option, widget);
        painter->restore();
    }
}

} // namespace vq
