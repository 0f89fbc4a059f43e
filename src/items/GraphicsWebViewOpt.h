#ifndef VQ_GRAPHICSWEBVIEWOPT_H
#define VQ_GRAPHICSWEBVIEWOPT_H

#include <QGraphicsWebView>
#include <QPainter>
#include <QPixmap>

namespace vq {

// A web view on a page that can paint a cached snapshot of itself while the
// user draws or zooms, and whose costly render hints the scene switches off
// during a zoom animation.
class GraphicsWebViewOpt : public QGraphicsWebView
{
    Q_OBJECT

public:
    explicit GraphicsWebViewOpt(QGraphicsItem *parent = nullptr);
    ~GraphicsWebViewOpt() override;

    // Drops the cached snapshot (when it may be dropped and the view is not
    // suspended) and repaints; without a snapshot only repaints when not
    // suspended.
    void dropSnapshot();
    // After drawing: true when the snapshot is out of date and a repaint of
    // the whole view was scheduled; a suspended view notes the request
    // (state -1) and answers false.
    bool refreshAfterDrawing();

    // 0 not suspended, 1 suspended, -1 suspended with a repaint requested.
    int renderHintSuspension = 0;
    QPainter::RenderHints savedRenderHints;
    // The cached picture of the view (null when none) and the view's
    // horizontal scale when it was taken.
    QPixmap snapshot;
    double snapshotScale = 1.0;
    bool snapshotDroppable = true;
    bool snapshotAlwaysRefreshed = false;

    // True while the view's page loads (GraphicsWebViewOptLoading.cpp).
    bool loading = false;

signals:
    void isLoadingChangedToFalse();

private:
    void trackLoading();
};

} // namespace vq

#endif
