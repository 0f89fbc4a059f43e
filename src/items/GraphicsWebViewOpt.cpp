#include "items/GraphicsWebViewOpt.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtMath>

namespace vq {

GraphicsWebViewOpt::GraphicsWebViewOpt(QGraphicsItem *parent)
    : QGraphicsWebView(parent)
{
    savedRenderHints = renderHints();
    trackLoading();
}

GraphicsWebViewOpt::~GraphicsWebViewOpt() = default;

void GraphicsWebViewOpt::dropSnapshot()
{
    if (!snapshot.isNull()) {
        if (snapshotDroppable && renderHintSuspension == 0) {
            snapshot = QPixmap();
            update();
        }
    } else if (renderHintSuspension == 0) {
        update();
    }
}

bool GraphicsWebViewOpt::refreshAfterDrawing()
{
    if (snapshot.isNull())
        return false;
    if (renderHintSuspension != 0) {
        renderHintSuspension = -1;
        return false;
    }
    double viewScale = 1.0;
    if (scene() && !scene()->views().isEmpty())
        viewScale = scene()->views().first()->transform().m11();
    const double ratio = snapshotScale != 0.0 ? viewScale / snapshotScale : 0.0;
    if (snapshotAlwaysRefreshed || ratio < 0.999999 || ratio > 1.0 / 0.999999) {
        update();
        return true;
    }
    return false;
}

} // namespace vq

#include "moc_GraphicsWebViewOpt.cpp"
