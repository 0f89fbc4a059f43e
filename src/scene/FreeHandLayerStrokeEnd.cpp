// The end of a stroke, an erasing movement or a page fill: empty tiles of
// the step leave the drawing, and a pen stroke along an instrument's straight
// edge becomes a line item.
#include "scene/FreeHandLayer.h"

#include "app/PrefStore.h"
#include "items/FreeHandTile.h"
#include "items/LineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "tools/AbstractSVG.h"
#include "util/ColorText.h"
#include "titledb/TitleContext.h"

#include <QAction>

#include <climits>
#include <cmath>

namespace vq {

// Looks for the edge the whole stroke follows most closely and writes the stretch it covers to
// line, which stays untouched when none fits. For an edge from (0,0) to (100,0) and points (10,3)
// and (60,5), the deviation is 5 and the line runs from (10,0) to (60,0).
bool FreeHandLayer::straightLineAlong(const QList<QPointF> &points, const QList<QLineF> &edges,
                                      double tolerance, QLineF *line)
{
    if (points.size() < 2)
        return false;
    double best = tolerance;
    bool found = false;
    for (const QLineF &edge : edges) {
        const double length = edge.length();
        // Also skips a length that is not a number, and keeps the division below from dividing by
        // zero.
        if (!(length > 0))
            continue;
        const QPointF a = edge.p1();
        const QPointF u = (edge.p2() - a) / length;
        // With u of length 1, across is the signed distance from the edge's line and along the
        // distance from p1 in the edge's direction.
        const auto across = [&](const QPointF &p) { return u.x() * (p.y() - a.y()) - u.y() * (p.x() - a.x()); };
        const auto along = [&](const QPointF &p) { return (p.x() - a.x()) * u.x() + (p.y() - a.y()) * u.y(); };
        const double lastAcross = across(points.last());
        const double lastAlong = along(points.last());
        // The last point alone can rule an edge out, which spares the walk over the other points.
        if (std::abs(lastAcross) >= best || lastAlong < 0 || lastAlong > length)
            continue;
        double dmin = lastAcross, dmax = lastAcross, tmin = lastAlong, tmax = lastAlong;
        for (int i = points.size() - 2; i >= 0; --i) {
            dmin = qMin(dmin, across(points.at(i)));
            dmax = qMax(dmax, across(points.at(i)));
            tmin = qMin(tmin, along(points.at(i)));
            tmax = qMax(tmax, along(points.at(i)));
        }
        const double deviation = qMax(dmax, -dmin);
        // A stroke wider across the edge than long along it is a scribble.
        if (deviation >= best || tmin < 0 || tmax > length || dmax - dmin > tmax - tmin)
            continue;
        // Later edges must now beat this deviation, so the closest edge wins and the first one
        // wins a tie.
        best = deviation;
        found = true;
        *line = QLineF(a + tmin * u, a + tmax * u);
        // The line was built in the edge's direction; it is turned round when the stroke began
        // further along the edge than it ended.
        if (along(points.first()) > lastAlong)
            *line = QLineF(line->p2(), line->p1());
    }
    return found;
}

// Returns true only when a line item was made. The point list is emptied last because
// makeStraightLine reads it, and it is emptied even if the step touched no tile, so that no point
// leaks into the next stroke.
bool FreeHandLayer::endStroke(int pageId, int step, const QPen &pen)
{
    dropHighlighterOverlays();
    bool made = false;
    FreeHandPageDrawing *target = drawing(pageId);
    if (target && tidyStep(target, step)) {
        if (prefs.rulerLineType == 0 && strokePointList.size() >= 2)
            made = makeStraightLine(pen);
        updateModifiedFor(target);
    }
    strokePointList.clear();
    return made;
}

bool FreeHandLayer::tidyStep(FreeHandPageDrawing *target, int step)
{
    bool touched = false;
    for (int c = target->columns.size() - 1; c >= 0; --c) {
        FreeHandTileColumn *column = target->columns.at(c);
        for (int t = column->tiles.size() - 1; t >= 0; --t) {
            FreeHandTile *tile = column->tiles.at(t);
            // Noted before an empty tile is taken out, so a step that leaves nothing behind still
            // counts as having touched the drawing.
            touched = touched || tile->stamp == step || tile->hiddenSince == step;
            // The states this step kept as pictures are stored as PNG now
            // that the pen is up.
            if (tile->stamp == step)
                tile->encodeSnapshots();
            // Only live tiles of this step go: one that is blank from an earlier step is left
            // alone.
            if (tile->stamp != step || tile->hiddenSince != -1 || !isTransparentTile(tile->image))
                continue;
            const int columnsBefore = target->columns.size();
            takeOutWhole(target, column, tile, step);
            // The column went with its last tile.
            if (target->columns.size() != columnsBefore)
                break;
        }
    }
    return touched;
}

bool FreeHandLayer::makeStraightLine(const QPen &pen)
{
    if (!freeHandScene || !openTitle)
        return false;
    // The tolerance is 20 view pixels in scene units: 10 at a level of detail of 2, 40 at 0.5. A
    // level of 0 gives infinity, which would accept any distance, hence the fallback.
    double tolerance = 20.0 / freeHandScene->levelOfDetail();
    if (!std::isfinite(tolerance))
        tolerance = 20.0;
    QList<QLineF> edges;
    for (const AbstractSVG *instrument : freeHandScene->straightEdges())
        edges += instrument->drawingEdgesInScene();
    QLineF line;
    if (!straightLineAlong(strokePointList, edges, tolerance, &line))
        return false;
    const int left = int(std::lround(line.x1()));
    const int top = int(std::lround(line.y1()));
    // The size is the difference of the rounded ends, so the far end does not drift. From 10.4 to
    // 20.6 gives left 10 and width 11, ending at 21; rounding the length 10.2 would end at 20. A
    // line drawn leftwards has a negative width.
    const int width = int(std::lround(line.x2())) - left;
    const int height = int(std::lround(line.y2())) - top;
    if (width == 0 && height == 0)
        return false;
    const QAction *measure = MainWindow::measureAction();
    const int pageId = openTitle->activePageId();
    FileItem record(-1, pageId, QStringLiteral("line"), left, top, width, height, QString(), newItemLayer, QString(),
                    QString(), QString(), colorToString(pen.color()), pen.width(), titlecontext::homeMode != 0,
                    QString(), 0, measure && measure->isChecked(), false, 0, 0, QStringLiteral("2"),
                    QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    // Without its row the line would be lost at the next page: the stroke
    // then stays as drawn.
    const int id = openTitle->insertItem(record, pageId);
    if (id < 1)
        return false;
    // The id exists only after the insert, and the item must be built from a record that carries
    // it.
    record.id = id;
    freeHandScene->addItem(new LineItem(freeHandScene->view(), record));
    return true;
}

} // namespace vq
