/*
 * Finds groups of touching pixels by flood fill: a scan row by row starts a walk at each member
 * pixel not yet seen, and the biggest group's box is kept.
 */
#include "ColourRegion.h"

#include <QPoint>
#include <QVector>

namespace vqtest {

QRect largestRegionBox(const QSize &size, const std::function<bool(int x, int y)> &member)
{
    // A default QSize is -1 by -1; clamped to 0 it gives no pixels and a null QRect.
    const int width = qMax(0, size.width());
    const int height = qMax(0, size.height());
    QVector<char> seen(width * height, 0);
    QRect best;
    int bestCount = 0;
    QVector<QPoint> pending;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (seen[y * width + x] || !member(x, y))
                continue;
            // One group, walked from this pixel.
            QRect box;
            int count = 0;
            // Marked when put on the stack, not when taken off, so no pixel is counted twice.
            seen[y * width + x] = 1;
            pending.append(QPoint(x, y));
            while (!pending.isEmpty()) {
                const QPoint at = pending.takeLast();
                // Uniting with a null QRect gives the other one; pixels (2, 3) and (3, 4) make a
                // box 2 by 2.
                box |= QRect(at, QSize(1, 1));
                ++count;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = at.x() + dx;
                        const int ny = at.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[ny * width + nx])
                            continue;
                        if (!member(nx, ny))
                            continue;
                        seen[ny * width + nx] = 1;
                        pending.append(QPoint(nx, ny));
                    }
                }
            }
            if (count > bestCount) {
                bestCount = count;
                best = box;
            }
        }
    }
    return best;
}

} // namespace vqtest
