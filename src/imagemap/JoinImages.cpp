/*
 * Lays several pictures, each with its own page place, width, angle and layer, into one
 * transparent image and carries their image-map regions through the same transforms. Sizes are
 * settled first: the box around the turned pictures and the highest density give the output size
 * and scale. Order numbers are then counted from the top down into each source's ordMap, which the
 * drawing loop reads while it goes through the sources by layer. Position and layer thus sort the
 * list separately, and the caller's list itself keeps its order.
 */
#include "imagemap/JoinImages.h"

#include "items/FitSize.h"
#include "util/FileFacts.h"
#include "util/SortTreeData.h"
#include "util/TitleFiles.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

const double joinPi = 3.141592653589793;

// |sin| and |cos| of the angle; whole degrees are reduced so that multiples
// of 90 give exact 0 and 1.
void joinSinCos(double angle, double &s, double &c)
{
    // The bound keeps the cast to long long in range. Exact 0 and 1 matter because joinExtent
    // rounds up: a cosine of 6e-17 instead of 0 could push std::ceil a whole unit too far.
    if (angle == std::floor(angle) && std::fabs(angle) < 1e15) {
        const long long a = std::llabs(static_cast<long long>(angle)) % 180;
        if (a < 90) {
            s = std::sin(double(a) * joinPi / 180.0);
            c = std::cos(double(a) * joinPi / 180.0);
        } else {
            // Past 90 degrees the two functions swap: 120 gives a - 90 = 30, so s = cos 30 = 0.866
            // and c = sin 30 = 0.5.
            s = std::cos(double(a - 90) * joinPi / 180.0);
            c = std::sin(double(a - 90) * joinPi / 180.0);
        }
        return;
    }
    s = std::fabs(std::sin(angle * joinPi / 180.0));
    c = std::fabs(std::cos(angle * joinPi / 180.0));
}

// Page units, with only the bottom kept fractional, because heights follow from the pixel ratio of
// the file. Density is file pixels per page unit.
struct JoinExtent
{
    int left = 0;
    int top = 0;
    int right = 0;
    double bottom = 0.0;
    double density = 0.0;
};

// The box around all turned pictures on the page and the highest density;
// false with the message when a picture has no size or no width.
bool joinExtent(const QList<JoinImageSource *> &sources, JoinExtent &extent, QString &message)
{
    bool first = true;
    for (const JoinImageSource *source : sources) {
        const QSize pixels = imageFileSize(source->path);
        if (pixels.width() < 1 || pixels.height() < 1) {
            message = QCoreApplication::translate("QObject", "Nepodařilo se zjistit velikost obrázku %1")
                          .arg(source->path);
            return false;
        }
        // Has to come before the divisions by w below.
        if (source->width <= 0) {
            message = QCoreApplication::translate("QObject", "Šířka obrázku nemůže být %1").arg(source->width);
            return false;
        }
        const double w = source->width;
        const double density = pixels.width() / w;
        const double h = pixels.height() * w / pixels.width();
        double s = 0.0;
        double c = 1.0;
        joinSinCos(source->angle, s, c);
        // Half of what the turned box gains over the upright one, as the picture turns about its
        // centre; negative when the box shrinks. A 100 x 50 picture at (0, 0) turned by 90 gives
        // growX -25 and growY 25, so the box runs from 25 to 75 across and from -25 to 75 down.
        const int growX = int(std::ceil((w * c + h * s - w) / 2.0));
        const double growY = (w * s + h * c - h) / 2.0;
        const int left = source->left - growX;
        const int right = source->left + source->width + growX;
        const int top = source->top - int(std::ceil(growY));
        const double bottom = source->top + h + growY;
        // The first picture sets the box outright; comparing it with the zero defaults would
        // stretch the box to the page's origin.
        if (first) {
            extent = {left, top, right, bottom, density};
            first = false;
        } else {
            extent.left = qMin(extent.left, left);
            extent.top = qMin(extent.top, top);
            extent.right = qMax(extent.right, right);
            extent.bottom = qMax(extent.bottom, bottom);
            extent.density = qMax(extent.density, density);
        }
    }
    return true;
}

// Output width n and scale s for a join of page width w and height h at the
// density, within the picture size limit; the height is lowered by narrowing
// the width one pixel at a time.
void joinOutputSize(double w, double h, double density, int &n, int &outHeight, double &scale)
{
    const QSize limit = maxImageSize();
    const int mw = limit.width();
    const int mh = limit.height();
    if (h * density > mh)
        density = mh / h;
    n = int(qMin<double>(mw, std::ceil(density * w)));
    n = qMax(1, n);
    // Rounding the width up can push the height just over the limit. With a limit of 1000 x 1000,
    // a page of 301 x 400 and density 2.5, n starts at 753 and gives height 1001; 752 gives 1000
    // and ends the loop.
    for (;;) {
        scale = n / w;
        outHeight = int(std::ceil(scale * h));
        if (outHeight <= mh)
            return;
        // Even one pixel of width is too tall here, so the scale comes from the height instead.
        if (n <= 1) {
            n = 1;
            outHeight = mh;
            scale = mh / h;
            return;
        }
        --n;
    }
}

// New order numbers: the sources from the top down (then left to right; of
// two at one place the later in the list first), each source's distinct
// non-zero numbers ascending, counted on across sources.
void joinRenumber(const QList<JoinImageSource *> &sources)
{
    // Indices are sorted, not pointers, because the last tie-break needs the place in the list. It
    // also leaves no two entries equal, so the result does not depend on std::sort being stable.
    QList<int> order;
    for (int i = 0; i < sources.size(); ++i)
        order.append(i);
    std::sort(order.begin(), order.end(), [&sources](int a, int b) {
        const JoinImageSource *x = sources.at(a);
        const JoinImageSource *y = sources.at(b);
        if (x->top != y->top)
            return x->top < y->top;
        if (x->left != y->left)
            return x->left < y->left;
        return a > b;
    });
    int counter = 0;
    for (const int index : qAsConst(order)) {
        JoinImageSource *source = sources.at(index);
        source->ordMap.clear();
        QList<int> numbers;
        for (const ImageMapRegion &region : qAsConst(source->regions)) {
            if (region.ord() != 0 && !numbers.contains(region.ord()))
                numbers.append(region.ord());
        }
        std::sort(numbers.begin(), numbers.end());
        // If the upper source has 7, 3, 3 and 0, then 3 becomes 1 and 7 becomes 2, and the next
        // source goes on from 3. Zero gets no entry.
        for (const int number : qAsConst(numbers))
            source->ordMap.insert(number, ++counter);
    }
}

// The sources in drawing order: by layer through the balanced sort tree.
QList<JoinImageSource *> joinDrawingOrder(const QList<JoinImageSource *> &sources)
{
    QList<BalancedSortTreeIntInt> nodes;
    nodes.reserve(sources.size());
    for (int i = 0; i < sources.size(); ++i)
        nodes.append(BalancedSortTreeIntInt(sources.at(i)->layer, i));
    QList<BalancedSortTreeData *> data;
    // The sort works on pointers into nodes, so the list must be complete before they are taken
    // and must outlive their use below.
    for (BalancedSortTreeIntInt &node : nodes)
        data.append(&node);
    BalancedSortTreeData **sorted = balancedSort(data);
    QList<JoinImageSource *> ordered;
    for (int i = 0; i < data.size(); ++i)
        ordered.append(sources.at(static_cast<BalancedSortTreeIntInt *>(sorted[i])->value));
    // Frees the pointer array alone; the nodes belong to the list.
    delete[] sorted;
    return ordered;
}

} // namespace

QImage joinImages(QString &message, QRect &pageRect, QList<ImageMapRegion> &regions,
                  QSize &finalSize, const QSize &limit, const QList<JoinImageSource *> &sources)
{
    if (sources.isEmpty()) {
        message = QCoreApplication::translate("QObject", "Prázdný seznam");
        return QImage();
    }
    JoinExtent extent;
    if (!joinExtent(sources, extent, message))
        return QImage();
    // A box squeezed below one unit (a hair-thin picture turned) still
    // gets one output pixel instead of a division by zero.
    const int pageWidth = qMax(1, extent.right - extent.left);
    const double pageHeight = qMax(1.0, extent.bottom - extent.top);

    int n = 1;
    int outHeight = 1;
    double scale = 1.0;
    joinOutputSize(pageWidth, pageHeight, extent.density, n, outHeight, scale);

    QTransform fit;
    // The fit goes into the regions, not into the drawing. Each axis has its own factor because
    // finalSize is in whole pixels and the two ratios can differ slightly.
    if (limit.width() < n || limit.height() < outHeight) {
        finalSize = fitSize(n, outHeight, limit.width(), limit.height());
        fit.scale(double(finalSize.width()) / n, double(finalSize.height()) / outHeight);
    } else {
        finalSize = QSize(n, outHeight);
    }

    // Must run before the drawing loop, which looks up ordMap. The returns above leave the
    // caller's regions untouched.
    joinRenumber(sources);
    regions.clear();

    QImage joined(n, outHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the transparent ground has to be filled in.
    joined.fill(QColor(0, 0, 0, 0));
    QPainter painter(&joined);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QList<JoinImageSource *> drawing = joinDrawingOrder(sources);
    for (JoinImageSource *source : drawing) {
        const QImage picture(source->path);
        if (picture.isNull() || picture.width() < 1 || picture.height() < 1) {
            message = QCoreApplication::translate("QObject", "Nepodařilo se načíst obrázek %1").arg(source->path);
            return QImage();
        }
        const double w = source->width;
        const double k = w / picture.width();
        const double h = picture.height() * k;
        // QTransform applies the last call first. File pixels become page units through k, the
        // centre moves to the origin, the picture is scaled and turned there, and then goes to its
        // centre in the output.
        QTransform place;
        place.translate((source->left - extent.left + w / 2.0) * scale,
                        (source->top - extent.top + h / 2.0) * scale);
        place.rotate(source->angle);
        place.scale(scale, scale);
        place.translate(-w / 2.0, -h / 2.0);
        place.scale(k, k);
        painter.setTransform(place);
        painter.drawImage(0, 0, picture);

        // Brings region coordinates to file pixels: with a base 200 wide and a file 800 wide the
        // factor is 4. Without a base it stays the identity.
        QTransform base;
        if (source->regionBase.width() > 0 && source->regionBase.height() > 0)
            base.scale(double(picture.width()) / source->regionBase.width(),
                       double(picture.height()) / source->regionBase.height());
        // In a QTransform product the left factor acts first, so the order is base, place, fit.
        const QTransform toFinal = base * place * fit;
        // Taken by value, so the source keeps its regions and numbers unchanged.
        for (ImageMapRegion region : qAsConst(source->regions)) {
            region.transform(toFinal);
            if (region.ord() != 0)
                region.setOrd(source->ordMap.value(region.ord(), 0));
            regions.append(region);
        }
    }
    painter.end();
    message.clear();
    // The fractional height is rounded up so that the rectangle covers the whole box.
    pageRect = QRect(extent.left, extent.top, pageWidth, int(std::ceil(pageHeight)));
    return joined;
}

} // namespace vq
