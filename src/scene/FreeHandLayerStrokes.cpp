// Pen and highlighter strokes into the layer's tiles.
#include "scene/FreeHandLayer.h"

#include "app/AppWindow.h"
#include "items/FreeHandTile.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandSegmentTiles.h"
#include "scene/HighlighterOverlay.h"

#include <QPainter>

namespace vq {

namespace {

// Must equal the value GraphicsToolBar::tool() returns for the highlighter.
const int highlighterTool = 10;

// Clips one axis of a tile range to the bounds; false when nothing is left.
bool clipTileSpan(int &first, int &last, int boundFirst, int boundLast)
{
    // Both ends are inclusive. A span 3 to 7 within 0 to 5 becomes 3 to 5; a span 6 to 7 fails and
    // is left unchanged.
    if (last < boundFirst || first > boundLast)
        return false;
    first = qMax(first, boundFirst);
    last = qMin(last, boundLast);
    return true;
}

void paintMarkOn(QImage &image, const QLineF &mark, bool point, const QPen &pen)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    // The pen's colour, alpha included, replaces what lies under the stroke.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (point)
        painter.drawPoint(mark.p1());
    else
        painter.drawLine(mark);
}

} // namespace

bool FreeHandLayer::highlighterChosen() const
{
    if (!appwindow::exists())
        return false;
    const GraphicsToolBar *tools = windowtoolbars::graphics();
    return tools && tools->tool() == highlighterTool;
}

// Paints one mark, given in the tile's own pixels. A pen goes straight into the image; a
// highlighter goes through an overlay kept per tile until dropHighlighterOverlays.
void FreeHandLayer::paintMark(FreeHandTile *tile, const QLineF &mark, bool point, const QPen &pen,
                              bool highlighter)
{
    if (!highlighter) {
        paintMarkOn(tile->image, mark, point, pen);
        return;
    }
    HighlighterOverlay *overlay = overlays.value(tile);
    if (!overlay) {
        overlay = new HighlighterOverlay;
        overlay->base = tile->image.copy();
        overlay->overlay = QImage(tile->image.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it must be made transparent before anything is
        // painted on it.
        overlay->overlay.fill(0);
        overlays.insert(tile, overlay);
    }
    // Source mode replaces pixels, so where a half-transparent stroke crosses itself the overlay
    // stays at alpha 0.5; blending twice onto the tile would give 0.75.
    paintMarkOn(overlay->overlay, mark, point, pen);
    // The tile is recomposed from its state before the stroke, so the
    // stroke's own overlaps never grow darker.
    tile->image = overlay->base.copy();
    QPainter painter(&tile->image);
    painter.drawImage(0, 0, overlay->overlay);
}

// The tiles already hold the composed result, so nothing drawn is lost. The next stroke takes its
// base from them and may therefore darken this one.
void FreeHandLayer::dropHighlighterOverlays()
{
    qDeleteAll(overlays);
    overlays.clear();
}

// Draws the dot that starts a stroke on each tile of the page it can reach. Returns false when it
// lies wholly outside firstTile to lastTile; the point is recorded even then.
bool FreeHandLayer::penDown(int pageId, const QPointF &point, int step, const QPen &pen,
                            const QPoint &firstTile, const QPoint &lastTile)
{
    const double d = pen.widthF() + 1;
    strokePointList.append(point);
    const double s = scale();
    const double x = point.x() * s;
    const double y = point.y() * s;
    QPoint first = tileIndex(x - d / 2, y - d / 2);
    QPoint last = tileIndex(x + d / 2, y + d / 2);
    int firstColumn = first.x(), lastColumn = last.x(), firstRow = first.y(), lastRow = last.y();
    if (!clipTileSpan(firstColumn, lastColumn, firstTile.x(), lastTile.x())
        || !clipTileSpan(firstRow, lastRow, firstTile.y(), lastTile.y()))
        return false;
    const bool highlighter = highlighterChosen();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            FreeHandTile *tile = tileAt(pageId, column, row, step);
            // The centre may lie outside the tile: x 254 is -2 in column 1, and a wide pen still
            // paints its right part there.
            const QPointF at(x - 256.0 * column, y - 256.0 * row);
            paintMark(tile, QLineF(at, at), true, pen, highlighter);
        }
    }
    if (freeHandScene) {
        // The pen's width is in tile pixels and the scene wants its own units: 10 pixels at scale
        // 2 are 5 units.
        const double side = d / s;
        freeHandScene->update(QRectF(point.x() - side / 2, point.y() - side / 2, side, side));
    }
    return true;
}

// Records only the new end, so from should already be in the list, as penDown's point or the
// previous segment's end. Returns whether any tile was painted.
bool FreeHandLayer::penSegment(int pageId, const QPointF &from, const QPointF &to, int step,
                               const QPen &pen, const QPoint &firstTile, const QPoint &lastTile)
{
    strokePointList.append(to);
    const double s = scale();
    QPointF p1 = from * s;
    QPointF p2 = to * s;
    // Only the part that can reach the page's tiles is drawn.
    if (!clipSegmentToTiles(p1, p2, pen.widthF() / 2 + 2, firstTile, lastTile))
        return false;
    QPolygonF hexagon;
    QPointF corner1, corner2;
    const QList<QPoint> tiles = freeHandSegmentTiles(p1, p2, pen.widthF() + 1, hexagon, corner1, corner2);
    const bool highlighter = highlighterChosen();
    bool drawn = false;
    for (const QPoint &at : tiles) {
        // The clipping above leaves a margin of half the pen's width plus 2, so tiles just outside
        // the page can still be listed.
        if (at.x() < firstTile.x() || at.x() > lastTile.x() || at.y() < firstTile.y()
            || at.y() > lastTile.y())
            continue;
        FreeHandTile *tile = tileAt(pageId, at.x(), at.y(), step);
        // Moves the segment into the tile's pixels: x 300 in column 1 becomes 44. The ends may lie
        // outside the tile, and the painter cuts them off.
        const QPointF offset(256.0 * at.x(), 256.0 * at.y());
        paintMark(tile, QLineF(p1 - offset, p2 - offset), false, pen, highlighter);
        drawn = true;
    }
    if (drawn)
        repaintSegmentBox(corner1, corner2);
    return drawn;
}

} // namespace vq
