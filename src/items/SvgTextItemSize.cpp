#include "items/SvgTextItem.h"

#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QPainter>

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

QSize SvgTextItem::sizeFor(int w, int h, const QString &zoomText)
{
    FileItem row;
    row.zoom = zoomText;
    const double ratio = row.zoomRatio();
    return QSize(qRound(w / ratio), qRound(h / ratio));
}

QImage SvgTextItem::renderFromPage(int pageId, int left, int top, int w, int h, int layer,
                                   int textItemId, const QImage &newPagePicture, int pictureItemId)
{
    const FileItem picture = VarnelFile::getItem(pictureItemId);
    if (newPagePicture.isNull() || picture.pgId != pageId || picture.layer >= layer
        || picture.width < 1 || picture.height < 1 || w < 1 || h < 1)
        return QImage();
    const QSize wanted = sizeFor(w, h, VarnelFile::getItem(textItemId).zoom);
    if (wanted.width() < 1 || wanted.height() < 1)
        return QImage();
    // The row's size and zoom come from the title: the picture made of them
    // stays within the pixels a shown picture may have.
    const QSize size = boundedPixelSize(wanted.width(), wanted.height(), maxPicturePixels());
    // The text's area in the picture's pixels.
    const double sx = double(newPagePicture.width()) / picture.width;
    const double sy = double(newPagePicture.height()) / picture.height;
    const QRectF area((left - picture.left) * sx, (top - picture.top) * sy, w * sx, h * sy);
    if (!area.intersects(QRectF(newPagePicture.rect())))
        return QImage();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), newPagePicture, area);
    return out;
}

} // namespace vq
