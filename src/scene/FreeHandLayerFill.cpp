// Filling with the fill tool: a mask of the filled page area painted into
// the tiles, and flood-filling inside the drawing's own connected tiles.
#include "scene/FreeHandLayer.h"

#include "items/FreeHandTile.h"
#include "scene/FreeHandDrawingPicture.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "items/ShapePainting.h"

#include <QSet>

#include <cmath>

namespace vq {

namespace {

// Paints a bit mask into the page's tiles, or flood-fills across tiles that touch. The mask fill
// asks tileAt for a tile only when it meets a set bit, so empty areas create nothing. The flood
// fill joins the connected live tiles into one picture, fills that, and cuts it back into tiles,
// so colour can run over tile borders. Only tiles whose pixels differ afterwards get an undo state
// and a repaint.
struct FillTileEntry
{
    // Column and row in the tile grid, not pixels.
    QPoint place;
    FreeHandTile *tile;
};

// The live tile at the place, or null.
FreeHandTile *fillLiveTile(const FreeHandPageDrawing *drawing, const QPoint &place)
{
    FreeHandTile *tile = drawing->tileOf(place.x(), place.y());
    return tile && tile->hiddenSince == -1 ? tile : nullptr;
}

// The live tiles connected to the start through their edges.
QList<FillTileEntry> fillConnectedTiles(const FreeHandPageDrawing *drawing, const QPoint &start)
{
    QList<FillTileEntry> collected;
    QList<QPoint> work{start};
    QSet<quint64> seen;
    // Column and row are packed into one number. Going through quint32 keeps a negative row from
    // spreading its sign bits over the column half.
    const auto key = [](const QPoint &p) { return (quint64(quint32(p.x())) << 32) | quint32(p.y()); };
    seen.insert(key(start));
    const QPoint steps[] = {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)};
    while (!work.isEmpty()) {
        const QPoint place = work.takeFirst();
        FreeHandTile *tile = fillLiveTile(drawing, place);
        // An empty or hidden place adds no neighbours, so the search ends at the edge of the
        // connected tiles. Tiles touching only at a corner are not joined.
        if (!tile)
            continue;
        collected.append({place, tile});
        for (const QPoint &step : steps) {
            if (!seen.contains(key(place + step))) {
                // Marked when queued rather than when visited, so a place reachable from two tiles
                // is collected once.
                seen.insert(key(place + step));
                work.append(place + step);
            }
        }
    }
    return collected;
}

} // namespace

bool FreeHandLayer::fillMask(int pageId, const QRect &bounds, const quint32 *bits, const QColor &color,
                             int step)
{
    // Held in 64 bits so that the bit index of a large area does not overflow an int.
    const qint64 height = bounds.height();
    const auto isSet = [&](int x, int y) {
        // With bounds at (10, 20) and height 40, pixel (12, 25) is bit 2 * 40 + 5 = 85, which is
        // bit 21 of word 2.
        const qint64 bit = qint64(x - bounds.left()) * height + (y - bounds.top());
        return (bits[bit / 32] >> (bit % 32)) & 1u;
    };
    const QRgb argb = color.rgba();
    const QPoint first = tileIndex(bounds.left(), bounds.top());
    // QRect's right and bottom are the last pixels inside: a width of 256 from 0 ends at 255 and
    // stays in column 0.
    const QPoint last = tileIndex(bounds.right(), bounds.bottom());
    bool painted = false;
    for (int column = first.x(); column <= last.x(); ++column) {
        for (int row = first.y(); row <= last.y(); ++row) {
            // Clipping to the tile keeps both the mask index and the pixel position inside the
            // tile in range.
            const QRect part = bounds & QRect(256 * column, 256 * row, 256, 256);
            // A tile without a set bit is neither made nor prepared.
            FreeHandTile *tile = nullptr;
            for (int x = part.right(); x >= part.left(); --x) {
                for (int y = part.bottom(); y >= part.top(); --y) {
                    if (!isSet(x, y))
                        continue;
                    if (!tile)
                        tile = tileAt(pageId, column, row, step);
                    // setPixel replaces the old pixel, so a half-transparent colour is not blended
                    // with the ink below.
                    tile->image.setPixel(x - 256 * column, y - 256 * row, argb);
                    painted = true;
                }
            }
        }
    }
    if (freeHandScene) {
        const double s = scale();
        freeHandScene->update(QRectF(bounds.left() / s, bounds.top() / s, bounds.width() / s, height / s));
    }
    return painted;
}

bool FreeHandLayer::recolorAt(int pageId, FreeHandTileColumn *column, FreeHandTile *tile,
                              const QPointF &point, const QColor &color, int step)
{
    FreeHandPageDrawing *target = drawing(pageId);
    if (!target || !column || !tile)
        return false;
    const QList<FillTileEntry> tiles = fillConnectedTiles(target, QPoint(column->column, tile->row));
    // Empty when the starting tile itself is hidden or no longer in the drawing.
    if (tiles.isEmpty())
        return false;
    QPoint low = tiles.first().place;
    QPoint high = low;
    for (const FillTileEntry &entry : tiles) {
        low = QPoint(qMin(low.x(), entry.place.x()), qMin(low.y(), entry.place.y()));
        high = QPoint(qMax(high.x(), entry.place.x()), qMax(high.y(), entry.place.y()));
    }
    // One picture of the connected tiles; the gaps between them stay clear.
    QImage picture(256 * (high.x() - low.x() + 1), 256 * (high.y() - low.y() + 1), QImage::Format_ARGB32);
    // QImage is null when the size is too large or memory runs out; no tile has been touched yet.
    if (picture.isNull())
        return false;
    picture.fill(0);
    for (const FillTileEntry &entry : tiles)
        copyFreeHandPixels(entry.tile->image, picture, (entry.place - low) * 256);
    const double s = scale();
    // floor, unlike a plain cast, takes -0.5 to -1 rather than 0. At scale 2 with low column 2,
    // scene x 300.3 becomes 600 - 512 = 88 in the joined picture.
    const QPoint start(int(std::floor(point.x() * s)) - 256 * low.x(),
                       int(std::floor(point.y() * s)) - 256 * low.y());
    if (!floodFill(picture, color, start))
        return false;

    bool changed = false;
    for (int i = tiles.size() - 1; i >= 0; --i) {
        const FillTileEntry &entry = tiles.at(i);
        // Only places that have a tile are cut out, so paint in a gap between tiles is dropped and
        // creates no tile.
        const QImage block = picture.copy(QRect((entry.place - low) * 256, QSize(256, 256)));
        if (block == entry.tile->image)
            continue;
        // Saved before the picture is replaced, so that the state to go back to is the unfilled
        // one.
        entry.tile->pushState();
        entry.tile->stamp = step;
        entry.tile->image = block;
        repaintTile(entry.place.x(), entry.place.y());
        changed = true;
    }
    if (changed)
        markModified();
    return changed;
}

} // namespace vq
