/*
 * Two jobs share this code: recolouring a shape under the fill tool, and painting a shape as a
 * window onto another layer. Both render the shape off screen with substitute colours and read the
 * resulting pixels, so hits and clipping follow what is really drawn. Both also set the row's
 * exposeLayer to 0 while the shape paints itself, and put it back along with the pen and brush
 * they changed. Colour tests go through colorsSimilar, which also reads the colour lists held by
 * ScriptFunc.
 */
#include "items/ShapePainting.h"

#include "items/Antialiased.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGeometry.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QBrush>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

#include <cstdlib>
#include <memory>

namespace vq {

namespace {

// Red, green and blue each within 25 of the other colour's.
bool shapeFillNear(QRgb a, QRgb b)
{
    // Each channel is tested on its own, with the limit included: 100 against 125 passes, 100
    // against 126 fails however close the other two are.
    return std::abs(qRed(a) - qRed(b)) <= 25 && std::abs(qGreen(a) - qGreen(b)) <= 25
           && std::abs(qBlue(a) - qBlue(b)) <= 25;
}

// False for an empty list, so callers must decide beforehand what an empty list means.
bool shapeFillNearAny(QRgb a, const QList<QRgb> &list)
{
    for (QRgb entry : list) {
        if (shapeFillNear(a, entry))
            return true;
    }
    return false;
}

// A fresh item of the same antialiased class with the same geometry, pen
// and brush; none for another kind of item.
std::unique_ptr<QAbstractGraphicsShapeItem> shapeClone(const QAbstractGraphicsShapeItem *shape)
{
    // Stays null when no cast below matches; the caller then paints with the original shape.
    std::unique_ptr<QAbstractGraphicsShapeItem> clone;
    if (const auto *r = dynamic_cast<const QGraphicsRectItem *>(shape)) {
        clone.reset(new AntialiasRect(r->rect()));
    } else if (const auto *e = dynamic_cast<const QGraphicsEllipseItem *>(shape)) {
        auto *c = new AntialiasEllipse(e->rect());
        c->setStartAngle(e->startAngle());
        c->setSpanAngle(e->spanAngle());
        clone.reset(c);
    } else if (const auto *p = dynamic_cast<const QGraphicsPolygonItem *>(shape)) {
        auto *c = new AntialiasPolygon(p->polygon());
        c->setFillRule(p->fillRule());
        clone.reset(c);
    } else if (const auto *a = dynamic_cast<const QGraphicsPathItem *>(shape)) {
        clone.reset(new AntialiasPath(a->path()));
    }
    if (clone) {
        clone->setBrush(shape->brush());
        clone->setPen(shape->pen());
        clone->setBoundingRegionGranularity(shape->boundingRegionGranularity());
        clone->setEnabled(shape->isEnabled());
        clone->setFlags(shape->flags());
        clone->setOpacity(shape->opacity());
        clone->setPanelModality(shape->panelModality());
        clone->setPos(shape->pos());
        clone->setRotation(shape->rotation());
        clone->setScale(shape->scale());
        clone->setTransform(shape->transform());
        clone->setTransformOriginPoint(shape->transformOriginPoint());
        clone->setZValue(shape->zValue());
    }
    return clone;
}

} // namespace

bool colorsSimilar(QRgb a, QRgb b)
{
    // Alpha comes before the channel test, because transparent black and opaque black have equal
    // red, green and blue yet must not match.
    if (qAlpha(a) == 0)
        return qAlpha(b) == 0;
    if (qAlpha(b) == 0)
        return false;
    if (!shapeFillNear(a, b))
        return false;
    const QList<QRgb> &only = ScriptFunc::fillOnlyColors;
    const QList<QRgb> &ignore = ScriptFunc::fillIgnoreColors;
    // A list counts only while the other one is empty. With both empty or both filled, closeness
    // alone has already decided.
    if (only.isEmpty() && !ignore.isEmpty())
        return !shapeFillNearAny(a, ignore);
    if (!only.isEmpty() && ignore.isEmpty())
        return shapeFillNearAny(a, only);
    return true;
}

bool isFillableColor(const QColor &color)
{
    // A colour is always near itself, so only the lists can refuse it. With white as the sole only
    // colour, (240, 240, 240) passes at a distance of 15 and (200, 200, 200) fails at 55.
    return colorsSimilar(color.rgba(), color.rgba());
}

void fillShapeAt(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *fileItem,
                 const QPointF &point, const QColor &color)
{
    if (!shape || !fileItem)
        return;
    // Which part is under the point: the shape painted with a black pen and
    // a white brush over a marker colour that stands for "neither".
    const QRgb neither = qRgb(255, 0, 0);
    // One pixel is enough. RGB32 reads back with full alpha, as qRgb produces, so an untouched
    // pixel equals the marker exactly.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.fill(neither);
    const int savedExposeLayer = fileItem->exposeLayer;
    fileItem->exposeLayer = 0;
    const QPen savedPen = shape->pen();
    const QBrush savedBrush = shape->brush();
    {
        QPen probePen = savedPen;
        // A shape without an outline keeps NoPen, so the probe cannot report a hit on a line that
        // is not drawn.
        if (probePen.style() != Qt::NoPen)
            probePen.setBrush(QBrush(Qt::black));
        shape->setPen(probePen);
        shape->setBrush(QBrush(Qt::white));
        QPainter painter(&probe);
        // Moves the tested point, given in the shape's own coordinates, onto pixel (0, 0).
        painter.translate(-point);
        QStyleOptionGraphicsItem option;
        option.exposedRect = shape->boundingRect();
        shape->paint(&painter, &option, nullptr);
    }
    // Must come before the branches below: the outline branch reads the shape's pen again and
    // would otherwise get the probe's black.
    shape->setPen(savedPen);
    shape->setBrush(savedBrush);
    fileItem->exposeLayer = savedExposeLayer;

    const QRgb pixel = probe.pixel(0, 0);
    const bool own = fileItem->isOwnItem();
    if (pixel == neither) {
        // Neither inside nor on the outline: nothing to colour.
    } else if (qRed(pixel) != 0 || qGreen(pixel) != 0 || qBlue(pixel) != 0) {
        const QColor current = fileItem->brushQColor();
        if (current.rgba() != color.rgba() && isFillableColor(current)) {
            // The new colour goes into the row alone here; applyBrush at the end passes it on to
            // the shape.
            fileItem->brushColor = colorToString(color);
            if (own && openTitle)
                openTitle->setItemBrushColor(fileItem->id, fileItem->brushColor);
        }
    } else {
        QPen pen = shape->pen();
        const QColor current = pen.color();
        if (current.rgba() != color.rgba() && isFillableColor(current)) {
            pen.setColor(color);
            // The shape's pen changes for any item, but the row's penColor only for the user's
            // own.
            shape->setPen(pen);
            if (own) {
                fileItem->penColor = colorToString(color);
                if (openTitle)
                    openTitle->setItemPenColor(fileItem->id, fileItem->penColor);
            }
        }
    }
    fileItem->applyBrush(shape);
}

void paintShapeExposingLayer(QGraphicsItem *item, FileItem &row, QGraphicsView *,
                             QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item);
    if (!shape || !painter || !option)
        return;
    const int layer = row.exposeLayer;
    // While the window is drawn the row counts as a plain shape, so that
    // painting the shape itself never comes back here.
    row.exposeLayer = 0;
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;

    // Changing the pen or brush of an item in a scene schedules a repaint, which a clone outside
    // the scene avoids. In the fallback the shape itself is changed, hence the restoring at the
    // end.
    std::unique_ptr<QAbstractGraphicsShapeItem> clone = shapeClone(shape);
    QAbstractGraphicsShapeItem *drawn = clone ? clone.get() : shape;
    const QPen savedPen = drawn->pen();
    const QBrush savedBrush = drawn->brush();

    // The shape's rectangle in the pixels of the device, taken from the
    // painter itself so that the window works on screen and when a scene is
    // rendered into an image alike. The painter's own transform, not its
    // device transform: on screen the latter also holds the offset of the
    // view in the window's backing store, which the painter adds again to
    // whatever it draws.
    const qreal pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QTransform itemToDevice = painter->combinedTransform() * QTransform::fromScale(pixelRatio, pixelRatio);
    // Rounds outwards, so partly covered edge pixels stay inside: 3.2 to 7.5 becomes 3 to 8.
    const QRect area = itemToDevice.mapRect(shape->boundingRect()).toAlignedRect();
    // The cast keeps the product from overflowing int. An area of 8192 by 8192 is just allowed; a
    // larger or empty one gets only the outline.
    if (area.width() > 0 && area.height() > 0 && qint64(area.width()) * area.height() <= 64 * 1024 * 1024) {
        // The shape's mask.
        QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter maskPainter(&mask);
            maskPainter.setTransform(itemToDevice * QTransform::fromTranslate(-area.x(), -area.y()));
            // The outline leaves no trace in the mask, so the window is bounded by the fill alone.
            drawn->setPen(QPen(Qt::transparent));
            drawn->setBrush(QBrush(Qt::black));
            drawn->paint(&maskPainter, &plain, nullptr);
        }
        // The smallest box of its non-transparent pixels.
        int x0 = mask.width(), y0 = mask.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < mask.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
            for (int x = 0; x < mask.width(); ++x) {
                if (qAlpha(line[x]) != 0) {
                    x0 = qMin(x0, x);
                    x1 = qMax(x1, x);
                    y0 = qMin(y0, y);
                    y1 = qMax(y1, y);
                }
            }
        }
        // An empty mask leaves x1 and y1 at -1, which fails here and skips the window.
        if (x1 >= x0 && y1 >= y0) {
            const QRect box(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
            const QRect deviceBox = box.translated(area.topLeft());
            QImage content(box.size(), QImage::Format_ARGB32_Premultiplied);
            content.fill(row.brushQColor());
            if (QGraphicsScene *scene = shape->scene()) {
                // QTransform products apply from left to right: scene to item, then item to
                // device.
                const QTransform sceneToDevice = shape->sceneTransform().inverted() * itemToDevice;
                const QRectF sceneBox = sceneToDevice.inverted().mapRect(QRectF(deviceBox));
                QPainter contentPainter(&content);
                const QList<QGraphicsItem *> ordered = scene->items(Qt::AscendingOrder);
                for (QGraphicsItem *item : ordered) {
                    // Items come bottom first, so reaching the shape ends the copying. With layer
                    // 3 and z values 1, 3, 3, 4, the first is skipped, the next two are painted
                    // and the last stops the loop.
                    if (item == shape || item->zValue() > layer)
                        break;
                    if (item->zValue() != layer || !item->isVisible()
                        || !item->sceneBoundingRect().intersects(sceneBox))
                        continue;
                    // Each copied item is painted as itself, not in the
                    // shape's state (hovered, focused, its rectangle).
                    QStyleOptionGraphicsItem itemOption;
                    itemOption.exposedRect = item->boundingRect();
                    itemOption.rect = alignedRect(item->boundingRect());
                    itemOption.state = item->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
                    contentPainter.save();
                    contentPainter.setTransform(item->sceneTransform() * sceneToDevice
                                                * QTransform::fromTranslate(-deviceBox.x(),
                                                                            -deviceBox.y()));
                    item->paint(&contentPainter, &itemOption, nullptr);
                    contentPainter.restore();
                }
            }
            // Clip to the shape: every pixel's alpha times the mask's.
            for (int y = 0; y < content.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(content.scanLine(y));
                const QRgb *maskLine = reinterpret_cast<const QRgb *>(mask.constScanLine(y0 + y));
                for (int x = 0; x < content.width(); ++x) {
                    const int m = qAlpha(maskLine[x0 + x]);
                    const QRgb p = line[x];
                    // The pixels are premultiplied, so colour must shrink together with alpha:
                    // (200, 100, 0, 255) under mask alpha 128 becomes (100, 50, 0, 128).
                    line[x] = qRgba(qRed(p) * m / 255, qGreen(p) * m / 255, qBlue(p) * m / 255,
                                    qAlpha(p) * m / 255);
                }
            }
            content.setDevicePixelRatio(pixelRatio);
            painter->save();
            painter->resetTransform();
            // With the transform reset, positions are in logical pixels: at ratio 2, device corner
            // (40, 20) is drawn at (20, 10).
            painter->drawImage(QPointF(deviceBox.topLeft()) / pixelRatio, content);
            painter->restore();
        }
    }
    // The outline over it.
    drawn->setPen(savedPen);
    // A visible brush would paint over the window just drawn.
    drawn->setBrush(QBrush(Qt::transparent));
    drawn->paint(painter, option, nullptr);
    row.exposeLayer = layer;
    drawn->setPen(savedPen);
    drawn->setBrush(savedBrush);
}

} // namespace vq
