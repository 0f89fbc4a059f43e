#include "items/SvgTextItem.h"

#include "props/Fraction.h"
#include "titledb/FileItem.h"

#include <climits>
#include <cmath>

namespace vq {

namespace {

bool svgTextIsWhole(double v)
{
    return std::isfinite(v) && std::floor(v) == v;
}

// One side of the image-map picture: side x zy / zx, side and zx reduced
// first; at least 1 and within the range of int.
int svgTextMapSide(int side, double zx, double zy)
{
    double a = side;
    double b = zx;
    reduceFraction(a, b);
    const double value = std::round(a * zy / b);
    if (!(value >= 1))
        return 1;
    return value >= double(INT_MAX) ? INT_MAX : int(value);
}

} // namespace

void SvgTextItem::resizeTo(int w, int h)
{
    setSize(w, h);
    // A row without a width or a zoom pair with 0 keeps the scale finite.
    const double scale = (double(width) * zoomX) / (double(naturalWidth) * zoomY);
    drawScale = naturalWidth != 0 && zoomX != 0 && zoomY != 0 && std::isfinite(scale) ? scale : 1.0;
    mapScale = QPointF(drawScale, drawScale);
}

void SvgTextItem::updateZoom()
{
    rewriteZoomText(zoom, naturalWidth, width, zoomX, zoomY);
}

void SvgTextItem::rewriteZoomText(QString &zoomText, int naturalWidth_, int currentWidth, double zx,
                                  double zy)
{
    double a = zx, b = zy, c = currentWidth, n = naturalWidth_;
    // Doubling makes every finite number whole in the end; a pair that
    // overflows on the way has no whole form and the text stays.
    while (!svgTextIsWhole(a) || !svgTextIsWhole(b)) {
        if (!std::isfinite(a) || !std::isfinite(b))
            return;
        a *= 2;
        b *= 2;
    }
    reduceFraction(a, b);
    reduceFraction(c, n);
    reduceFraction(a, n);
    reduceFraction(c, b);
    const int amp = zoomText.indexOf(QLatin1Char('&'));
    const QString tail = amp >= 0 ? zoomText.mid(amp) : QString();
    zoomText = QString::number(a * c, 'f', 0) + QLatin1Char(':') + QString::number(b * n, 'f', 0) + tail;
}

QSize SvgTextItem::imageMapSize(int w, int h, const QString &zoomText)
{
    double zx = 1;
    double zy = 1;
    parseScalePair(zoomText, zx, zy);
    if (zx == 0 || zy == 0)
        zx = zy = 1;
    return QSize(svgTextMapSide(w, zx, zy), svgTextMapSide(h, zx, zy));
}

} // namespace vq
