// The PNG pictures of stored free-hand drawings: reading them safely, cutting
// them into tiles, composing tiles back into one picture and writing it.
#include "scene/FreeHandDrawingPicture.h"

#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QMessageBox>
#include <QRect>
#include <QVector>

#include <cstring>

namespace vq {

namespace {

// Side of a square tile in pixels. Tile column c covers the layer pixels 256 * c to 256 * c + 255,
// and rows work the same way.
constexpr int fhpTileSide = 256;

QString fhpTr(const char *text)
{
    return QCoreApplication::translate("FreeHandDrawingPicture", text);
}

// Floor division by the tile side, also for negative positions.
int fhpTileOf(qint64 pixel)
{
    // Plain division cuts towards zero and would put pixel -1 into tile 0. Here -1 and -256 both
    // give -1, and -257 gives -2.
    return int(pixel >= 0 ? pixel / fhpTileSide : -((-pixel + fhpTileSide - 1) / fhpTileSide));
}

// The rectangle of the pixels with alpha above 0; null when there is none.
QRect fhpInkRect(const QImage &image)
{
    // The minima start past the picture and the maxima at -1, so a maxX still below 0 at the end
    // means that no pixel had ink.
    int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reads four bytes a pixel, so the image must already be 32-bit ARGB; FhpInkCache passes
        // it through fhpArgb() first.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        minX = qMin(minX, first);
        maxX = qMax(maxX, last);
        minY = qMin(minY, y);
        maxY = qMax(maxY, y);
    }
    return maxX < 0 ? QRect() : QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

QImage fhpArgb(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 ? image
                                                   : image.convertToFormat(QImage::Format_ARGB32);
}

// Ink rectangles of the tiles in layer pixels, found only for the tiles asked.
class FhpInkCache
{
public:
    // Keeps a reference to the list, which must outlive the cache and stay unchanged while it is
    // used.
    explicit FhpInkCache(const QList<FreeHandTilePicture> &tiles) : tiles(tiles), rects(tiles.size()),
        known(tiles.size(), false) {}
    QRect at(int index)
    {
        // A separate flag is needed because a null rectangle is a valid answer, that of a tile
        // without ink. Such a tile is not scanned again either.
        if (!known.at(index)) {
            const FreeHandTilePicture &tile = tiles.at(index);
            const QRect local = fhpInkRect(fhpArgb(tile.image));
            rects[index] = local.isNull() ? QRect()
                                          : local.translated(fhpTileSide * tile.column,
                                                             fhpTileSide * tile.row);
            known[index] = true;
        }
        return rects.at(index);
    }

private:
    const QList<FreeHandTilePicture> &tiles;
    QVector<QRect> rects;
    QVector<bool> known;
};

// Walks the groups of tiles (columns or rows) from one end and returns the
// extreme ink coordinate of the first group holding ink; false when none does.
template <typename Pick>
bool fhpOuterInk(const QList<QList<int>> &groups, bool fromFront, FhpInkCache &cache, Pick pick,
                 int *edge)
{
    // Stops at the first group with ink, so tiles further in need not be scanned. This holds only
    // when the groups are sorted by position. Within a group every tile is looked at, as any of
    // them may reach furthest out.
    for (int g = 0; g < groups.size(); ++g) {
        const QList<int> &group = groups.at(fromFront ? g : groups.size() - 1 - g);
        bool found = false;
        for (int index : group) {
            const QRect ink = cache.at(index);
            if (ink.isNull())
                continue;
            const int value = pick(ink);
            *edge = found ? (fromFront ? qMin(*edge, value) : qMax(*edge, value)) : value;
            found = true;
        }
        if (found)
            return true;
    }
    return false;
}

} // namespace

// Overwrites the target where the two pictures overlap, without blending, and tells whether a
// copied pixel had ink. Both images must be 32-bit; offset is the place of the source's top left
// corner in the target and may be negative.
bool copyFreeHandPixels(const QImage &source, QImage &target, const QPoint &offset)
{
    // Without an overlap this is the null rectangle, whose bottom lies above its top: the loop
    // does not run and the result is false.
    const QRect placed = QRect(offset, source.size()) & target.rect();
    bool ink = false;
    for (int y = placed.top(); y <= placed.bottom(); ++y) {
        // With offset.x() -56 the copy starts at target column 0 and source column 56.
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(y - offset.y()))
                           + (placed.left() - offset.x());
        QRgb *to = reinterpret_cast<QRgb *>(target.scanLine(y)) + placed.left();
        std::memcpy(to, from, size_t(placed.width()) * sizeof(QRgb));
        for (int x = 0; x < placed.width() && !ink; ++x)
            ink = qAlpha(from[x]) != 0;
    }
    return ink;
}

QImage emptyFreeHandPicture()
{
    QImage picture(1, 1, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(0);
    return picture;
}

bool isEmptyFreeHandPicture(const QImage &picture)
{
    // The size is tested first, so pixel() is not called on a null picture. A larger picture
    // without ink is not recognised here, but splitting it yields no tiles either.
    return picture.width() == 1 && picture.height() == 1 && qAlpha(picture.pixel(0, 0)) == 0;
}

// Failure leaves the picture null and puts the cause into reason; success leaves reason untouched.
bool readFreeHandPicture(const QString &baseDir, const QString &src, const QSize &limit,
                         QImage *picture, QString *reason)
{
    *picture = QImage();
    const QString path = resolveInside(baseDir, src);
    if (path.isEmpty()) {
        *reason = fhpTr("Cesta obrázku vede mimo složku titulu.");
        return false;
    }
    QImageReader reader(path);
    // Asks for the size before decoding, so a picture over the limit is refused without its pixels
    // being read. A format that cannot tell its size gives an invalid one and is refused too.
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1) {
        *reason = reader.errorString();
        return false;
    }
    if (size.width() > limit.width() || size.height() > limit.height()) {
        *reason = fhpTr("Obrázek je větší než plocha stránky.");
        return false;
    }
    const QImage read = reader.read();
    if (read.isNull()) {
        *reason = reader.errorString();
        return false;
    }
    *picture = fhpArgb(read);
    return true;
}

// Cuts along the fixed tile grid of the layer, not from the picture's own corner. With left -10
// and width 300 the last pixel is 289, so columns -1 to 1 are visited.
QList<FreeHandTilePicture> splitFreeHandPicture(const QImage &picture, int left, int top)
{
    QList<FreeHandTilePicture> tiles;
    if (picture.isNull() || isEmptyFreeHandPicture(picture))
        return tiles;
    const QImage source = fhpArgb(picture);
    const int firstColumn = fhpTileOf(left);
    // Added in 64 bits, as left plus the width may exceed an int.
    const int lastColumn = fhpTileOf(qint64(left) + source.width() - 1);
    const int firstRow = fhpTileOf(top);
    const int lastRow = fhpTileOf(qint64(top) + source.height() - 1);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            QImage image(fhpTileSide, fhpTileSide, QImage::Format_ARGB32);
            image.fill(0);
            // Where the picture's corner lies inside this tile: left -10 gives 246 in column -1,
            // -10 in column 0 and -266 in column 1.
            const QPoint offset(int(qint64(left) - qint64(fhpTileSide) * column),
                                int(qint64(top) - qint64(fhpTileSide) * row));
            // Tiles that received no ink are dropped, so the list may have gaps.
            if (copyFreeHandPixels(source, image, offset))
                tiles.append({column, row, image});
        }
    }
    return tiles;
}

// Finds the outermost ink on the four sides, then copies the tiles into a picture trimmed to it.
// The tiles must be sorted by column, as splitFreeHandPicture() returns them, or the left and
// right edges come out wrong.
FreeHandPlacedPicture composeFreeHandPicture(const QList<FreeHandTilePicture> &tiles)
{
    // Columns come in order; rows are gathered in a sorted map.
    QList<QList<int>> columns;
    QMap<int, QList<int>> rowMap;
    for (int i = 0; i < tiles.size(); ++i) {
        // The isEmpty() test comes first so that the first tile does not look up index -1.
        if (columns.isEmpty() || tiles.at(i - 1).column != tiles.at(i).column)
            columns.append(QList<int>());
        columns.last().append(i);
        rowMap[tiles.at(i).row].append(i);
    }
    const QList<QList<int>> rows = rowMap.values();
    FhpInkCache cache(tiles);
    int leftEdge = 0, rightEdge = 0, topEdge = 0, bottomEdge = 0;
    // No left edge means no ink at all. Once one is found the other three searches must succeed
    // too, so their results are not checked.
    if (!fhpOuterInk(columns, true, cache, [](const QRect &r) { return r.left(); }, &leftEdge))
        return {emptyFreeHandPicture(), QPoint(0, 0)};
    fhpOuterInk(columns, false, cache, [](const QRect &r) { return r.right(); }, &rightEdge);
    fhpOuterInk(rows, true, cache, [](const QRect &r) { return r.top(); }, &topEdge);
    fhpOuterInk(rows, false, cache, [](const QRect &r) { return r.bottom(); }, &bottomEdge);

    const QPoint topLeft(leftEdge, topEdge);
    // A picture Qt cannot hold comes back null and its write then fails.
    const qint64 width = qint64(rightEdge) - leftEdge + 1;
    // Both edges belong to the picture, hence the + 1: top 20 and bottom 275 make 256 rows.
    const qint64 height = qint64(bottomEdge) - topEdge + 1;
    if (width > 32767 || height > 32767)
        return {QImage(), topLeft};
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    image.fill(0);
    for (const FreeHandTilePicture &tile : tiles) {
        // With leftEdge 20 the tile in column 0 gets offset -20; copyFreeHandPixels() cuts off
        // those 20 columns, which hold no ink.
        copyFreeHandPixels(fhpArgb(tile.image), image,
                      QPoint(fhpTileSide * tile.column - leftEdge, fhpTileSide * tile.row - topEdge));
    }
    return {image, topLeft};
}

bool writeFreeHandPicture(const QString &path, const QImage &picture, QString *reason)
{
    // Tested before the file is opened, so an oversized drawing does not touch the path.
    if (picture.isNull()) {
        *reason = fhpTr("Kresba je příliš velká.");
        return false;
    }
    TitleFileWriter file(path);
    if (!file.open()) {
        *reason = file.errorString();
        return false;
    }
    QImageWriter writer(&file.file(), "PNG");
    // commit() is reached only after the whole picture was encoded; a failed encoding is given up
    // through cancel().
    if (!writer.write(picture)) {
        *reason = writer.errorString();
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

void reportFreeHandWriteFailure(const QString &path, const QString &reason)
{
    // Both texts go into one arg() call, so a "%2" inside the path is not replaced by the reason.
    prompts::critical(prompts::dialogParent(), fhpTr("Chyba"),
                      fhpTr("Nepodařilo se uložit kresbu do souboru\n%1\n%2")
                          .arg(QDir::toNativeSeparators(path), reason),
                      QMessageBox::Ok);
}

} // namespace vq
