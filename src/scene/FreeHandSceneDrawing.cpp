// Plain shapes drawn by page scripts and the collected text of SVG text items.
#include "scene/FreeHandScene.h"

#include "items/SvgTextItem.h"
#include "util/ColorText.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QMultiMap>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStringList>

#include <tuple>

namespace vq {

namespace {

// Turns drawing requests of page scripts into plain graphics items and gathers the selected text
// of SVG text items. The three shape methods share this z value, so their shapes stack at one
// level, and each hands its new item to the scene, which owns it from then on. A returned pointer
// is therefore valid only until the item is deleted, for instance with the scene's contents. The
// text collection only reads the scene.
const double freeHandDrawingZ = 907;

} // namespace

QGraphicsPixmapItem *FreeHandScene::drawRect(const QPoint &topLeft, const QPoint &bottomRight,
                                             const QString &penColor, int penWidth,
                                             const QString &brushColor, int radius)
{
    // Both corners count as part of the shape, hence the + 1: x from 10 to 19 gives a width of 10,
    // and equal corners give a single pixel.
    const int width = bottomRight.x() - topLeft.x() + 1;
    const int height = bottomRight.y() - topLeft.y() + 1;
    // A corner left of or above the other gives an empty picture.
    QPixmap picture(qMax(0, width), qMax(0, height));
    // A zero width or height makes a null pixmap, which a painter cannot draw on. The item is
    // still added and returned, just without a picture.
    if (!picture.isNull()) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colorFromString(penColor), penWidth));
        painter.setBrush(QBrush(colorFromString(brushColor), Qt::SolidPattern));
        painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius, Qt::AbsoluteSize);
    }
    auto *item = new QGraphicsPixmapItem(picture);
    item->setPos(topLeft);
    item->setZValue(freeHandDrawingZ);
    addItem(item);
    return item;
}

QGraphicsLineItem *FreeHandScene::drawLine(const QPoint &from, const QPoint &to, const QString &color, int width)
{
    auto *item = new QGraphicsLineItem(QLineF(from, to));
    item->setPen(QPen(colorFromString(color), width));
    item->setZValue(freeHandDrawingZ);
    addItem(item);
    return item;
}

QGraphicsEllipseItem *FreeHandScene::drawEllipse(const QPoint &topLeft, const QPoint &bottomRight,
                                                 const QString &penColor, int penWidth,
                                                 const QString &brushColor)
{
    // The rectangle itself holds the scene coordinates and the item's pos() stays at (0, 0),
    // unlike drawRect, which draws from the origin and moves the item.
    auto *item = new QGraphicsEllipseItem(QRectF(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x() + 1,
                                                 bottomRight.y() - topLeft.y() + 1));
    item->setPen(QPen(colorFromString(penColor), penWidth));
    item->setBrush(QBrush(colorFromString(brushColor), Qt::SolidPattern));
    item->setZValue(freeHandDrawingZ);
    addItem(item);
    return item;
}

QString FreeHandScene::collectSvgText() const
{
    // Ordered by y, then x, then the row id.
    QMultiMap<std::tuple<double, double, int>, QString> texts;
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        const SvgTextItem *svgText = dynamic_cast<const SvgTextItem *>(item);
        if (!svgText)
            continue;
        const QString text = svgText->selectedText();
        if (text.isEmpty())
            continue;
        // The map does the sorting, so the stacking order of the loop does not matter: a text at y
        // 10, x 50 comes before one at y 20, x 0.
        texts.insert(std::make_tuple(item->pos().y(), item->pos().x(), svgText->id), text);
    }
    return QStringList(texts.values()).join(QStringLiteral("\n\n"));
}

} // namespace vq
