// Free-hand drawing and erasing by page scripts: polylines by coordinates.
#include "scene/FreeHandScene.h"

#include "mainwindow/MainWindow.h"
#include "scene/FreeHandLayer.h"
#include "titledb/VarnelFile.h"

#include <cmath>

namespace vq {

namespace {

// A script's pen is never wider than this many layer pixels: wider ink
// would only cover the page, at the cost of every tile it could reach.
const double widestScriptPen = 2048.0;

// The end point of a script call; computed wide, so no value wraps around.
QPointF scriptEnd(int x, int y, int dx, int dy)
{
    return QPointF(double(x) + double(dx), double(y) + double(dy));
}

} // namespace

void FreeHandScene::scriptDraw(int x, int y, int dx, int dy, const QColor &color, int width)
{
    const QString user = mainWindow ? mainWindow->currentUserLogin() : QString();
    const int pageId = openTitle ? openTitle->activePageId() : activePageId();
    QPen pen(QBrush(color.isValid() ? color : QColor(Qt::black), Qt::SolidPattern),
             qBound(0.0, double(width) * freeHandScaleValue, widestScriptPen), Qt::SolidLine, Qt::RoundCap,
             Qt::BevelJoin);
    pen.setCosmetic(true);
    const QPointF start(x, y);
    const QPointF end = scriptEnd(x, y, dx, dy);
    // A call of no length draws nothing (not even the dot of a pen press):
    // it only moves the end the next call continues from.
    if (dx == 0 && dy == 0) {
        lastScriptPen = end;
        return;
    }
    if (start != lastScriptPen || strokeSource != 2)
        penPress(user, pageId, pen, 2, start);
    lastScriptPen = end;
    drawSegment(user, pageId, pen, 2, start, end);
}

void FreeHandScene::scriptErase(int x, int y, int dx, int dy, double size)
{
    const QString user = mainWindow ? mainWindow->currentUserLogin() : QString();
    const int pageId = openTitle ? openTitle->activePageId() : activePageId();
    if (!std::isfinite(size) || size < 0)
        size = 0;
    const QPointF start(x, y);
    const QPointF end = scriptEnd(x, y, dx, dy);
    // As for the pen: a call of no length only moves the end.
    if (dx == 0 && dy == 0) {
        lastScriptPen = end;
        return;
    }
    if (start != lastScriptPen || strokeSource != 3)
        eraseAt(user, pageId, start, 3, size);
    lastScriptPen = end;
    eraseAlong(user, pageId, start, end, 3, size);
}

void FreeHandScene::clearFreeHand(const QString &user, int pageId)
{
    finishStroke(pageId);
    FreeHandLayer *layer = findLayer(user);
    if (layer && layer->clearPage(pageId, freeHandUndoCount + 1))
        pushFreeHandUndo();
}

} // namespace vq
