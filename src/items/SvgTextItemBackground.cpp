// The picture under an SVG text item (or under a picture being replaced):
// the page's image items below its rectangle, composed into one picture.
#include "items/SvgTextItem.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace vq {

namespace {

const qint64 backgroundLeastBudget = 32000000;

struct BackgroundPicture
{
    QImage image;
    QRectF place; // relative to the target
};

// Whether the row's box (in whole pixels) meets the target's; in 64 bits,
// since the title's numbers may lie anywhere.
bool backgroundMeets(const FileItem &row, qint64 left, qint64 top, qint64 width, qint64 height)
{
    return qint64(row.left) < left + width && left < qint64(row.left) + row.width && qint64(row.top) < top + height
        && top < qint64(row.top) + row.height;
}

bool backgroundLiesUnder(const FileItem &row, int layer, int itemId)
{
    return row.layer < layer || (row.layer == layer && row.id < itemId);
}

qint64 backgroundRound(long double v)
{
    const long double r = std::round(v);
    return r >= (long double)INT_MAX ? qint64(INT_MAX) : qint64(r);
}

} // namespace

QSize SvgTextItem::backgroundSize(int targetWidth, int targetHeight, long double density, qint64 budget)
{
    const qint64 tw = targetWidth;
    const qint64 th = targetHeight;
    qint64 w = 0;
    qint64 h = 0;
    if (tw > th) {
        w = backgroundRound(tw * density);
        if (w >= INT_MAX) {
            w = INT_MAX;
            density = (long double)INT_MAX / tw;
        }
        h = backgroundRound(th * density);
    } else {
        h = backgroundRound(th * density);
        if (h >= INT_MAX) {
            h = INT_MAX;
            density = (long double)INT_MAX / th;
        }
        w = backgroundRound(tw * density);
    }
    w = std::max<qint64>(w, 1);
    h = std::max<qint64>(h, 1);
    budget = std::max<qint64>(budget, 1);
    // One pixel at a time, from the side that is larger for its target: a
    // title's sizes can make that billions of steps, so runs of steps that
    // go the same way are taken at once, landing on the same size.
    while (w * h > budget) {
        // With one side at 1 only the other one shrinks.
        if (h == 1) {
            w = budget;
            break;
        }
        if (w == 1) {
            h = budget;
            break;
        }
        const qint64 f = w * th - h * tw; // the sign of W / tw - H / th
        if (f < 0) {
            // H shrinks until the ratios meet, the budget holds or H is 1.
            const qint64 k = std::min({(-f + tw - 1) / tw, h - budget / w, h - 1});
            h -= k;
            continue;
        }
        if (f >= tw) {
            const qint64 k = std::min({(f + th - 1) / th, w - budget / h, w - 1});
            w -= k;
            continue;
        }
        // H is as small as W allows (floor(W x th / tw)): from here on each W
        // is met with every H from the one it arrives with down to that
        // least one, so the first W whose least product fits is found by
        // halving, as long as H stays at 2 or more.
        const auto least = [tw, th](qint64 side) { return side * th / tw; };
        const qint64 low = std::max<qint64>(2, (2 * tw + th - 1) / th);
        if (w - 1 >= low) {
            if (low * least(low) > budget) {
                w = low;
                h = least(low);
                continue;
            }
            qint64 lo = low;
            qint64 hi = w - 1;
            if (lo * least(lo) <= budget) {
                // The largest side in [lo, hi] whose least product fits.
                while (lo < hi) {
                    const qint64 mid = lo + (hi - lo + 1) / 2;
                    if (mid * least(mid) <= budget)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                const qint64 above = lo + 1;
                const qint64 aboveH = least(above);
                const qint64 arrival = aboveH - ((above * th - aboveH * tw) == 0 ? 1 : 0);
                w = lo;
                h = std::min(arrival, budget / lo);
                break;
            }
        }
        // Near the sides of 1: W shrinks while its ratio is the larger,
        // both shrink when the ratios are equal.
        if (f > 0) {
            w -= std::min({(f + th - 1) / th, w - budget / h, w - 1});
        } else {
            --w;
            --h;
        }
    }
    return QSize(int(w), int(h));
}

QImage SvgTextItem::renderBackground(int pageId, int left, int top, int w, int h, int layer, int itemId,
                                     const QImage &replacement, int replacementId)
{
    if (w < 1 || h < 1)
        return QImage();
    std::map<int, std::map<int, FileItem>> byLayer;
    for (const FileItem &row : VarnelFile::readItems(-1, pageId, itemkind::image)) {
        if (!row.visible || row.width <= 0 || row.height <= 0 || !backgroundLiesUnder(row, layer, itemId)
            || row.prevImg == QLatin1String("Y") || !backgroundMeets(row, left, top, w, h))
            continue;
        byLayer[row.layer][row.id] = row;
    }

    MainWindow *window = MainWindow::existing();
    QList<BackgroundPicture> pictures;
    qint64 largest = 0;
    long double density = 1;
    for (const auto &layerRows : byLayer) {
        for (const auto &entry : layerRows.second) {
            const FileItem &row = entry.second;
            QImage image;
            if (row.id == replacementId && !replacement.isNull()) {
                image = replacement;
            } else {
                // The picture is read as the item reads it: inside the
                // title folder or its home copy.
                bool pending = false;
                image = GraphicsFileProxyImageItem::loadImage(row.highresImg.isEmpty() ? row.src : row.highresImg,
                                                              row.id, row.home, row.createdBy, window, pending);
            }
            if (image.isNull() || image.width() < 1 || image.height() < 1)
                continue;
            largest = std::max(largest, qint64(image.width()) * image.height());
            density = std::max({density, (long double)image.width() / row.width,
                                (long double)image.height() / row.height});
            pictures.append({image, QRectF(qint64(row.left) - left, qint64(row.top) - top, row.width, row.height)});
        }
    }

    if (pictures.size() == 1 && pictures.first().place == QRectF(0, 0, w, h))
        return pictures.first().image;

    const qint64 budget = std::min(std::max(backgroundLeastBudget, largest), maxPicturePixels());
    const QSize size = backgroundSize(w, h, density, budget);
    QImage out(size, QImage::Format_ARGB32);
    if (out.isNull())
        return QImage();
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double sx = double(size.width()) / w;
    const double sy = double(size.height()) / h;
    if (sx != 1 || sy != 1)
        painter.scale(sx, sy);
    for (const BackgroundPicture &picture : qAsConst(pictures))
        painter.drawImage(picture.place, picture.image);
    painter.end();
    return out;
}

} // namespace vq
