/*
 * Scales, grays and fades images, extends pixmaps, and paints a background pattern from a small
 * repeated tile. The scaling functions for images and pixmaps share one estimate of the result's
 * size, which decides whether the requested quality is affordable. The pixel loops work on rows of
 * 32-bit ARGB values, so images are converted to that format first. The pixmap variants go through
 * images or call the same helpers.
 */
#include "util/ImageFunctions.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <climits>
#include <cmath>

namespace vq {

// Estimates the pixels of the scaled result before any are allocated; doubles keep the products
// from overflowing an int. A 100 by 50 source in a 200 by 200 box gives 200 * 100 = 20000 when
// kept inside, and 400 * 200 = 80000 when expanding. A source side of zero that would be the
// divisor gives 0.
double scaledPixelCount(const QSize &source, int w, int h, Qt::AspectRatioMode aspectMode)
{
    const double tw = w;
    const double th = h;
    if (aspectMode == Qt::IgnoreAspectRatio)
        return tw * th;
    const double sw = source.width();
    const double sh = source.height();
    const bool heightDecides = (aspectMode == Qt::KeepAspectRatio && sh * tw > sw * th)
        || (aspectMode == Qt::KeepAspectRatioByExpanding && sh * tw <= sw * th);
    if (heightDecides)
        return sh <= 0 ? 0.0 : std::ceil(sw * th / sh) * th;
    return sw <= 0 ? 0.0 : tw * std::ceil(sh * tw / sw);
}

namespace {

Qt::TransformationMode imageScaleMode(const QSize &source, int w, int h,
                                      Qt::AspectRatioMode aspectMode,
                                      Qt::TransformationMode mode)
{
    // Above the limit the caller's mode is overridden by the fast one; at or below it the mode is
    // used as given.
    return scaledPixelCount(source, w, h, aspectMode) > fastScalePixelLimit
        ? Qt::FastTransformation : mode;
}

} // namespace

QImage scaleImage(const QImage &image, int w, int h, Qt::AspectRatioMode aspectMode,
                  Qt::TransformationMode mode)
{
    if (image.isNull() || w <= 0 || h <= 0)
        return QImage();
    return image.scaled(w, h, aspectMode, imageScaleMode(image.size(), w, h, aspectMode, mode));
}

QImage scaleImage(const QImage &image, const QSize &size, Qt::AspectRatioMode aspectMode,
                  Qt::TransformationMode mode)
{
    return scaleImage(image, size.width(), size.height(), aspectMode, mode);
}

QPixmap scalePixmap(const QPixmap &pixmap, int w, int h, Qt::AspectRatioMode aspectMode,
                    Qt::TransformationMode mode)
{
    if (pixmap.isNull() || w <= 0 || h <= 0)
        return QPixmap();
    return pixmap.scaled(w, h, aspectMode, imageScaleMode(pixmap.size(), w, h, aspectMode, mode));
}

QPixmap scalePixmap(const QPixmap &pixmap, const QSize &size, Qt::AspectRatioMode aspectMode,
                    Qt::TransformationMode mode)
{
    return scalePixmap(pixmap, size.width(), size.height(), aspectMode, mode);
}

const QImage &checkerboardTile()
{
    // Drawn once, on the first call, and shared from then on.
    static const QImage tile = [] {
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen = painter.pen();
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawLine(4, 0, 0, 4);
        // The line runs past the tile's edge on purpose: it cuts the lower right corner, 8 pixels
        // on from the first line, so the stripes continue across the seams of neighbouring tiles.
        painter.drawLine(12, 0, 0, 12);
        painter.end();
        return image;
    }();
    return tile;
}

// Paints whole tiles and cuts the remainders at the right and bottom from the tile, so nothing
// lands outside the rectangle and the painter's clipping stays untouched. For 20 by 10 that is two
// whole tiles, one 4 by 8 piece, two 8 by 2 pieces and a 4 by 2 corner.
void drawCheckerboard(QPainter *painter, int x, int y, int w, int h)
{
    if (!painter || w <= 0 || h <= 0)
        return;
    const QImage &tile = checkerboardTile();
    const int restW = w % 8;
    const int restH = h % 8;
    const int fullW = w - restW;
    const int fullH = h - restH;
    if (restW && restH)
        painter->drawImage(QPoint(x + fullW, y + fullH), tile, QRect(0, 0, restW, restH));
    if (restW) {
        for (int j = fullH - 8; j >= 0; j -= 8)
            painter->drawImage(QPoint(x + fullW, y + j), tile, QRect(0, 0, restW, 8));
    }
    if (restH) {
        for (int i = fullW - 8; i >= 0; i -= 8)
            painter->drawImage(QPoint(x + i, y + fullH), tile, QRect(0, 0, 8, restH));
    }
    for (int j = fullH - 8; j >= 0; j -= 8) {
        for (int i = fullW - 8; i >= 0; i -= 8)
            painter->drawImage(QPoint(x + i, y + j), tile);
    }
}

QImage checkerboardImage(int w, int h)
{
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    const QImage &tile = checkerboardTile();
    QPainter painter(&image);
    // Starts at the partial last column, at 16 for a width of 20; what reaches beyond the image is
    // clipped by the painter. For a multiple of 8 the first column lies wholly outside and paints
    // nothing.
    for (int i = w - w % 8; i >= 0; i -= 8) {
        for (int j = h - h % 8; j >= 0; j -= 8)
            painter.drawImage(i, j, tile);
    }
    painter.end();
    return image;
}

QPixmap checkerboardPixmap(int w, int h)
{
    return QPixmap::fromImage(checkerboardImage(w, h));
}

QImage grayedImage(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            // The plain mean of the channels is moved halfway to white: pure red gives 85 and then
            // 255 - 85 = 170, black gives 128, white stays 255. Alpha is kept.
            const int m = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            const int v = 255 - ((255 - m) >> 1);
            line[x] = qRgba(v, v, v, a);
        }
    }
    return result;
}

void capImageAlpha(QImage &image, int alphaLimit)
{
    if (image.isNull())
        return;
    // A limit outside 0 to 255 is clamped, since it is written as an alpha value below.
    const int limit = qBound(0, alphaLimit, 255);
    // Pixels are read as raw 32-bit ARGB values below; any other layout
    // (24-bit, indexed, premultiplied, byte-ordered RGBA) is converted first.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Only higher alphas are lowered: with a limit of 100, 255 becomes 100 and 40 stays.
            // The colours can be kept because this format does not premultiply them.
            if (qAlpha(p) > limit)
                line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), limit);
        }
    }
}

void capPixmapAlpha(QPixmap &pixmap, int alphaLimit)
{
    if (pixmap.isNull())
        return;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    capImageAlpha(image, alphaLimit);
    pixmap = QPixmap::fromImage(image);
}

// Grows the pixmap at the right and bottom, or crops it there for negative amounts: a width of 100
// with dw -30 becomes 70. The sums are 64-bit so that the range check sees the true value; a size
// out of range leaves the pixmap unchanged.
void extendPixmap(QPixmap &pixmap, const QColor &fill, int dw, int dh)
{
    const qint64 newW = qint64(pixmap.width()) + dw;
    const qint64 newH = qint64(pixmap.height()) + dh;
    if (newW < 1 || newH < 1 || newW > INT_MAX || newH > INT_MAX)
        return;
    QPixmap extended(static_cast<int>(newW), static_cast<int>(newH));
    extended.fill(fill);
    QPainter painter(&extended);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    pixmap = extended;
}

// Result is opaque: alpha 0 gives white, 255 keeps the colour, and a black channel at alpha 128
// becomes 255 - 128 = 127.
QRgb blendOverWhite(QRgb color)
{
    const int a = qAlpha(color);
    const int r = 255 - (255 - qRed(color)) * a / 255;
    const int g = 255 - (255 - qGreen(color)) * a / 255;
    const int b = 255 - (255 - qBlue(color)) * a / 255;
    return qRgba(r, g, b, 255);
}

void fillRectWithColor(QPaintDevice *device, const QColor &color, const QRect &rect)
{
    if (!device)
        return;
    QPainter painter;
    if (!painter.begin(device))
        return;
    // The outline is drawn in the same colour as the filling.
    painter.setPen(color);
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    painter.drawRect(rect);
    painter.end();
}

} // namespace vq
