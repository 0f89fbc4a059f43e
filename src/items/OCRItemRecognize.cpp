// What a handwriting field does with its writing: hands it to the page
// scripts on submit, and recognises it, fading the strokes and setting the
// recognised text in type over them, sized to the handwriting.
#include "items/OCRItem.h"

#include "script/ScriptFunc.h"
#include "script/ScriptOcr.h"
#include "mainwindow/OcrText.h"

#include <QFont>
#include <QMap>
#include <QPainter>

#include <cmath>
#include <vector>

namespace vq {

namespace {

// One below the largest int: a QRect from 0 to this edge has a width of 2147483647, which still
// fits an int.
constexpr int typedTextFarEdge = 2147483646;

bool rowDiffers(const QRgb *line, int from, int to, QRgb color)
{
    for (int x = from; x <= to; ++x)
        if (line[x] != color)
            return true;
    return false;
}

// Measures the text without drawing it, so the 1 x 1 scratch image doesn't limit the result.
QRect layoutRect(const QFont &font, const QString &text)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(font);
    return painter.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

// Finds the first and last differing rows, then narrows the columns between them. In a white 5 x 4
// image with black pixels at (1, 1) and (3, 2), the rows are 1 to 2 and the columns 1 to 3, so the
// result is (1, 1)-(3, 2).
QRect contentRect(const QImage &source, QRgb color)
{
    const QRect none(QPoint(0, 0), QPoint(-1, -1));
    if (source.isNull())
        return none;
    // The scan reads each pixel as a 32-bit QRgb, so other formats are converted first.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // RGB32 pixels read with alpha 255, as QImage::pixel gives them.
    const bool opaque = image.format() == QImage::Format_RGB32;
    // For RGB32 the returned pointer leads into the shared buffer, so it holds only until the next
    // call.
    auto line = [&image, opaque, w](int y, std::vector<QRgb> &buffer) {
        const auto *raw = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!opaque)
            return raw;
        for (int x = 0; x < w; ++x)
            buffer[size_t(x)] = raw[x] | 0xFF000000u;
        return static_cast<const QRgb *>(buffer.data());
    };
    std::vector<QRgb> buffer(static_cast<size_t>(w));
    int top = 0;
    while (top < h && !rowDiffers(line(top, buffer), 0, w - 1, color))
        ++top;
    if (top == h)
        return none;
    int bottom = h - 1;
    while (bottom > top && !rowDiffers(line(bottom, buffer), 0, w - 1, color))
        --bottom;
    // The edges start crossed, so the first differing pixel sets them; later rows are searched
    // only outside the columns already found.
    int leftEdge = w;
    int rightEdge = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb *pixels = line(y, buffer);
        for (int x = 0; x < leftEdge; ++x)
            if (pixels[x] != color) {
                leftEdge = x;
                break;
            }
        for (int x = w - 1; x > rightEdge; --x)
            if (pixels[x] != color) {
                rightEdge = x;
                break;
            }
    }
    return QRect(QPoint(leftEdge, top), QPoint(rightEdge, bottom));
}

// Draws the text in black on white with the same rectangle and alignment as drawTypedText(), so
// the offsets found here hold there. Grey antialiased pixels count as ink.
QRect textInkRect(const QString &text, const QFont &font)
{
    const QRect layout = layoutRect(font, text);
    if (layout.width() < 1 || layout.height() < 1)
        return QRect(QPoint(0, 0), QPoint(-1, -1));
    QImage image(layout.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), QPoint(typedTextFarEdge, typedTextFarEdge)), Qt::AlignLeft | Qt::AlignTop,
                     text);
    painter.end();
    return contentRect(image, qRgb(255, 255, 255));
}

QRgb OCRItem::fadeStrokes(QImage &picture, QRgb backgroundColor)
{
    // Three quarters of the way towards the background, counting the
    // colours; the ordered map makes the tie-break the lowest value.
    const QRgb b = backgroundColor | 0xFF000000u;
    // Counts the colours as they were before fading.
    QMap<QRgb, int> counts;
    for (int y = picture.height() - 1; y >= 0; --y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = picture.width() - 1; x >= 0; --x) {
            const QRgb p = line[x] | 0xFF000000u;
            if (p == b)
                continue;
            ++counts[p];
            // Black on white has its own, lighter result; the formula below would give 0xFFBFBFBF.
            // Red on white goes through the formula: (3 * 255 + 0) / 4 = 191 for green and blue,
            // hence 0xFFFFBFBF.
            if (b == 0xFFFFFFFFu && p == 0xFF000000u) {
                line[x] = 0xFFD9D9D9u;
                continue;
            }
            line[x] = qRgb((3 * qRed(b) + qRed(p)) / 4, (3 * qGreen(b) + qGreen(p)) / 4,
                           (3 * qBlue(b) + qBlue(p)) / 4);
        }
    }
    QRgb stroke = b ^ 0x00FFFFFFu;
    int best = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // Strictly greater, so that the first and therefore lowest key wins a tie.
        if (it.value() > best) {
            best = it.value();
            stroke = it.key();
        }
    }
    return stroke;
}

// Rows 10 to 29 give 20; a box of six rows or fewer, or an empty one, gives 7.
int OCRItem::typedTextStartSize(const QRect &box)
{
    const int s = box.bottom() - box.top() + 1;
    return s <= 6 ? 7 : s;
}

// The size of the upright rectangle that encloses the rotated canvas. A 100 x 50 canvas gives 50 x
// 100 at 90 or -90 degrees and 107 x 107 at 45.
QSize OCRItem::rotatedCanvasSize() const
{
    const double r = rotation();
    if (r == 0.0)
        return canvas.size();
    // Folds the angle into 0 to 180, then below 90 by swapping the sides, so that sine and cosine
    // are never negative.
    const double a = r - 180.0 * std::floor(r / 180.0);
    double theta = a;
    int w = canvas.width();
    int h = canvas.height();
    if (a >= 90.0) {
        theta = a - 90.0;
        std::swap(w, h);
    }
    theta *= 0.017453292519943295;
    return QSize(int(std::ceil(w * std::cos(theta) + h * std::sin(theta))),
                 int(std::ceil(w * std::sin(theta) + h * std::cos(theta))));
}

// Draws the canvas as it appears on the page, centre on centre. The corners it doesn't cover get
// the background colour, so contentRect() doesn't take them for writing.
QImage OCRItem::renderRotated(const QSize &size) const
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(rotation());
    painter.translate(-canvas.width() / 2.0, -canvas.height() / 2.0);
    painter.drawImage(0, 0, canvas);
    return image;
}

void OCRItem::submit()
{
    if (canvas.isNull())
        return;
    // The picture is stored before the action runs, so that it is already in place for the script
    // item.
    setLastOcrImage(renderRotated(rotatedCanvasSize()));
    ScriptFunc func(id);
    func.action(scriptItemId());
}

// Centres the ink of the text, not its layout, on the box. The box is in the coordinates of the
// rotated picture, while the painter works on the unrotated canvas.
void OCRItem::drawTypedText(const QString &text, const QRect &box, const QSize &rotated, int pixelSize)
{
    if (!canvasPainter)
        return;
    QFont font = canvasPainter->font();
    font.setPixelSize(qMax(1, pixelSize));
    canvasPainter->setFont(font);
    const QRect ink = textInkRect(text, font);
    const QTransform saved = canvasPainter->transform();
    // Measured from the centre of the rotated picture. With box columns 20 to 59, ink columns 2 to
    // 31 and a picture 100 wide, tx = 18 + (39 - 29 - 100) / 2 = -27; the ink lands on 25 to 54,
    // five pixels inside each edge.
    const double tx = (box.left() - ink.left())
        + ((box.right() - box.left()) - (ink.right() - ink.left()) - rotated.width()) / 2.0;
    const double ty = (box.top() - ink.top())
        + ((box.bottom() - box.top()) - (ink.bottom() - ink.top()) - rotated.height()) / 2.0;
    // The inverse of the rotation in renderRotated(), so the text is upright in the rotated
    // picture.
    QTransform placed;
    placed.translate(canvas.width() / 2.0, canvas.height() / 2.0);
    placed.rotate(-rotation());
    placed.translate(tx, ty);
    canvasPainter->setTransform(placed);
    canvasPainter->drawText(QRect(QPoint(0, 0), QPoint(typedTextFarEdge, typedTextFarEdge)),
                            Qt::AlignLeft | Qt::AlignTop, text);
    canvasPainter->setTransform(saved);
}

// Without replace the canvas stays untouched. With it the strokes fade even if no text was
// recognised, and text is typeset at a size found in two stages: a coarse one on layout sizes,
// then a fine one on drawn ink.
QString OCRItem::recognize(const QString &language, const QString &whitelist, bool replace, bool singleChar)
{
    if (canvas.isNull())
        return QString();
    const QSize size = rotatedCanvasSize();
    const QImage image = renderRotated(size);
    QString recognised;
    const QByteArray languageText = language.toLocal8Bit();
    const QByteArray allowed = whitelist.toLocal8Bit();
    if (!ocrText(&recognised, image, languageText.constData(), allowed.constData(), singleChar))
        return QString();
    const QString text = recognised.trimmed();
    if (!replace)
        return text;

    // fadeStrokes() writes the pixels directly, so no painter may be open on the canvas meanwhile.
    canvasPainter.reset();
    const QRgb strokeColor = fadeStrokes(canvas, background.rgba());
    beginCanvasPainter();
    if (!text.isEmpty() && canvasPainter) {
        // Uses the picture rendered before the fading, so the box is that of the original
        // handwriting.
        const QRect box = contentRect(image, background.rgba());
        canvasPainter->setPen(QColor::fromRgba(strokeColor));
        // W and H are edge differences, one less than the pixel counts; measure and trial use the
        // same differences, so they compare directly.
        const int W = box.right() - box.left();
        const int H = box.bottom() - box.top();
        QFont font = canvasPainter->font();
        auto measure = [&font, &text](int s) {
            font.setPixelSize(s);
            const QRect l = layoutRect(font, text);
            return QSize(l.right() - l.left(), l.bottom() - l.top());
        };
        int s = typedTextStartSize(box);
        QSize l = measure(s);
        bool drawn = false;
        bool fine = true;
        const bool grow = l.width() < W && l.height() < H;
        const bool shrink = l.width() > W && l.height() > H;
        // The coarse stage runs only when width and height both call for the same direction;
        // otherwise the start size goes straight to the trials.
        if (grow || shrink) {
            for (;;) {
                int next = 0;
                if (grow) {
                    next = s + s / 2;
                    if (next <= s)
                        break;
                } else {
                    if (s == 7)
                        break;
                    // Down by a quarter, but not below 7: 20, 15, 12, 9, 7.
                    next = qMax(s - s / 4, 7);
                }
                const QSize l2 = measure(next);
                // The layout no longer reacts to the font size, so a further search is pointless;
                // the text is drawn at the current size and the fine stage skipped.
                if (l2 == l) {
                    drawTypedText(text, box, size, s);
                    drawn = true;
                    fine = false;
                    break;
                }
                if (grow) {
                    // A larger font gave a smaller layout, so sizes can't be searched in order;
                    // the current one is used.
                    if (l2.width() < l.width() || l2.height() < l.height()) {
                        drawTypedText(text, box, size, s);
                        drawn = true;
                        fine = false;
                        break;
                    }
                    if (l2.width() < W && l2.height() < H) {
                        s = next;
                        l = l2;
                        continue;
                    }
                    // The first size to reach the box in either direction becomes the start of the
                    // trials.
                    s = next;
                    break;
                }
                if (l2.width() > l.width() || l2.height() > l.height()) {
                    drawTypedText(text, box, size, s);
                    drawn = true;
                    fine = false;
                    break;
                }
                if (l2.width() >= W && l2.height() >= H) {
                    s = next;
                    l = l2;
                    continue;
                }
                // The smaller size fell below the box in one direction, so s keeps the last size
                // that didn't.
                break;
            }
        }
        if (fine && !drawn) {
            // The trials paint over the canvas, so the faded strokes are kept aside until the size
            // is settled.
            const QImage faded = canvas.copy();
            // 0 does not fit, 1 fits, 2 fits exactly.
            auto trial = [&](int t) {
                // Judges a size by the ink it leaves in the rotated picture, going through the
                // same drawing as the final text.
                canvasPainter->fillRect(canvas.rect(), background);
                drawTypedText(text, box, size, t);
                const QRect inkBox = contentRect(renderRotated(size), background.rgba());
                const int iw = inkBox.right() - inkBox.left();
                const int ih = inkBox.bottom() - inkBox.top();
                if (iw > W || ih > H)
                    return 0;
                return iw == W || ih == H ? 2 : 1;
            };
            // Expects lo to fit and hi not to, and returns the largest size found to fit. With 15
            // and 20, if 17 fits and 18 doesn't, it tries 17, then 18, and returns 17. An exact
            // fit ends it early.
            auto binary = [&](int lo, int hi) {
                while (lo + 1 < hi) {
                    const int mid = (lo + hi) / 2;
                    const int fit = trial(mid);
                    if (fit == 0) {
                        hi = mid;
                    } else {
                        lo = mid;
                        if (fit == 2)
                            break;
                    }
                }
                return lo;
            };
            int result = s;
            const int first = trial(s);
            if (first == 0) {
                int lo = s;
                int fit = 0;
                // Steps down until a size fits; s stays the last size that failed, which makes it
                // the upper bound for the binary search. If 7 fails too, 7 is used anyway.
                while (s != 7) {
                    lo = qMax(s - s / 4, 7);
                    fit = trial(lo);
                    if (fit != 0)
                        break;
                    s = lo;
                }
                if (s == 7)
                    result = 7;
                else if (fit == 2)
                    result = lo;
                else
                    result = binary(lo, s);
            } else if (first == 1) {
                int lo = s;
                int hi = s + s / 2;
                result = lo;
                // Ink clipped by the canvas may never outgrow the box.
                const int largest = 8 * qMax(size.width(), size.height()) + 16;
                // Steps up by half, for example 20, 30, 45, with lo as the last size that fits.
                // Past the limit that size stands.
                while (hi > lo) {
                    if (hi > largest)
                        break;
                    const int fit = trial(hi);
                    if (fit == 1) {
                        lo = hi;
                        hi = hi + hi / 2;
                        result = lo;
                    } else if (fit == 2) {
                        result = hi;
                        break;
                    } else {
                        result = binary(lo, hi);
                        break;
                    }
                }
            }
            // Source mode replaces the pixels of the last trial with the faded strokes instead of
            // blending the two.
            canvasPainter->setCompositionMode(QPainter::CompositionMode_Source);
            canvasPainter->drawImage(0, 0, faded);
            drawTypedText(text, box, size, result);
        }
    }
    rebuildDisplayImage();
    update();
    return text;
}

} // namespace vq
