/*
 * Shows a picture that a resize stretches by a transform and then, in resizeFinished, turns that
 * stretch into a pixmap drawn at its real size.
 */
#include "dialogs/InsImgSetPic.h"

#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace vq {

InsImgSetPic::InsImgSetPic(const QImage &picture, QGraphicsItem *parent)
    : QGraphicsPixmapItem(QPixmap::fromImage(picture), parent), source(picture)
{
    setTransformationMode(Qt::SmoothTransformation);
}

QVariant InsImgSetPic::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt reports these two changes only while the item has the ItemSendsGeometryChanges flag.
    if ((change == ItemPositionHasChanged || change == ItemTransformHasChanged) && !moving && moved)
        moved();
    return QGraphicsPixmapItem::itemChange(change, value);
}

void InsImgSetPic::resizeFinished()
{
    const QSize shown = pixmap().size();
    const QTransform t = transform();
    // A 200 by 100 pixmap scaled by 1.5 and 0.5 becomes 300 by 50; neither side falls below 1.
    const int w = qMax(1, int(std::round(shown.width() * t.m11())));
    const int h = qMax(1, int(std::round(shown.height() * t.m22())));
    moving = true;
    resetTransform();
    moving = false;
    // Scaling starts from the source, not the shown pixmap, so repeated resizes do not add up
    // losses.
    if (!source.isNull())
        setPixmap(QPixmap::fromImage(
            source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    if (scaled)
        scaled();
}

} // namespace vq
