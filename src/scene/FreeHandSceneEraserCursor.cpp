// The eraser outline that follows the pointer while the eraser is chosen.
#include "scene/FreeHandScene.h"

#include "scene/FreeHandLayer.h"

#include <QCursor>
#include <QGraphicsView>

#include <cmath>

namespace vq {

// Moves the eraser outline to a point, repaints the places it left and entered, and lets the
// anonymous layer and the user's own layer preview the erasing. Missing layers are skipped, not
// created. The other two methods take the point from the mouse pointer and end up here.
void FreeHandScene::showEraserCursor(const QString &user, int pageId, const QPointF &point)
{
    double size = eraserSize();
    // Written as a negation so that NaN is caught too.
    if (!(size > 0) || !std::isfinite(size))
        size = 1;
    // The old place must be repainted before its rectangle is overwritten, or the previous outline
    // could stay visible.
    if (eraserCursorShown)
        update(eraserCursorRect);
    eraserCursorShown = true;
    eraserCursorRect = QRectF(point.x() - (size + 1) / 2, point.y() - (size + 1) / 2, size + 1, size + 1);
    update(eraserCursorRect);
    // The layers work in scaled coordinates: size 20 at (100, 50) with scale 2 gives a square of
    // side 40 starting at (180, 80).
    const double side = size * freeHandScaleValue;
    eraserLayerRect = QRectF(point.x() * freeHandScaleValue - side / 2, point.y() * freeHandScaleValue - side / 2,
                             side, side);
    // The tiles show what a press would rub out.
    if (FreeHandLayer *anonymous = findLayer(QString()))
        anonymous->previewEraser(pageId, eraserLayerRect);
    if (!user.isEmpty()) {
        if (FreeHandLayer *own = findLayer(user))
            own->previewEraser(pageId, eraserLayerRect);
    }
}

void FreeHandScene::showEraserCursorAtPointer(const QString &user, int pageId)
{
    if (!sceneView)
        return;
    const QPoint inView = sceneView->viewport()->mapFromGlobal(QCursor::pos());
    showEraserCursor(user, pageId, sceneView->mapToScene(inView));
}

void FreeHandScene::refreshEraserCursor(const QString &user, int pageId)
{
    if (eraserCursorShown)
        showEraserCursorAtPointer(user, pageId);
}

} // namespace vq
