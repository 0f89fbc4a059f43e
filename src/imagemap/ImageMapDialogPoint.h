#ifndef VQ_IMAGEMAPDIALOGPOINT_H
#define VQ_IMAGEMAPDIALOGPOINT_H

#include <QGraphicsItem>
#include <QPair>
#include <QPoint>
#include <QSet>

class QGraphicsLineItem;

namespace vq {

class ImageMapDialog;
struct ImageMapEditRegion;

// An edge between two integer points, each packed as x in the high and y in
// the low 32 bits, its ends ordered (smaller x first, then smaller y), so
// that an edge and its reverse are one value.
using ImageMapRingEdge = QPair<qint64, qint64>;

// One handle of a region's ring in the image-map editor. The handles of a
// cycle form a circular doubly linked list (a lone handle has neither next
// nor prev); each handle shows the inverse colour of the picture under it.
class ImageMapDialogPoint : public QGraphicsItem
{
public:
    ImageMapDialogPoint(const QPair<int, int> &cycleId, ImageMapDialog *dialog,
                        ImageMapEditRegion *region, const QPointF &pos);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool isMarked() const { return marked; }
    void setMarked(bool on);
    ImageMapDialogPoint *nearestPoint(const QPointF &p);
    int pointCount() const;
    bool isRectangle() const;
    void keepRectangle();
    void moveBy(double dx, double dy);
    void moveRingBy(double dx, double dy);
    void roundRing();
    bool ringMarked() const;
    bool ringHasPoint(const QPoint &p) const;
    QSet<ImageMapRingEdge> ringEdges() const;
    bool ringLiesOn(const ImageMapDialogPoint *other) const;
    // The 7 x 7 look of a handle over the given sample of the picture.
    static QImage handleLook(const QImage &sample, bool marked);

    int regionId = -1;
    int cycleIndex = -1;
    ImageMapDialogPoint *prev = nullptr;
    ImageMapDialogPoint *next = nullptr;
    QGraphicsLineItem *lineToPrev = nullptr;
    QGraphicsLineItem *lineToNext = nullptr;
    ImageMapEditRegion *region = nullptr;
    ImageMapDialog *dialog = nullptr;
    bool marked = false;

private:
    void redrawRingEdges();
    QImage pictureSample() const;
};

} // namespace vq

#endif
