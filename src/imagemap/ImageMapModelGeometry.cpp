// The geometry and pictures of the image-map model: ring bounds, the
// rectangles and images of cycles, the strip of them and the page mapping.
#include "imagemap/ImageMapModel.h"

#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "items/SVGItem.h"

#include <QPainter>

#include <cmath>

namespace vq {

namespace {

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int geometryRound(double value)
{
    return int(std::round(value));
}

} // namespace

// Picture pixels per map unit: a picture 800 wide on a map 400 wide gives 2.0. Both map sizes must
// be other than zero.
QPair<double, double> ImageMapModel::scaleFactors() const
{
    return QPair<double, double>(double(imageWidth) / mapWidth, double(imageHeight) / mapHeight);
}

// Walks the ring by next from head and returns its bounds cut to the map, in map units. The loop
// also ends at a null next, so an open chain is accepted.
QRect ImageMapModel::cycleBounds(ImageMapDialogPoint *head) const
{
    if (!head)
        return QRect();
    int minX = qRound(head->pos().x());
    int maxX = minX;
    int minY = qRound(head->pos().y());
    int maxY = minY;
    const ImageMapDialogPoint *h = head;
    do {
        const int x = qRound(h->pos().x());
        const int y = qRound(h->pos().y());
        minX = qMin(minX, x);
        maxX = qMax(maxX, x);
        minY = qMin(minY, y);
        maxY = qMax(maxY, y);
        h = h->next;
    } while (h && h != head);
    if (maxX < 0)
        maxX = 0;
    if (minX < 0)
        minX = 0;
    if (maxY < 0)
        maxY = 0;
    if (minY < 0)
        minY = 0;
    // A ring wholly past the right edge is pulled to it: x from 120 to 140 on a map 100 wide gives
    // left 100, right 99 and so width 0, which cycleRects drops.
    const int left = (minX > mapWidth && maxX > mapWidth) ? mapWidth : minX;
    const int top = (minY > mapHeight && maxY > mapHeight) ? mapHeight : minY;
    // The largest coordinate is the far border and not a covered column: x from 10 to 30 gives
    // columns 10 to 29, width 20. A ring with no extent gets width 0.
    const int right = qMin(mapWidth, maxX) - 1;
    const int bottom = qMin(mapHeight, maxY) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

ImageMapModel::CycleRects ImageMapModel::cycleRects(const ImageMapEditRegion *node) const
{
    CycleRects rects;
    if (!node)
        return rects;
    for (ImageMapDialogPoint *head : node->rings) {
        const QRect b = cycleBounds(head);
        if (b.width() <= 0 || b.height() <= 0)
            continue;
        CycleRect entry;
        entry.width = b.width();
        entry.height = b.height();
        entry.head = head;
        const ImageMapDialogPoint *h = head;
        do {
            // Points keep their fractions and are counted from the corner of the clipped bounds,
            // so a ring that sticks out has points outside the rectangle: x -5 with left 0 stays
            // -5. They are collected by prev; the direction does not matter for the odd-even fill.
            entry.polygon << h->pos() - QPointF(b.left(), b.top());
            h = h->prev;
        } while (h && h != head);
        // Ordered by top, then by left.
        rects.insert(QPair<int, int>(b.top(), b.left()), entry);
    }
    return rects;
}

QImage ImageMapModel::cycleImage(const QPair<int, int> &topLeft, const CycleRect &entry,
                                 const QColor &background) const
{
    if (entry.width < 1 || entry.height < 1)
        return QImage();
    const QPair<double, double> f = scaleFactors();
    // A very small ring still gives one pixel, so the images below are not null.
    const int w = qMax(1, geometryRound(entry.width * f.first));
    const int h = qMax(1, geometryRound(entry.height * f.second));
    QPolygonF scaled;
    for (const QPointF &p : entry.polygon)
        scaled << QPointF(p.x() * f.first, p.y() * f.second);
    // The mask is white outside the ring and black inside; the antialiased edge is grey. Its blue
    // channel then tells how much of the background a pixel takes.
    QImage mask(w, h, QImage::Format_ARGB32);
    mask.fill(0xffffffffu);
    {
        // The block ends the painter before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(scaled, Qt::OddEvenFill);
    }
    // topLeft is (top, left), the order the rectangles are sorted in.
    const QImage sourcePart = image.copy(geometryRound(topLeft.second * f.first),
                                         geometryRound(topLeft.first * f.second), w, h)
                                  .convertToFormat(QImage::Format_ARGB32);
    QImage result(w, h, QImage::Format_ARGB32);
    const QRgb bg = background.rgba();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int m = qBlue(mask.pixel(x, y));
            const QRgb s = sourcePart.pixel(x, y);
            if (m == 0) {
                result.setPixel(x, y, s);
            } else if (m == 255) {
                result.setPixel(x, y, bg);
            } else {
                // Weighted mean of background and picture; 127 makes the division round to
                // nearest. With m 100, b 10 and c 0 the value 3.92 becomes 4, where plain division
                // gives 3.
                auto mix = [m](int b, int c) { return (m * b + (255 - m) * c + 127) / 255; };
                result.setPixel(x, y, qRgba(mix(qRed(bg), qRed(s)), mix(qGreen(bg), qGreen(s)),
                                            mix(qBlue(bg), qBlue(s)), mix(qAlpha(bg), qAlpha(s))));
            }
        }
    return result;
}

// Puts the cycle pictures side by side in the order of rects. totalWidth and maxHeight are in map
// units while the strip is in picture pixels: rings 20 and 30 wide at factor 2 give totalWidth 50
// and a strip of 100.
QPixmap ImageMapModel::cycleStrip(int &totalWidth, int &maxHeight, QList<QPair<QRect, QByteArray>> &texts,
                                  const CycleRects &rects, const QColor &background) const
{
    totalWidth = 0;
    maxHeight = 0;
    texts.clear();
    if (rects.isEmpty())
        return QPixmap();
    QList<QImage> images;
    int x = 0;
    int stripHeight = 0;
    for (auto it = rects.constBegin(); it != rects.constEnd(); ++it) {
        const CycleRect &entry = it.value();
        totalWidth += entry.width;
        maxHeight = qMax(maxHeight, entry.height);
        const QImage picture = cycleImage(it.key(), entry, background);
        if (!textData.isEmpty()) {
            const int left = it.key().second;
            const int top = it.key().first;
            const QRect clip(QPoint(left, top), QPoint(left + entry.width - 1, top + entry.height - 1));
            // The outline is taken relative to the clip rectangle.
            const QPolygonF outline = entry.polygon;
            QString error;
            QByteArray definition;
            QByteArray page = textData;
            // A cycle whose text cannot be converted, or that holds none, still gets its picture;
            // it just adds nothing to texts.
            if (SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), &clip, &outline, false) == 0
                && !definition.isEmpty())
                texts.append(qMakePair(QRect(x, 0, entry.width, entry.height), definition));
        }
        images.append(picture);
        x += picture.width();
        stripHeight = qMax(stripHeight, picture.height());
    }
    QPixmap strip(qMax(1, x), qMax(1, stripHeight));
    strip.fill(background);
    QPainter painter(&strip);
    int at = 0;
    for (const QImage &picture : images) {
        painter.drawImage(at, 0, picture);
        at += picture.width();
    }
    return strip;
}

QRect ImageMapModel::mapRectToScene(int x, int y, int w, int h) const
{
    // From map units to the displayed size, before the transform: a display 200 wide on a map 100
    // wide doubles x.
    const double gx = double(displaySize.width()) / mapWidth;
    const double gy = double(displaySize.height()) / mapHeight;
    const QPointF p0 = transform.map(QPointF(x * gx, y * gy));
    const QPointF p1 = transform.map(QPointF((x + w) * gx, y * gy));
    const QPointF p2 = transform.map(QPointF(x * gx, (y + h) * gy));
    const QPointF d1 = p1 - p0;
    const QPointF d2 = p2 - p0;
    // The sizes are the lengths of the mapped top and left edges, so a rotation keeps them: a top
    // edge mapped to (0, 40) still gives width 40. The position is the mapped top-left corner.
    return QRect(geometryRound(p0.x()), geometryRound(p0.y()),
                 geometryRound(std::sqrt(d1.x() * d1.x() + d1.y() * d1.y())),
                 geometryRound(std::sqrt(d2.x() * d2.x() + d2.y() * d2.y())));
}

} // namespace vq
