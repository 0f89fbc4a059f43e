/*
 * Lets the line edit handle an update request, then renders the widget into an image, recolours
 * that image and from then on paints it in place of the widget. The flag useDefaultPaint decides
 * which of the two paintEvent does, and renderSelf switches it on for the time of its rendering.
 * Selection repair comes before the margin fill, and both work on the stored snapshot.
 */
#include "dialogs/LineEditBG.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace vq {

namespace {

const QRgb whitePixel = 0xffffffffu;

} // namespace

LineEditBG::LineEditBG(const QString &text, QWidget *parent) : QLineEdit(text, parent) {}

// Each channel is mixed with white in whole numbers: 200 at alpha 128 gives 255 - (55 * 128) / 255
// = 255 - 27 = 228.
QRgb LineEditBG::opaqueOverWhite(const QColor &colour)
{
    const int a = colour.alpha();
    const auto over = [a](int c) { return 255 - ((255 - c) * a) / 255; };
    return qRgba(over(colour.red()), over(colour.green()), over(colour.blue()), 255);
}

bool LineEditBG::event(QEvent *e)
{
    const bool result = QLineEdit::event(e);
    if (e->type() == QEvent::UpdateRequest)
        takeSnapshot();
    return result;
}

void LineEditBG::paintEvent(QPaintEvent *e)
{
    if (useDefaultPaint) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter painter(this);
    // After a resize the snapshot may still have the old size, so only the area common to both is
    // copied, unscaled.
    const int w = qMin(width(), snapshot.width());
    const int h = qMin(height(), snapshot.height());
    painter.drawImage(QPoint(0, 0), snapshot, QRect(0, 0, w, h));
}

QImage LineEditBG::renderSelf(bool opaqueBackground)
{
    // Pixels of this format read as 0xffRRGGBB, so they compare directly with whitePixel and the
    // results of opaqueOverWhite.
    QImage image(size(), QImage::Format_RGB32);
    // The window background covers every pixel; the fill only keeps
    // unpainted memory out of the picture.
    image.fill(palette().color(QPalette::Window));
    // render comes back to paintEvent; without the flag it would copy the old snapshot into the
    // new image. The earlier value is put back because the first snapshot is taken while the flag
    // is still true.
    const bool wasDefault = useDefaultPaint;
    useDefaultPaint = true;
    {
        QPainter painter(&image);
        if (opaqueBackground)
            painter.setBackgroundMode(Qt::OpaqueMode);
        render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    useDefaultPaint = wasDefault;
    return image;
}

void LineEditBG::takeSnapshot()
{
    if (width() <= 0 || height() <= 0)
        return;
    const QColor base = palette().brush(palette().currentColorGroup(), QPalette::Base).color();
    // White (with any alpha) counts as no colour of its own.
    const bool baseSet = base.isValid() && !(base.red() == 255 && base.green() == 255 && base.blue() == 255);
    const QImage before = snapshot;
    snapshot = renderSelf(baseSet);
    useDefaultPaint = false;
    if (baseSet) {
        const bool framed = hasFrame();
        // The inner area runs from m up to but not including right, and from m through bottom. A
        // framed field of 100 by 20 gives columns 2 to 97 and rows 2 to 17; an unframed one is
        // covered whole.
        const int m = framed ? 2 : 0;
        const int right = framed ? width() - 2 : width();
        const int bottom = framed ? height() - 3 : height() - 1;
        if (bottom >= m && right > m) {
            const QRgb b = opaqueOverWhite(base);
            if (hasSelectedText())
                restoreSelection(b, m, right, bottom);
            fillWhiteMargins(b, m, right, bottom);
        }
    }
    // What was painted from the previous snapshot is out of date: one more
    // paint shows this one (the next snapshot equals it, so it ends there).
    if (snapshot != before)
        update();
}

// Compares a plain rendering with the snapshot and copies back the rectangle around the pixels
// where the highlight was replaced by the base colour. Matches at (10, 4) and (40, 15) give a
// block of 31 by 12 pixels, including whatever text lies in it.
void LineEditBG::restoreSelection(QRgb base, int margin, int right, int bottom)
{
    const QRgb highlight =
        opaqueOverWhite(palette().brush(palette().currentColorGroup(), QPalette::Highlight).color());
    // With equal colours a covered highlight cannot be told from the background, and there is
    // nothing to bring back.
    if (highlight == base)
        return;
    const QImage plain = renderSelf(false);
    QRect box;
    for (int y = margin; y <= bottom; ++y) {
        const QRgb *plainLine = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        const QRgb *shotLine = reinterpret_cast<const QRgb *>(snapshot.constScanLine(y));
        for (int x = margin; x < right; ++x) {
            if (plainLine[x] == highlight && shotLine[x] == base)
                box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty())
        return;
    QPainter painter(&snapshot);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(box.topLeft(), plain, box);
}

// Works column by column, from the top down and then from the bottom up, stopping at the first
// pixel that is not pure white. White enclosed between two inked pixels of a column therefore
// stays white.
void LineEditBG::fillWhiteMargins(QRgb base, int margin, int right, int bottom)
{
    for (int x = margin; x < right; ++x) {
        bool metInk = false;
        for (int y = margin; y <= bottom; ++y) {
            QRgb &pixel = reinterpret_cast<QRgb *>(snapshot.scanLine(y))[x];
            if (pixel != whitePixel) {
                metInk = true;
                break;
            }
            pixel = base;
        }
        // The first pass reached the bottom, so the whole column already has the base colour.
        if (!metInk)
            continue;
        for (int y = bottom; y >= margin; --y) {
            QRgb &pixel = reinterpret_cast<QRgb *>(snapshot.scanLine(y))[x];
            if (pixel != whitePixel)
                break;
            pixel = base;
        }
    }
}

} // namespace vq

#include "moc_LineEditBG.cpp"
