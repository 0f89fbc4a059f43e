/*
 * Lays two pictures with their own positions into one that covers both. uniteFreehand brings them
 * to a common pixel format, copies the target in and then mixes the source over it pixel by pixel.
 * The outcome is either an error text or the new geometry, with a picture only when the union
 * differs from the target.
 */
#include "interchange/FreehandUnion.h"

#include "util/TitleFiles.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

QString freehandUnionText(const char *text)
{
    return QCoreApplication::translate("vq::PageMerge", text);
}

// The picture in 32-bit ARGB; null when the conversion failed.
QImage freehandArgb(const QImage &picture)
{
    if (picture.format() == QImage::Format_ARGB32)
        return picture;
    // A failed conversion gives a null image of size 0 × 0, which the size comparison catches.
    const QImage converted = picture.convertToFormat(QImage::Format_ARGB32);
    return converted.size() == picture.size() ? converted : QImage();
}

// Each of alpha, red, green and blue the mean of the two, rounded down.
inline QRgb freehandMean(QRgb p, QRgb q)
{
    // Shared bits plus half of the differing ones. The mask clears the lowest bit of each byte so
    // that the shift cannot push it into the next channel: for 5 and 8, 0 + (12 >> 1) = 6.
    return (p & q) + (((p ^ q) & 0xFEFEFEFEu) >> 1);
}

} // namespace

FreehandUnion uniteFreehand(const QImage &targetPicture, qint64 targetLeft, qint64 targetTop,
                            const QImage &sourcePicture, qint64 sourceLeft, qint64 sourceTop)
{
    FreehandUnion result;
    const QImage target = freehandArgb(targetPicture);
    const QImage source = freehandArgb(sourcePicture);
    if (target.isNull() || source.isNull()) {
        result.error = freehandUnionText("Chyba při konverzi formátu volného tahu.");
        return result;
    }
    const qint64 tw = target.width();
    const qint64 th = target.height();
    const qint64 sw = source.width();
    const qint64 sh = source.height();
    // A target at 10, 20 wide, and a source at 5, 10 wide, give left 5 and width 30 - 5 = 25.
    result.left = std::min(sourceLeft, targetLeft);
    result.top = std::min(sourceTop, targetTop);
    result.width = std::max(sourceLeft + sw, targetLeft + tw) - result.left;
    result.height = std::max(sourceTop + sh, targetTop + th) - result.top;

    const QSize limit = maxImageSize();
    QImage picture;
    // The limit is checked in 64 bits before the casts to int, which could cut off a huge size.
    if (result.width <= limit.width() && result.height <= limit.height())
        picture = QImage(int(result.width), int(result.height), QImage::Format_ARGB32);
    if (picture.isNull() || picture.width() != result.width || picture.height() != result.height) {
        result.error = freehandUnionText("Nepodařilo se alokovat paměť pro sjednocený volný tah o velikosti "
                                         "%1 × %2 pixelů.")
                           .arg(result.width)
                           .arg(result.height);
        return result;
    }

    // The union always encloses the target, so an equal size means that only pixels can still
    // differ.
    result.changed = result.width != tw || result.height != th;
    // A new QImage is uninitialised; zero marks the pixels where the source is taken unmixed.
    picture.fill(0);
    const int tx = int(targetLeft - result.left);
    const int ty = int(targetTop - result.top);
    for (int y = 0; y < th; ++y) {
        std::memcpy(reinterpret_cast<QRgb *>(picture.scanLine(ty + y)) + tx, target.constScanLine(y),
                    size_t(tw) * sizeof(QRgb));
    }

    // From the last row to the first, each from its last pixel to its first.
    const int sx = int(sourceLeft - result.left);
    const int sy = int(sourceTop - result.top);
    for (int y = int(sh) - 1; y >= 0; --y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(picture.scanLine(sy + y)) + sx;
        for (int x = int(sw) - 1; x >= 0; --x) {
            const QRgb p = from[x];
            if (p == 0)
                continue;
            const QRgb q = to[x];
            // Equal pixels have themselves as mean, so uniting a picture with itself in place
            // reports no change.
            const QRgb written = q == 0 ? p : freehandMean(p, q);
            if (written != q) {
                to[x] = written;
                result.changed = true;
            }
        }
    }
    if (result.changed)
        result.picture = picture;
    return result;
}

} // namespace vq
