/*
 * Prints a widget by drawing it into an image and sending that image to the printer. The
 * resolution follows the painter's transform, held down by a dots-per-inch limit and a cap on
 * total pixels. The finished image is scanned for its alpha: an empty one is not sent, and a fully
 * opaque one loses its alpha channel. printProxyWidget works out the exposed part and leaves the
 * rest to printAsPicture.
 */
#include "items/ProxyWidgetPrint.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

// The largest picture made for one widget, in pixels.
constexpr qint64 maxPrintPicturePixels = 64 * 1024 * 1024;

// How many picture pixels one widget pixel takes on this painter's paper.
double printGrain(const QPainter *painter)
{
    const QTransform device = painter->deviceTransform();
    // The lengths of the transformed unit vectors give the scale even when the page is turned; the
    // larger one keeps the finer axis sharp.
    const double scale = qMax(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    const int dpi = painter->device()->logicalDpiX();
    // At 600 dpi and a scale of 6.25 the result is 6.25 * 300 / 600 = 3.125 pixels per unit.
    return dpi > printPictureDpi ? scale * printPictureDpi / dpi : scale;
}

// 0 when no pixel shows, 1 when some do, 2 when all are opaque.
int coverage(const QImage &picture)
{
    bool any = false;
    bool all = true;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            any = any || alpha != 0;
            all = all && alpha == 255;
        }
    }
    return all ? 2 : (any ? 1 : 0);
}

} // namespace

bool paintsOnPrinter(const QPainter *painter)
{
    return painter && painter->device() && painter->device()->devType() == QInternal::Printer;
}

void printAsPicture(QPainter *painter, const QRectF &area, const std::function<void(QPainter *)> &draw)
{
    // Rounded outwards to whole units, so no partly covered edge is lost.
    const QRect exposed = area.toAlignedRect();
    const double grain = printGrain(painter);
    if (exposed.isEmpty() || !std::isfinite(grain) || grain <= 0)
        return;
    double scale = grain;
    const double pixels = exposed.width() * grain * exposed.height() * grain;
    // Both sides shrink alike, hence the square root: four times too many pixels halves the scale.
    if (pixels > double(maxPrintPicturePixels))
        scale *= std::sqrt(double(maxPrintPicturePixels) / pixels);
    const QSize size(qMax(1, qCeil(exposed.width() * scale)), qMax(1, qCeil(exposed.height() * scale)));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A picture that could not be allocated is null, and nothing is printed.
    if (picture.isNull())
        return;
    picture.fill(Qt::transparent);
    {
        QPainter drawing(&picture);
        drawing.setRenderHints(painter->renderHints());
        // The scale is taken from the rounded-up size: 10 units at 1.25 need 13 pixels, so x is
        // scaled by 1.3 and the area fills the picture exactly.
        drawing.scale(double(size.width()) / exposed.width(), double(size.height()) / exposed.height());
        drawing.translate(-exposed.topLeft());
        draw(&drawing);
    }
    const int shows = coverage(picture);
    if (shows == 0)
        return;
    // Without an alpha channel the printer gets a plain image that needs no mask.
    if (shows == 2)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(exposed), picture);
    painter->restore();
}

void printProxyWidget(QGraphicsProxyWidget *proxy, QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    QWidget *shown = proxy ? proxy->widget() : nullptr;
    // Checked here because printAsPicture uses the painter without a test of its own.
    if (!shown || !shown->isVisible() || !painter || !option)
        return;
    const QRect exposed = (option->exposedRect & proxy->rect()).toAlignedRect();
    printAsPicture(painter, exposed, [&](QPainter *drawing) {
        // The exposed region is drawn at its own top-left, so the widget keeps its coordinates in
        // the picture.
        shown->render(drawing, exposed.topLeft(), QRegion(exposed));
    });
}

} // namespace vq
