/*
 * Looks for connected areas of near-equal colour with a flood fill from each pixel not yet seen,
 * and keeps the box of the one with the most pixels. An image without pixels gives an empty box.
 */
#include "ScreenPatch.h"

#include <QPoint>
#include <QVector>

namespace vqtest {

QRect largestColourPatch(const QImage &shot, const QColor &colour, int tolerance)
{
    const int w = shot.width();
    const int h = shot.height();
    const auto near = [&](int x, int y) {
        const QRgb p = shot.pixel(x, y);
        return qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance
               && qAbs(qBlue(p) - colour.blue()) <= tolerance;
    };
    // One flag per pixel, at y * w + x.
    QVector<char> seen(w * h, 0);
    QVector<QPoint> stack;
    QRect best;
    int bestCount = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !near(x, y))
                continue;
            QRect box;
            int count = 0;
            stack = {QPoint(x, y)};
            seen[y * w + x] = 1;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                box |= QRect(p, QSize(1, 1));
                ++count;
                for (const QPoint &n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                    if (n.x() >= 0 && n.y() >= 0 && n.x() < w && n.y() < h && !seen[n.y() * w + n.x()]
                        && near(n.x(), n.y())) {
                        // Marked when pushed, not when popped, so that no pixel is stacked or
                        // counted twice.
                        seen[n.y() * w + n.x()] = 1;
                        stack << n;
                    }
            }
            // Patches compare by pixel count, not by box area, and on a tie the one met first,
            // from the top, stays.
            if (count > bestCount) {
                bestCount = count;
                best = box;
            }
        }
    return best;
}

} // namespace vqtest
