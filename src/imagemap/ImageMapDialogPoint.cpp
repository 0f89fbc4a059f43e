/*
 * Draws the handles of a ring, moves them together with their lines, and compares rings with each
 * other. The walks start at the handle they are called on and end when they come back to it or
 * meet a null link, so any handle can stand for its ring. Moves set the positions first and the
 * lines afterwards, because a line needs both of its ends. Comparisons work on positions rounded
 * to whole points.
 */
#include "imagemap/ImageMapDialogPoint.h"

#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapModel.h"

#include <QGraphicsLineItem>
#include <QPainter>

#include <cmath>

namespace vq {

namespace {

// Allows for tiny rounding differences between coordinates that were computed separately.
bool handleSame(double a, double b)
{
    return std::fabs(a - b) <= 1e-12;
}

bool handleAt(const QPointF &p, double x, double y)
{
    return handleSame(p.x(), x) && handleSame(p.y(), y);
}

void handleLine(QGraphicsLineItem *line, const QPointF &from, const QPointF &to)
{
    if (line)
        line->setLine(QLineF(from, to));
}

// y goes through quint32 because the sign bits of a negative y would otherwise overwrite x: (1,
// -1) gives 1 in the high half and 0xFFFFFFFF in the low half.
qint64 handlePacked(const QPoint &p)
{
    return (qint64(p.x()) << 32) | qint64(quint32(p.y()));
}

// The edge from (5, 2) to (3, 9) and its reverse both begin with (3, 9), so they compare equal.
ImageMapRingEdge handleEdge(const QPoint &a, const QPoint &b)
{
    const bool aFirst = a.x() < b.x() || (a.x() == b.x() && a.y() <= b.y());
    return aFirst ? ImageMapRingEdge(handlePacked(a), handlePacked(b))
                  : ImageMapRingEdge(handlePacked(b), handlePacked(a));
}

QPoint handleRounded(const QPointF &p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

} // namespace

ImageMapDialogPoint::ImageMapDialogPoint(const QPair<int, int> &cycleId, ImageMapDialog *dialog,
                                         ImageMapEditRegion *region, const QPointF &pos)
    : regionId(cycleId.first), cycleIndex(cycleId.second), region(region), dialog(dialog)
{
    // The handle keeps its size on screen at any zoom; only its position follows the view.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setPos(pos);
    setZValue(4);
}

// Has to cover the 7 x 7 image that paint() draws at (-3, -3), with the handle's position in the
// middle pixel.
QRectF ImageMapDialogPoint::boundingRect() const
{
    return QRectF(-3, -3, 7, 7);
}

QImage ImageMapDialogPoint::pictureSample() const
{
    QImage sample(7, 7, QImage::Format_ARGB32);
    sample.fill(Qt::white);
    if (!dialog || !dialog->hasModel())
        return sample;
    const QImage &picture = dialog->compositeImage();
    if (picture.isNull())
        return sample;
    // The handle covers 7 screen pixels, which is 7 / z in the scene. At zoom 2 with factors of 1,
    // a handle at x = 100 samples from 98.5 over a width of 3.5. A zoom of 0 or less counts as 1
    // and avoids the division by zero.
    const double z = dialog->zoom() > 0 ? dialog->zoom() : 1.0;
    const QPair<double, double> factors = dialog->model().scaleFactors();
    const QRectF source((pos().x() - 3 / z) * factors.first, (pos().y() - 3 / z) * factors.second,
                        (7 / z) * factors.first, (7 / z) * factors.second);
    // Only the part that lies on the picture is drawn; the rest stays white.
    const QRectF onPicture = source.intersected(QRectF(picture.rect()));
    if (onPicture.isEmpty())
        return sample;
    const double kx = 7 / source.width();
    const double ky = 7 / source.height();
    // Keeps the visible part in its place: at x = 0 with zoom and factor 1 the source runs from -3
    // to 4, so the picture fills the 4 columns from column 3 on.
    const QRectF target((onPicture.left() - source.left()) * kx, (onPicture.top() - source.top()) * ky,
                        onPicture.width() * kx, onPicture.height() * ky);
    QPainter painter(&sample);
    painter.drawImage(target, picture, onPicture);
    return sample;
}

QImage ImageMapDialogPoint::handleLook(const QImage &sample, bool marked)
{
    QImage look(7, 7, QImage::Format_ARGB32);
    look.fill(0);
    {
        // The circle serves as a stencil: pixels still 0 afterwards stay transparent. The block
        // ends the painter before the pixels are read.
        QPainter painter(&look);
        painter.setPen(QPen(Qt::black));
        painter.setBrush(marked ? QBrush(Qt::black) : QBrush(Qt::transparent));
        painter.drawEllipse(QRect(0, 0, 6, 6));
    }
    const QImage source = sample.convertToFormat(QImage::Format_ARGB32);
    for (int y = 6; y >= 0; --y)
        for (int x = 6; x >= 0; --x) {
            if (look.pixel(x, y) == 0)
                continue;
            const QRgb s = source.pixel(x, y);
            // Greys, with black and white among them, turn red, since the inverse of a middle grey
            // such as 128 is 127 and would not be seen. Other colours are inverted and keep their
            // alpha: 0xFF2040FF becomes 0xFFDFBF00.
            if (qRed(s) == qGreen(s) && qGreen(s) == qBlue(s))
                look.setPixel(x, y, 0xFFFF0000u);
            else
                look.setPixel(x, y, s ^ 0xFFFFFFu);
        }
    return look;
}

void ImageMapDialogPoint::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->drawImage(QPointF(-3, -3), handleLook(pictureSample(), marked));
}

void ImageMapDialogPoint::setMarked(bool on)
{
    marked = on;
    update();
}

ImageMapDialogPoint *ImageMapDialogPoint::nearestPoint(const QPointF &p)
{
    ImageMapDialogPoint *best = this;
    double bestDistance = -1;
    ImageMapDialogPoint *h = this;
    do {
        const QPointF d = h->pos() - p;
        const double distance = d.x() * d.x() + d.y() * d.y();
        // Squared distances are enough for comparing. On a tie the handle met first wins,
        // beginning with this one.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = h;
        }
        h = h->prev;
    } while (h && h != this);
    return best;
}

int ImageMapDialogPoint::pointCount() const
{
    int count = 0;
    const ImageMapDialogPoint *h = this;
    do {
        ++count;
        h = h->next;
    } while (h && h != this);
    return count;
}

// True for four handles with sides parallel to the axes: each neighbour shares one coordinate with
// this handle and the other with the opposite one. For corners (0, 0) and (4, 3) the neighbours
// are (0, 3) and (4, 0), in either order.
bool ImageMapDialogPoint::isRectangle() const
{
    if (!next || !prev || pointCount() != 4)
        return false;
    const ImageMapDialogPoint *p = prev;
    const ImageMapDialogPoint *o = p->prev;
    const ImageMapDialogPoint *n = next;
    if (n->next != o)
        return false;
    const QPointF h = pos();
    const QPointF op = o->pos();
    return (handleAt(p->pos(), h.x(), op.y()) && handleAt(n->pos(), op.x(), h.y()))
           || (handleAt(p->pos(), op.x(), h.y()) && handleAt(n->pos(), h.x(), op.y()));
}

// The opposite corner stays fixed and both neighbours are placed anew: with this handle at (10,
// 20) and the opposite one at (50, 60), prev goes to (50, 20) and next to (10, 60).
void ImageMapDialogPoint::keepRectangle()
{
    if (!next || !prev || pointCount() != 4)
        return;
    ImageMapDialogPoint *p = prev;
    ImageMapDialogPoint *o = p->prev;
    ImageMapDialogPoint *n = next;
    const QPointF h = pos();
    const QPointF op = o->pos();
    p->setPos(op.x(), h.y());
    n->setPos(h.x(), op.y());
    handleLine(lineToPrev, h, p->pos());
    handleLine(lineToNext, h, n->pos());
    handleLine(o->lineToPrev, o->pos(), n->pos());
    handleLine(o->lineToNext, o->pos(), p->pos());
}

void ImageMapDialogPoint::moveBy(double dx, double dy)
{
    // Tested before the move, because the moved handle alone already breaks the rectangle.
    const bool rectangle = isRectangle();
    setPos(pos() + QPointF(dx, dy));
    if (rectangle) {
        keepRectangle();
        return;
    }
    if (next)
        handleLine(lineToNext, pos(), next->pos());
    if (prev)
        handleLine(lineToPrev, pos(), prev->pos());
}

void ImageMapDialogPoint::redrawRingEdges()
{
    if (!next)
        return;
    // A ring of two handles has a single edge, so one line is set. In longer rings each edge is
    // reached once, as the lineToPrev of one handle.
    if (next == prev) {
        handleLine(lineToNext, pos(), next->pos());
        return;
    }
    ImageMapDialogPoint *h = this;
    do {
        handleLine(h->lineToPrev, h->pos(), h->prev->pos());
        h = h->next;
    } while (h != this);
}

void ImageMapDialogPoint::moveRingBy(double dx, double dy)
{
    ImageMapDialogPoint *h = this;
    do {
        h->setPos(h->pos() + QPointF(dx, dy));
        h = h->next;
    } while (h && h != this);
    redrawRingEdges();
}

void ImageMapDialogPoint::roundRing()
{
    ImageMapDialogPoint *h = this;
    do {
        h->setPos(qRound(h->pos().x()), qRound(h->pos().y()));
        h = h->next;
    } while (h && h != this);
    redrawRingEdges();
}

bool ImageMapDialogPoint::ringMarked() const
{
    const ImageMapDialogPoint *h = this;
    do {
        if (h->marked)
            return true;
        h = h->next;
    } while (h && h != this);
    return false;
}

bool ImageMapDialogPoint::ringHasPoint(const QPoint &p) const
{
    const ImageMapDialogPoint *h = this;
    do {
        if (handleRounded(h->pos()) == p)
            return true;
        h = h->next;
    } while (h && h != this);
    return false;
}

QSet<ImageMapRingEdge> ImageMapDialogPoint::ringEdges() const
{
    QSet<ImageMapRingEdge> edges;
    if (!next)
        return edges;
    edges.reserve(pointCount());
    const ImageMapDialogPoint *h = this;
    do {
        const QPoint a = handleRounded(h->pos());
        const QPoint b = handleRounded(h->next->pos());
        // Edges whose ends round to the same point are left out, so a lone or collapsed ring gives
        // an empty set. Edges run through twice count once.
        if (a != b)
            edges.insert(handleEdge(a, b));
        h = h->next;
    } while (h != this);
    return edges;
}

// Each edge of this ring has to be a whole edge of the other. The test is one-sided: a two-point
// ring on a side of a square lies on the square, but not the other way round.
bool ImageMapDialogPoint::ringLiesOn(const ImageMapDialogPoint *other) const
{
    if (!other)
        return false;
    const QSet<ImageMapRingEdge> own = ringEdges();
    // Without edges the ring is one rounded point, and it is enough that the other ring has a
    // handle there.
    if (own.isEmpty())
        return other->ringHasPoint(handleRounded(pos()));
    const QSet<ImageMapRingEdge> theirs = other->ringEdges();
    for (const ImageMapRingEdge &edge : own)
        if (!theirs.contains(edge))
            return false;
    return true;
}

} // namespace vq
