#include "items/FreeHandTile.h"

#include <QBuffer>
#include <QPolygonF>
#include <QtGlobal>

namespace vq {

FreeHandTile::FreeHandTile(int row_, int stamp_)
    : stamp(stamp_), row(row_)
{
}

QByteArray FreeHandSnapshot::pngBytes() const
{
    if (picture.isNull())
        return png;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void FreeHandSnapshot::encode()
{
    if (picture.isNull())
        return;
    png = pngBytes();
    picture = QImage();
}

void FreeHandTile::pushSnapshot()
{
    FreeHandSnapshot snapshot;
    snapshot.stamp = stamp;
    // Encoding takes milliseconds: the pen's path only keeps the pixels.
    snapshot.picture = image;
    snapshots.append(snapshot);
}

void FreeHandTile::encodeSnapshots()
{
    for (FreeHandSnapshot &snapshot : snapshots)
        snapshot.encode();
}

int FreeHandTile::undo(int step)
{
    if (snapshots.isEmpty())
        return 1;
    shown = false;
    FreeHandSnapshot snapshot = snapshots.takeLast();
    if (snapshot.isWipeMarker()) {
        hiddenSince = snapshot.stamp;
        // A wipe marker normally lies on the picture it hid; a marker alone
        // leaves an empty tile of the marker's step.
        if (!snapshots.isEmpty())
            snapshot = snapshots.takeLast();
    } else {
        hiddenSince = step;
    }
    restore(snapshot);
    return 0;
}

void FreeHandTile::restore(const FreeHandSnapshot &snapshot)
{
    stamp = snapshot.stamp;
    image = QImage();
    if (!snapshot.picture.isNull())
        image = snapshot.picture;
    else if (!snapshot.png.isEmpty() && !image.loadFromData(snapshot.png, "PNG"))
        image = QImage();
}

namespace {

// floor(v / 256) in integers; coordinates are held far inside the int range.
int freeHandTileIndex(double v)
{
    const double limit = 1073741824.0; // 2^30
    v = qBound(-limit, v, limit);
    if (v >= 0)
        return int(v) >> 8;
    const int d = (int(-v) & ~0xFF) + 256;
    return (int(d + v) >> 8) - (d >> 8);
}

} // namespace

QPoint tileOf(double x, double y)
{
    return QPoint(freeHandTileIndex(x), freeHandTileIndex(y));
}

bool isTileTransparent(const QImage &image)
{
    if (image.isNull())
        return true;
    const QImage argb = image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // Strokes usually cross the edges: the left column, the top and bottom
    // rows first, then the inside.
    for (int y = 0; y < h; ++y) {
        if (argb.pixel(0, y) > 0x00FFFFFFu)
            return false;
    }
    for (int x = 0; x < w; ++x) {
        if (argb.pixel(x, 0) > 0x00FFFFFFu || argb.pixel(x, h - 1) > 0x00FFFFFFu)
            return false;
    }
    for (int y = 1; y < h - 1; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 1; x < w; ++x) {
            if (line[x] > 0x00FFFFFFu)
                return false;
        }
    }
    return true;
}

bool tileMissesPolygon(int column, int row, const QPolygonF &polygon)
{
    const double left = 256.0 * column;
    const double top = 256.0 * row;
    QPolygonF square;
    square << QPointF(left, top) << QPointF(left + 256, top) << QPointF(left + 256, top + 256)
           << QPointF(left, top + 256);
    return square.intersected(polygon).isEmpty();
}

} // namespace vq
