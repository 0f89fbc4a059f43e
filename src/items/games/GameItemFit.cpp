/*
 * Size and rectangle arithmetic with no state of its own: each function works from its arguments
 * alone and returns a new value. Sizes are computed in doubles and cut down to whole pixels at the
 * end.
 */
#include "items/games/GameItemFit.h"

#include <QStringList>

namespace vq {

QSize scaleSizeToFit(const QSize &size, const QSize &box, bool enlarge)
{
    double w = size.width();
    double h = size.height();
    // Enlarging first overshoots the box, then the two steps below shrink the result to fit. For 4
    // x 2 in a 64 x 16 box the factor is 64, giving 256 x 128, then 64 x 32 by width and 32 x 16
    // by height.
    if (enlarge) {
        const int factor = qMax(box.width(), box.height());
        w = double(size.width() * factor);
        h = double(size.height() * factor);
    }
    if (w > box.width()) {
        const double r = box.width() / w;
        if (enlarge || r < 1.0) {
            w *= r;
            h *= r;
        }
    }
    if (h > box.height()) {
        const double r = box.height() / h;
        if (enlarge || r < 1.0) {
            w *= r;
            h *= r;
        }
    }
    return QSize(int(w), int(h));
}

QPixmap cropToAspect(const QPixmap &picture, const QSize &aspect)
{
    // This also keeps the divisions below from meeting a zero.
    if (picture.isNull() || aspect.width() <= 0 || aspect.height() <= 0)
        return picture;
    const double ratio = double(aspect.width()) / aspect.height();
    int cutWidth;
    int cutHeight;
    // A wider aspect keeps the full width and trims top and bottom. A 400 x 300 picture cut to 2:1
    // becomes 400 x 200, taken from y 50.
    if (ratio > double(picture.width()) / picture.height()) {
        cutWidth = picture.width();
        cutHeight = int(picture.width() / ratio);
    } else {
        cutHeight = picture.height();
        cutWidth = int(picture.height() * ratio);
    }
    const int x = int((picture.width() - cutWidth) * 0.5);
    const int y = int((picture.height() - cutHeight) * 0.5);
    return picture.copy(x, y, cutWidth, cutHeight);
}

int maxLineWidth(const QString &text, const QFontMetrics &metrics)
{
    int widest = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QRect largestClearPart(const QRect &area, const QList<QRect> &obstacles)
{
    QRect clear = area;
    for (const QRect &obstacle : obstacles) {
        if (!clear.intersects(obstacle))
            continue;
        // The strips above, below, left and right of the obstacle. QRect's right and bottom are
        // the last pixels inside, hence the steps by 1. A strip with no room comes out invalid and
        // is passed over; on equal areas the earlier strip wins.
        const QRect parts[] = {QRect(QPoint(clear.left(), clear.top()), QPoint(clear.right(), obstacle.top() - 1)),
                               QRect(QPoint(clear.left(), obstacle.bottom() + 1), clear.bottomRight()),
                               QRect(clear.topLeft(), QPoint(obstacle.left() - 1, clear.bottom())),
                               QRect(QPoint(obstacle.right() + 1, clear.top()), clear.bottomRight())};
        QRect best;
        for (const QRect &part : parts) {
            const QRect inside = part & clear;
            if (inside.isValid() && qint64(inside.width()) * inside.height() > qint64(best.width()) * best.height())
                best = inside;
        }
        clear = best;
        // An obstacle covering all that was left ends the search, and the zero area then makes the
        // test below return the whole area.
        if (clear.isNull())
            break;
    }
    // Of a 100 x 100 area, a clear part of 100 x 17 is kept (10200 against 10000), while 100 x 16
    // is given up (9600).
    if (qint64(clear.width()) * clear.height() * 6 < qint64(area.width()) * area.height())
        return area;
    return clear;
}

} // namespace vq
