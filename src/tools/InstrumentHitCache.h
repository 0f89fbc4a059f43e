#ifndef VQ_INSTRUMENTHITCACHE_H
#define VQ_INSTRUMENTHITCACHE_H

#include <QImage>
#include <QPoint>
#include <QPointF>

class QGraphicsSvgItem;

namespace vq {

// A picture of an instrument as it paints itself in item units, made on the
// first hit test after its drawing changed and kept until the drawing changes
// again or the instrument leaves the page. A hit test reads the picture
// instead of painting the instrument wherever the picture holds the answer
// that svgItemOpaqueAt gives (a pixel counts when its alpha is not 0): at
// whole item points, and between them away from the drawing's edges.
class InstrumentHitCache
{
public:
    // The largest picture kept, per side and in all; a larger instrument is
    // tested by painting it into one pixel.
    static const int maxSide = 4200;
    static const qint64 maxPixels = 4 * 1024 * 1024;
    // Item units of the picture round the item's bounding box.
    static const int margin = 40;

    // Whether the item paints a non-transparent pixel at the item point.
    bool opaqueAt(QGraphicsSvgItem *item, const QPointF &point);
    // Forgets the picture; the next hit test makes it again.
    void release();
    bool hasPicture() const { return !picture.isNull(); }
    QSize pictureSize() const { return picture.size(); }

private:
    bool makePicture(QGraphicsSvgItem *item);

    QImage picture;
    // Item point of the picture's top-left pixel.
    QPoint origin;
    // Set when the item was too large for a picture: no second try until the
    // drawing changes.
    bool tooLarge = false;
};

} // namespace vq

#endif
