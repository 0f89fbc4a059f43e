#ifndef VQ_IMAGEFUNCTIONS_H
#define VQ_IMAGEFUNCTIONS_H

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <Qt>

class QPainter;
class QPaintDevice;

namespace vq {

// Results larger than this many pixels are scaled with fast transformation.
constexpr double fastScalePixelLimit = 10000000.0;

// Pixel count of the result of scaling a picture of the given size to (w, h)
// with the aspect mode; 0 when the side that divides is not positive.
double scaledPixelCount(const QSize &source, int w, int h, Qt::AspectRatioMode aspectMode);

// QImage::scaled / QPixmap::scaled that switch to fast transformation for
// very large results. A null source or an empty target gives a null result.
// Re-entrant: the image-scaling workers call scaleImage too.
QImage scaleImage(const QImage &image, int w, int h, Qt::AspectRatioMode aspectMode,
                  Qt::TransformationMode mode);
QImage scaleImage(const QImage &image, const QSize &size, Qt::AspectRatioMode aspectMode,
                  Qt::TransformationMode mode);
QPixmap scalePixmap(const QPixmap &pixmap, int w, int h, Qt::AspectRatioMode aspectMode,
                    Qt::TransformationMode mode);
QPixmap scalePixmap(const QPixmap &pixmap, const QSize &size, Qt::AspectRatioMode aspectMode,
                    Qt::TransformationMode mode);

// The 8 x 8 hatch tile (diagonal stripes where x + y = 4 mod 8), made once.
const QImage &checkerboardTile();
// Paints the hatch over the rectangle, tiles anchored at its top-left corner.
void drawCheckerboard(QPainter *painter, int x, int y, int w, int h);
// A transparent w x h image with the hatch; null for a side of 0 or less.
QImage checkerboardImage(int w, int h);
QPixmap checkerboardPixmap(int w, int h);

// A lightened grey copy in Format_ARGB32; transparent pixels stay as they are.
QImage grayedImage(const QImage &image);
// Lowers every alpha above the limit to the limit (0-255), colours unchanged.
// The image is converted to Format_ARGB32 first when it is in another format.
void capImageAlpha(QImage &image, int alphaLimit);
void capPixmapAlpha(QPixmap &pixmap, int alphaLimit);
// Grows the pixmap by (dw, dh), the new area filled with the colour; nothing
// happens when a side would fall below 1.
void extendPixmap(QPixmap &pixmap, const QColor &fill, int dw, int dh);
// The opaque colour that the translucent colour shows over white.
QRgb blendOverWhite(QRgb color);
// Draws the rectangle with pen and brush of the colour.
void fillRectWithColor(QPaintDevice *device, const QColor &color, const QRect &rect);

} // namespace vq

#endif
