/*
 * Grows a region of fully transparent pixels outwards from a start point, then packs it into a bit
 * mask. The growth collects the pixels in seen and their bounds in four integers; the mask is
 * sized from those bounds and filled from seen. rect is written only once the region proves
 * enclosed, so an empty result leaves it untouched.
 */
#include "util/TransparentRegionMask.h"

#include <QBitArray>

namespace vq {

QVector<quint32> transparentRegionMask(QRect &rect, const QImage &picture, const QPoint &start)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // A null picture has no width or height and ends here as well.
    if (start.x() <= 0 || start.y() <= 0 || start.x() >= w - 1 || start.y() >= h - 1)
        return {};
    auto transparent = [&image](int x, int y) {
        // Alpha is the top byte, so a value below 0x1000000 has alpha 0 whatever its colour.
        return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] < 0x1000000u;
    };
    if (!transparent(start.x(), start.y()))
        return {};
    // Iterative growth: a recursion would overflow the stack on big regions.
    QBitArray seen(w * h);
    QVector<QPoint> pending{start};
    seen.setBit(start.y() * w + start.x());
    int left = start.x(), right = start.x(), top = start.y(), bottom = start.y();
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        // Leaving at the edge also keeps the four neighbours below inside the picture.
        if (p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1)
            return {};
        left = qMin(left, p.x());
        right = qMax(right, p.x());
        top = qMin(top, p.y());
        bottom = qMax(bottom, p.y());
        for (const QPoint &next : {QPoint(p.x() - 1, p.y()), QPoint(p.x() + 1, p.y()), QPoint(p.x(), p.y() - 1),
                                   QPoint(p.x(), p.y() + 1)}) {
            const int index = next.y() * w + next.x();
            if (seen.testBit(index) || !transparent(next.x(), next.y()))
                continue;
            // Marked when queued, not when taken, so no pixel is queued twice.
            seen.setBit(index);
            pending.append(next);
        }
    }
    rect = QRect(QPoint(left, top), QPoint(right, bottom));
    const int height = bottom - top + 1;
    const qint64 bits = qint64(right - left + 1) * height;
    QVector<quint32> mask(int((bits + 31) / 32), 0u);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (!seen.testBit(y * w + x))
                continue;
            // With height 20, the pixel in column 2, row 3 is bit 2 * 20 + 3 = 43: word 1, bit 11.
            const qint64 bit = qint64(x - left) * height + (y - top);
            mask[int(bit / 32)] |= 1u << (bit % 32);
        }
    }
    return mask;
}

} // namespace vq
