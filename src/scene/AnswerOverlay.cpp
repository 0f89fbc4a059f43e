/*
 * Collects the answers of the active page once, in the constructor. It reads the picture rows and
 * then the web rows, takes the answer pictures and texts out of each row's region text, works out
 * the row's scale and places them relative to the row's left and top. Pictures go through
 * addMask(), which tints them; texts are appended directly. Without an open title or an active
 * page both lists stay empty.
 */
#include "scene/AnswerOverlay.h"

#include "imagemap/AnswerRegions.h"
#include "imagemap/ItemRegionText.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

namespace vq {

AnswerOverlay::AnswerOverlay(const QColor &colour_, int fontPixelSize_, const QString &fontFamily_)
    : colour(colour_), fontPixelSize(fontPixelSize_), fontFamily(fontFamily_)
{
    if (!openTitle || openTitle->activePageId() < 1)
        return;
    const int page = openTitle->activePageId();
    QList<FileItem> rows = VarnelFile::readItems(-1, page, itemkind::image);
    // Rows below this index are pictures and take their scale from the image file; the web rows
    // after it take theirs from the zoom pair.
    const int imageRows = rows.size();
    rows += VarnelFile::readItems(-1, page, itemkind::web);
    for (int r = 0; r < rows.size(); ++r) {
        const FileItem &row = rows.at(r);
        const ItemRegionText regions(row.region);
        if (regions.entries.isEmpty())
            continue;
        QList<AnswerPicture> masks;
        QList<AnswerTextBox> boxes;
        answerBoxTexts(regions, masks, boxes);
        if (masks.isEmpty() && boxes.isEmpty())
            continue;
        double sx = 1.0;
        double sy = 1.0;
        if (r < imageRows) {
            bool pending = false;
            const QSize size = GraphicsFileProxyImageItem::imageFileSize(row.src, row.id, row.home, row.createdBy,
                                                                         nullptr, pending);
            // Scale from file pixels to the shown size: a file 600 wide shown 300 wide gives sx
            // 0.5. Without a usable file size both scales stay 1.
            if (size.width() > 0 && size.height() > 0) {
                sx = double(row.width) / size.width();
                sy = double(row.height) / size.height();
            }
        } else {
            double a = 1.0;
            double b = 1.0;
            parseScalePair(row.zoom, a, b);
            // A zero divisor gives scale 0, which the check below turns into skipping the row.
            sx = sy = b != 0.0 ? a / b : 0.0;
        }
        // Written as a negation so that a NaN scale is skipped too.
        if (!(sx > 0.0) || !(sy > 0.0))
            continue;
        for (int i = masks.size() - 1; i >= 0; --i) {
            const AnswerPicture &mask = masks.at(i);
            // Mask pictures count at half their pixel size: one 100 pixels wide with sx 0.5 covers
            // 25 scene units.
            addMask(QRectF(row.left + mask.pos.x() * sx, row.top + mask.pos.y() * sy,
                           mask.picture.width() * 0.5 * sx, mask.picture.height() * 0.5 * sy),
                    mask.picture);
        }
        for (int i = boxes.size() - 1; i >= 0; --i) {
            const QRect &box = boxes.at(i).rect;
            // QRect::right() is left + width - 1, hence the + 1: left 10 and right 19 make a box
            // 10 wide.
            textBoxes.append({QRectF(row.left + box.left() * sx, row.top + box.top() * sy,
                                     (box.right() - box.left() + 1) * sx, (box.bottom() - box.top() + 1) * sy),
                              boxes.at(i).text});
        }
    }
}

AnswerOverlay::~AnswerOverlay() = default;

void AnswerOverlay::addMask(const QRectF &rect, const QImage &picture)
{
    // ARGB32 is not premultiplied, so the loop can put in the overlay colour and change alpha
    // independently. A null picture has width 0 and is dropped below.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    if (source.width() < 1 || source.height() < 1)
        return;
    QImage tinted(source.size(), QImage::Format_ARGB32);
    const int a = colour.alpha();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Multiplies both alphas; the 128 makes the division round instead of cutting off.
            // Overlay alpha 128 and pixel alpha 255 give 32768 / 255 = 128.
            const int alpha = a == 255 ? qAlpha(from[x]) : (a * qAlpha(from[x]) + 128) / 255;
            to[x] = qRgba(colour.red(), colour.green(), colour.blue(), alpha);
        }
    }
    pictures.append({rect, tinted});
}

} // namespace vq
