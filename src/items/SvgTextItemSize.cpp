#include "items/SvgTextItem.h"

#include <cmath>

namespace vq {

namespace {

bool svgTextIsWhole(double v)
{
    return std::isfinite(v) && std::floor(v) == v;
}

// Divides both by their greatest common divisor when both are finite whole
// numbers.
void svgTextReduceRatio(double &a, double &b)
{
    if (!svgTextIsWhole(a) || !svgTextIsWhole(b))
        return;
    double x = std::fabs(a), y = std::fabs(b);
    while (y != 0) {
        const double r = std::fmod(x, y);
        x = y;
        y = r;
    }
    if (x == 0)
        return;
    a /= x;
    b /= x;
}

} // namespace

void SvgTextItem::resizeTo(int w, int h)
{
    setSize(w, h);
    if (naturalWidth != 0 && zoomY != 0)
        drawScale = (width * zoomX) / (naturalWidth * zoomY);
    mapScale = QPointF(drawScale, drawScale);
    update();
}

void SvgTextItem::updateZoom()
{
    rewriteZoomText(zoom, naturalWidth, width, zoomX, zoomY);
}

void SvgTextItem::rewriteZoomText(QString &zoomText, int naturalWidth_, int currentWidth,
                                  double zx, double zy)
{
    double a = zx, b = zy, c = currentWidth, n = naturalWidth_;
    // Whole numbers first; a pair that never becomes whole is left as it is.
    for (int i = 0; i < 64 && (!svgTextIsWhole(a) || !svgTextIsWhole(b)); ++i) {
        a *= 2;
        b *= 2;
    }
    svgTextReduceRatio(a, b);
    svgTextReduceRatio(c, n);
    svgTextReduceRatio(a, n);
    svgTextReduceRatio(c, b);
    const int amp = zoomText.indexOf(QLatin1Char('&'));
    const QString tail = amp >= 0 ? zoomText.mid(amp) : QString();
    zoomText = QString::number(a * c, 'f', 0) + QLatin1Char(':') + QString::number(b * n, 'f', 0)
        + tail;
}

} // namespace vq
