#ifndef VQ_FREEHANDOVERLAY_H
#define VQ_FREEHANDOVERLAY_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

namespace vq {

// Labels and pictures a page scene lays over its free-hand drawing, painted
// by the free-hand layer item. Rectangles are in free-hand pixels.
struct FreeHandOverlay
{
    QColor color;
    // 0 or less: each text takes the largest size that fits its rectangle.
    int pixelSize = 0;
    // Empty: "Arial".
    QString family;
    QList<QPair<QRectF, QImage>> pictures;
    QList<QPair<QRectF, QString>> texts;
};

} // namespace vq

#endif
